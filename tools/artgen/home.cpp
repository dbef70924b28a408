/*
 * Makes the home page's pictures as Draw callables that capture nothing and paint into whatever
 * size they are given. Some parts scale with that size: the background's gradient and waves, the
 * button's chevron and the line's gradient. The watermark, the button's icon offset and its text
 * boxes sit at fixed pixel positions.
 */
#include "home.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace artgen {

Draw homeBackground() {
    return [](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        p.setRenderHint(QPainter::Antialiasing, true);
        fillVertical(p, r, palette::white, QColor(0xeb, 0xf3, 0xfc));

        // The mark, large and faint, left of the page's controls.
        drawGlyph(p, Glyph::Emblem, QRectF(48, 120, 150, 150), withAlpha(palette::blue500, 26),
                  withAlpha(palette::teal500, 40));

        const qreal w = size.width();
        const qreal h = size.height();
        QPainterPath back;
        back.moveTo(0, h - 70);
        // The wave's ends are fixed pixel heights above the bottom, 70 at the left and 88 at the
        // right, while its control points follow the width at 28% and 62%.
        back.cubicTo(w * 0.28, h - 110, w * 0.62, h - 30, w, h - 88);
        back.lineTo(w, h);
        back.lineTo(0, h);
        back.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(palette::blue300, 40));
        p.drawPath(back);

        QPainterPath front;
        front.moveTo(0, h - 34);
        front.cubicTo(w * 0.35, h - 6, w * 0.66, h - 62, w, h - 30);
        front.lineTo(w, h);
        front.lineTo(0, h);
        front.closeSubpath();
        p.setBrush(withAlpha(palette::blue300, 70));
        // The front wave is drawn after the back one and is more opaque (70 against 40), so it
        // shows darker where the two overlap.
        p.drawPath(front);
    };
}

Draw homeStart() {
    return [](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        roundedButton(p, r, ButtonStyle::Primary, 10);
        const qreal side = 40;
        drawGlyph(p, Glyph::Bank, QRectF(20, (size.height() - side) / 2 - 1, side, side), palette::white,
                  palette::teal300);
        caption(p, QRectF(74, 9, 170, 30), QString::fromUtf8("进入考试题库"), uiFont(22, true),
                palette::white, Qt::AlignLeft | Qt::AlignVCenter);
        caption(p, QRectF(75, 38, 170, 20), QString::fromUtf8("按章节练习，即时判题"), uiFont(13),
                withAlpha(palette::white, 215), Qt::AlignLeft | Qt::AlignVCenter);
        // A chevron that says "go".
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(withAlpha(palette::white, 200), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal x = size.width() - 24;
        // Centred on the height less one pixel: for a 64-pixel button y is 31.5.
        const qreal y = (size.height() - 1) / 2.0;
        p.drawPolyline(QPolygonF({{x - 5, y - 9}, {x + 4, y}, {x - 5, y + 9}}));
        p.restore();
    };
}

Draw homeLine() {
    return [](QPainter& p, const QSize& size) {
        // The gradient runs across the width and is solid between 12% and 88% of it. For a width
        // of 500, it is solid from 60 to 440 and fades out at both ends.
        QLinearGradient g(QPointF(0, 0), QPointF(size.width(), 0));
        g.setColorAt(0, withAlpha(palette::blue300, 0));
        g.setColorAt(0.12, palette::blue200);
        g.setColorAt(0.88, palette::blue200);
        g.setColorAt(1, withAlpha(palette::blue300, 0));
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), g);
    };
}

} // namespace artgen
