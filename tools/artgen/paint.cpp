/*
 * Provides the shared drawing pieces that the picture families call: the caption font, colour
 * helpers, band and strip fills, cards, button faces, captions, and the Draw factories for
 * whole-button and words-only pictures. faceOf holds each ButtonStyle's four colours.
 * roundedButton paints from them, and buttonInk hands their ink to button, glyphButton and other
 * callers so text and glyphs match the face. The helpers that change painter settings wrap them in
 * save and restore, so callers can chain them on one painter.
 */
#include "paint.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace artgen {

namespace {
const char* const kCaptionFamily = "Noto Sans CJK SC";
}

QFont uiFont(qreal pixelSize, bool bold) {
    QFont font(QString::fromLatin1(kCaptionFamily));
    // The pixel size is rounded to whole pixels, so 12.5 becomes 13.
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool captionFontAvailable() {
    // QFontInfo reports the family the font matcher actually resolved, so a substituted fallback
    // fails the prefix check; only a 16 px regular font is probed.
    return QFontInfo(uiFont(16)).family().startsWith(QLatin1String("Noto Sans CJK"));
}

QColor withAlpha(QColor c, int alpha) {
    // The colour arrives by value, so the caller's colour is untouched; alpha runs from 0 to 255.
    c.setAlpha(alpha);
    return c;
}

void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void titleStrip(QPainter& p, const QRectF& r, qreal top) {
    // The gradient is fixed to the rows of a 34-pixel bar: a picture that
    // starts at row `top` of the bar shows exactly the rows behind it.
    const qreal barHeight = 34;
    // The gradient runs in picture coordinates from -top to 34 - top. For top = 5, picture row 0
    // gets the colour of bar row 5; for top = -1, the bar's first row falls at picture row 1.
    QLinearGradient g(QPointF(0, -top), QPointF(0, barHeight - top));
    g.setColorAt(0, QColor(0x45, 0x95, 0xe8));
    g.setColorAt(0.5, QColor(0x2c, 0x7c, 0xd9));
    g.setColorAt(1, QColor(0x1f, 0x66, 0xc3));
    p.fillRect(r, g);
    // Only a picture that contains the bar's first row, at y = -top, gets the highlight.
    if (top <= 0) {
        // A faint highlight on the first row of the bar.
        p.fillRect(QRectF(r.left(), -top, r.width(), 1), withAlpha(palette::white, 70));
    }
}

void toolbarBand(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, palette::white);
    g.setColorAt(0.55, QColor(0xf4, 0xf8, 0xfe));
    g.setColorAt(1, QColor(0xe2, 0xee, 0xfb));
    p.fillRect(r, g);
    // QRectF::bottom is top plus height, so this line covers the last row of r.
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), palette::blue200);
}

void buttonStrip(QPainter& p, const QRectF& r) {
    fillVertical(p, r, QColor(0xf3, 0xf7, 0xfc), QColor(0xdf, 0xea, 0xf6));
    // A separator line on the strip's top row.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), palette::line);
}

void card(QPainter& p, const QRectF& r, qreal radius, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A soft shadow: a few fading outlines around the face, a little lower.
    const int spread = 4;
    // The shadow layers grow out from inner by up to spread. With spread 4, the largest reaches
    // exactly r's left, right and bottom edges and starts 1 px below r's top.
    const QRectF inner = r.adjusted(spread, spread, -spread, -spread);
    p.setPen(Qt::NoPen);
    for (int i = spread; i >= 1; --i) {
        p.setBrush(withAlpha(palette::blue900, 9));
        // Each layer is shifted down 1 px and has alpha 9. The layers overlap, so the shadow is
        // darkest next to the face where all four stack, and the radius grows with i to keep the
        // corners concentric.
        p.drawRoundedRect(inner.adjusted(-i, -i + 1, i, i), radius + i, radius + i);
    }
    p.setPen(QPen(palette::line, 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the 1 px border on whole pixels.
    p.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

namespace {

struct Face {
    QColor top, bottom, border, ink;
};

// Each style maps to top and bottom gradient colours, a border and the ink for words and glyphs; a
// value outside the four enumerators gets default-constructed, invalid colours.
Face faceOf(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary:
        return {QColor(0x3f, 0x90, 0xe8), palette::blue700, QColor(0x1a, 0x57, 0xa8), palette::white};
    case ButtonStyle::Accent:
        return {QColor(0x22, 0xb8, 0xab), QColor(0x11, 0x8c, 0x82), QColor(0x0e, 0x7a, 0x71), palette::white};
    case ButtonStyle::Secondary:
        return {QColor(0xfb, 0xfd, 0xff), QColor(0xe1, 0xed, 0xfa), QColor(0x9f, 0xc3, 0xee), palette::ink};
    case ButtonStyle::Ghost:
        return {palette::white, palette::white, palette::blue300, palette::blue600};
    }
    return {};
}

} // namespace

QColor buttonInk(ButtonStyle style) {
    return faceOf(style).ink;
}

void roundedButton(QPainter& p, const QRectF& r, ButtonStyle style, qreal radius) {
    const Face face = faceOf(style);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A one-pixel soft shadow under the face.
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(palette::blue900, 28));
    p.drawRoundedRect(body.translated(0, 1), radius, radius);

    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, face.top);
    g.setColorAt(1, face.bottom);
    p.setPen(QPen(face.border, 1));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);

    // A thin inner light along the top edge gives the face some depth.
    p.setPen(QPen(withAlpha(palette::white, style == ButtonStyle::Ghost ? 0 : 90), 1));
    p.setBrush(Qt::NoBrush);
    // Starting and ending one radius in from the sides keeps the light clear of the rounded
    // corners; 1.5 px below the top lies just inside the border.
    p.drawLine(QPointF(body.left() + radius, body.top() + 1.5),
               QPointF(body.right() - radius, body.top() + 1.5));
    p.restore();
}

void caption(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour,
             Qt::Alignment align) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    // TextSingleLine is added to whatever alignment is passed, so line breaks in the text do not
    // start a new line.
    p.drawText(r, int(align) | Qt::TextSingleLine, text);
    p.restore();
}

Draw button(const char* words, ButtonStyle style, qreal fontPx, qreal radius) {
    return [=](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        roundedButton(p, r, style, radius);
        // The last row is left out of the text box, matching the row the face gives up to its
        // shadow.
        caption(p, r.adjusted(0, 0, 0, -1), QString::fromUtf8(words), uiFont(fontPx, true), buttonInk(style));
    };
}

Draw glyphButton(Glyph glyph, const char* words, ButtonStyle style, qreal fontPx, qreal radius) {
    return [=](QPainter& p, const QSize& size) {
        const QRectF r(QPointF(0, 0), QSizeF(size));
        roundedButton(p, r, style, radius);
        const QString text = QString::fromUtf8(words);
        const QFont font = uiFont(fontPx, true);
        // The glyph side is 62% of the height but at most 1.5 times the font size; for height 36
        // and 14 px text, min(22.32, 21) gives 21, with a gap of 6.3.
        const qreal glyphSide = std::min<qreal>(size.height() * 0.62, fontPx * 1.5);
        const qreal gap = fontPx * 0.45;
        const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
        const qreal total = glyphSide + gap + textWidth;
        // Glyph, gap and text are centred as one block; with the numbers above, a text 56 px wide
        // and a width of 120, the total is 83.3 and left is 18.35.
        const qreal left = (size.width() - total) / 2;
        // Centred on the face without its bottom shadow row, so height 36 gives 17.5.
        const qreal middle = (size.height() - 1) / 2.0;
        const QColor ink = buttonInk(style);
        // Primary gets the light teal accent, Secondary and Ghost the darker teal, and Accent has
        // it replaced by white in the drawGlyph call below.
        const QColor accent = (style == ButtonStyle::Secondary || style == ButtonStyle::Ghost)
                                  ? palette::teal500
                                  : palette::teal300;
        drawGlyph(p, glyph, QRectF(left, middle - glyphSide / 2, glyphSide, glyphSide), ink,
                  style == ButtonStyle::Accent ? palette::white : accent);
        // The text box starts after the glyph and gap, spans the measured width plus 2 px and is
        // left-aligned, so the block centring computed above holds.
        caption(p, QRectF(left + glyphSide + gap, 0, textWidth + 2, size.height() - 1), text, font, ink,
                Qt::AlignLeft | Qt::AlignVCenter);
    };
}

Draw words(const char* text, qreal fontPx, bool bold, QColor colour, Qt::Alignment align) {
    return [=](QPainter& p, const QSize& size) {
        // Only the words are painted; no background is filled first.
        caption(p, QRectF(QPointF(0, 0), QSizeF(size)), QString::fromUtf8(text), uiFont(fontPx, bold), colour,
                align);
    };
}

} // namespace artgen
