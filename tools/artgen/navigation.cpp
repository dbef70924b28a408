/*
 * Draws the toolbar's picture buttons and the plain toolbar fill, both over the same toolbarBand,
 * so buttons and fill share one background. A button's state only decides whether a face is
 * painted and which colours the glyph and caption get. The glyph and caption sit at fixed pixel
 * positions, moved one pixel right and down when pressed.
 */
#include "navigation.h"

#include <QLinearGradient>

namespace artgen {

Draw navButton(Glyph glyph, const char* words, State state) {
    return [=](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        toolbarBand(p, r);

        QColor ink = palette::blue600;
        QColor accent = palette::teal500;
        QColor text = palette::ink;
        // The Normal state paints no face, leaving only the band; Hover and Pressed fill this
        // inset rectangle.
        const QRectF face = r.adjusted(6, 7, -6, -8);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        if (state == State::Hover) {
            QLinearGradient g(face.topLeft(), face.bottomLeft());
            g.setColorAt(0, QColor(0xf1, 0xf7, 0xff));
            g.setColorAt(1, QColor(0xd5, 0xe7, 0xfb));
            p.setPen(QPen(palette::blue200, 1));
            p.setBrush(g);
            // The half-pixel inset puts the 1 px border on whole pixels.
            p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            text = palette::blue700;
        } else if (state == State::Pressed) {
            QLinearGradient g(face.topLeft(), face.bottomLeft());
            g.setColorAt(0, palette::blue700);
            g.setColorAt(1, palette::blue500);
            p.setPen(QPen(palette::blue900, 1));
            p.setBrush(g);
            p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
            ink = palette::white;
            accent = palette::teal300;
            text = palette::white;
        }
        p.restore();

        // Example: width 100 places the 44 px glyph at x 28, y 16, or x 29, y 17 when pressed; the
        // caption occupies rows 68 to 94.
        const qreal shift = state == State::Pressed ? 1 : 0;
        const qreal side = 44;
        drawGlyph(p, glyph, QRectF((size.width() - side) / 2 + shift, 16 + shift, side, side), ink, accent);
        caption(p, QRectF(shift, 68 + shift, size.width(), 26), QString::fromUtf8(words), uiFont(16, true),
                text);
    };
}

Draw toolbarFill() {
    return [](QPainter& p, const QSize& size) { toolbarBand(p, QRectF(QPointF(0, 0), QSizeF(size))); };
}

} // namespace artgen
