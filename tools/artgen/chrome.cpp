/*
 * Builds Draw callables for window chrome. Each factory captures its parameters by value and
 * returns a lambda that paints at the size it is given. windowButton can lay a title-strip
 * background and a rounded face under a glyph drawn by windowGlyph. The other factories combine
 * the shared painting helpers titleStrip, buttonStrip, drawGlyph and caption.
 */
#include "chrome.h"

#include <QPainterPath>

namespace artgen {

namespace {

// The glyph of a window button, drawn on whole pixels around the middle.
void windowGlyph(QPainter& p, WindowButton kind, const QSizeF& size, const QColor& ink) {
    // Every glyph is placed from the centre. On a 27 x 22 button, cx = 13.5 and cy = 11, so the
    // minimize line runs along y 15 from x 8.5 to 18.5.
    const qreal cx = size.width() / 2.0;
    const qreal cy = size.height() / 2.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case WindowButton::Minimize:
        p.drawLine(QPointF(cx - 5, cy + 4), QPointF(cx + 5, cy + 4));
        break;
    case WindowButton::Maximize:
        p.drawRect(QRectF(cx - 5, cy - 4.5, 10, 9));
        // The second line, one unit below the top edge, thickens the box's top into a title bar.
        p.drawLine(QPointF(cx - 5, cy - 3.5), QPointF(cx + 5, cy - 3.5));
        break;
    case WindowButton::Restore: {
        // The front window sits lower left. The back window is an open path, so it is drawn only
        // where the front one does not cover it.
        p.drawRect(QRectF(cx - 5.5, cy - 2, 8, 7));
        QPainterPath back;
        back.moveTo(cx - 2.5, cy - 2);
        back.lineTo(cx - 2.5, cy - 5);
        back.lineTo(cx + 5.5, cy - 5);
        back.lineTo(cx + 5.5, cy + 2);
        back.lineTo(cx + 2.5, cy + 2);
        p.drawPath(back);
        break;
    }
    case WindowButton::Close:
        // QPainter keeps its own copy of the pen, so the changed cap and width apply only after
        // setPen is called again.
        pen.setCapStyle(Qt::RoundCap);
        pen.setWidthF(1.8);
        p.setPen(pen);
        p.drawLine(QPointF(cx - 4.5, cy - 4.5), QPointF(cx + 4.5, cy + 4.5));
        p.drawLine(QPointF(cx + 4.5, cy - 4.5), QPointF(cx - 4.5, cy + 4.5));
        break;
    }
    p.restore();
}

} // namespace

Draw windowButton(WindowButton kind, State state, qreal top) {
    return [=](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        // The normal state paints nothing behind the glyph, which keeps the picture transparent.
        // Hover and pressed repaint the title strip starting at row top, then a face: red for
        // Close, and for the others translucent white on hover or dark blue when pressed.
        if (state != State::Normal) {
            titleStrip(p, r, top);
            QColor face;
            if (kind == WindowButton::Close) {
                face = state == State::Hover ? palette::red500 : palette::red700;
            } else {
                face =
                    state == State::Hover ? withAlpha(palette::white, 55) : withAlpha(palette::blue900, 110);
            }
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(face);
            // The face is inset one pixel at the sides and bottom and two at the top.
            p.drawRoundedRect(r.adjusted(1, 2, -1, -1), 3, 3);
            p.restore();
        }
        // Pressed faces move their glyph by one pixel, as pressed buttons do.
        const qreal shift = state == State::Pressed ? 1 : 0;
        p.save();
        p.translate(shift, shift);
        windowGlyph(p, kind, QSizeF(size), palette::white);
        p.restore();
    };
}

Draw titleBar() {
    return [](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        titleStrip(p, r);
        // A one-pixel dark line fills the bottom row.
        p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), QColor(0x18, 0x52, 0x9c));
    };
}

Draw buttonBar() {
    return [](QPainter& p, const QSize& size) { buttonStrip(p, QRectF(QPointF(0, 0), QSizeF(size))); };
}

Draw logo() {
    return [](QPainter& p, const QSize& size) {
        // The tile is two pixels shorter than the picture and starts at y 1, leaving one pixel
        // above and below. The name begins 6 pixels right of the tile.
        const qreal side = size.height() - 2;
        // The mark on a white rounded tile, then the name.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::white);
        const QRectF tile(0.5, 1, side, side);
        p.drawRoundedRect(tile, 6, 6);
        p.restore();
        drawGlyph(p, Glyph::Emblem, tile.adjusted(2, 2, -2, -2), palette::blue600, palette::teal500);
        caption(p, QRectF(side + 6, 0, size.width() - side - 6, size.height()), QStringLiteral("Orlendo"),
                uiFont(17, true), palette::white, Qt::AlignLeft | Qt::AlignVCenter);
    };
}

Draw titleCaption(Glyph glyph, const char* text, qreal fontPx, int rows) {
    return [=](QPainter& p, const QSize& size) {
        // With rows > 0, the glyph square and the text band use only the first rows. For rows = 22
        // on a 30-high picture, the glyph is 22 x 22 and the text starts at x 27, centred in rows
        // 0 to 22.
        const qreal side = rows > 0 ? rows : size.height();
        drawGlyph(p, glyph, QRectF(0, 0, side, side), palette::white, palette::teal300);
        caption(p, QRectF(side + 5, 0, size.width() - side - 5, side), QString::fromUtf8(text),
                uiFont(fontPx, true), palette::white, Qt::AlignLeft | Qt::AlignVCenter);
    };
}

} // namespace artgen
