/*
 * Paints the start-up picture in one Draw. It lays down a diagonal pale ground, then a blue disc
 * carrying the emblem on a white circle, two waves along the foot, the name, an accent rule and
 * two lines of text, and finally a hairline frame. wave builds the closed wave shapes. Every other
 * position is an absolute pixel value rather than a fraction of size.
 */
#include "splash.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

namespace {

// The top edge starts at height base on the left, is pulled up near 30% of the width and down near
// 55%, and ends 0.6 swing above base on the right. The path then closes along the bottom corners;
// with base 238 and swing 18, the right end is at 227.2.
QPainterPath wave(const QSizeF& size, qreal base, qreal swing) {
    QPainterPath path;
    path.moveTo(0, base);
    path.cubicTo(size.width() * 0.30, base - swing, size.width() * 0.55, base + swing, size.width(),
                 base - swing * 0.6);
    path.lineTo(size.width(), size.height());
    path.lineTo(0, size.height());
    path.closeSubpath();
    return path;
}

} // namespace

Draw splash() {
    return [](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        p.setRenderHint(QPainter::Antialiasing, true);

        QLinearGradient ground(r.topLeft(), r.bottomRight());
        ground.setColorAt(0, palette::white);
        ground.setColorAt(1, QColor(0xe3, 0xee, 0xfb));
        p.fillRect(r, ground);

        // The mark on a blue disc that leaves the picture at the right.
        const QPointF centre(452, 112);
        // The pen stays off for all the shapes below; caption restores the painter after each
        // call, so the accent rule is also drawn without an outline.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(palette::blue300, 45));
        p.drawEllipse(centre, 196, 196);
        // The gradient centre lies up and left of the disc centre, with a radius beyond the disc,
        // making the disc lighter at its top-left.
        QRadialGradient disc(centre + QPointF(-40, -50), 220);
        disc.setColorAt(0, QColor(0x4a, 0x9a, 0xec));
        disc.setColorAt(1, palette::blue700);
        p.setBrush(disc);
        p.drawEllipse(centre, 160, 160);
        p.setBrush(palette::white);
        // The white circle sits 22 px left of the disc centre, and the 88 px emblem square is
        // centred on it.
        p.drawEllipse(QPointF(430, 112), 58, 58);
        drawGlyph(p, Glyph::Emblem, QRectF(430 - 44, 112 - 44, 88, 88), palette::blue600, palette::teal500);

        // Two waves across the foot; the front one carries the start-up note.
        p.setBrush(withAlpha(palette::blue500, 60));
        p.drawPath(wave(r.size(), 238, 18));
        // The front wave's gradient runs across the width and 45 px down, from x 0 to the right
        // edge.
        QLinearGradient front(QPointF(0, 240), QPointF(size.width(), 285));
        front.setColorAt(0, palette::blue600);
        front.setColorAt(1, palette::blue700);
        p.setBrush(front);
        p.drawPath(wave(r.size(), 254, 10));
        // The note occupies rows 258 to 282, on the front wave, whose edge starts at row 254 on
        // the left and ends at 248 on the right.
        caption(p, QRectF(36, 258, 300, 24), QString::fromUtf8("正在启动，请稍候…"), uiFont(12),
                withAlpha(palette::white, 230), Qt::AlignLeft | Qt::AlignVCenter);

        // The name, an accent rule and what the program is for.
        caption(p, QRectF(34, 48, 300, 70), QStringLiteral("Orlendo"), uiFont(52, true), palette::blue700,
                Qt::AlignLeft | Qt::AlignVCenter);
        p.setBrush(palette::teal500);
        // A bar 5 px high with radius 2.5 gets fully rounded ends.
        p.drawRoundedRect(QRectF(38, 124, 46, 5), 2.5, 2.5);
        caption(p, QRectF(37, 138, 320, 34), QString::fromUtf8("执业药师考试训练系统"), uiFont(23, true),
                palette::ink, Qt::AlignLeft | Qt::AlignVCenter);
        caption(p, QRectF(38, 176, 320, 22), QString::fromUtf8("章节练习 · 模拟考试 · 错题回顾"), uiFont(14),
                palette::inkSoft, Qt::AlignLeft | Qt::AlignVCenter);

        // A hairline frame: the splash window has no border of its own.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette::blue200, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    };
}

} // namespace artgen
