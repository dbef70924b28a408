#pragma once

// Drawing pieces shared by every family of pictures: the palette, the caption
// font, gradients, cards and buttons. Each look is written once here so that
// the pictures stay consistent with one another.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include "glyphs.h"

#include <functional>

namespace artgen {

// Draws one picture into a painter whose device has exactly the picture's size.
using Draw = std::function<void(QPainter&, const QSize&)>;

// The mouse states that have their own picture.
enum class State {
    Normal,  // mouse outside
    Hover,   // mouse over
    Pressed, // mouse button down
};

namespace palette {
// A calm blue on white, with a teal accent for the medical touch.
inline const QColor ink{0x1f, 0x3b, 0x57};     // body text
inline const QColor inkSoft{0x5a, 0x73, 0x91}; // secondary text
inline const QColor blue900{0x12, 0x3f, 0x7a};
inline const QColor blue700{0x1c, 0x5f, 0xb8};
inline const QColor blue600{0x24, 0x70, 0xcc};
inline const QColor blue500{0x2f, 0x80, 0xe0};
inline const QColor blue300{0x86, 0xb8, 0xee};
inline const QColor blue200{0xb7, 0xd4, 0xf5};
inline const QColor blue100{0xdc, 0xeb, 0xfb};
inline const QColor blue50{0xf2, 0xf7, 0xfd};
inline const QColor teal500{0x17, 0xa3, 0x98};
inline const QColor teal300{0x8f, 0xe3, 0xda};
inline const QColor red500{0xe1, 0x4b, 0x4b};
inline const QColor red700{0xb9, 0x34, 0x34};
inline const QColor line{0xc8, 0xd6, 0xe6}; // borders and separators
inline const QColor white{0xff, 0xff, 0xff};
} // namespace palette

// The caption font: Noto Sans CJK SC, our stand-in for 微软雅黑.
QFont uiFont(qreal pixelSize, bool bold = false);
// False when the caption font is not installed (the pictures would show boxes).
bool captionFontAvailable();

QColor withAlpha(QColor c, int alpha);

void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);

// The blue of every title strip. `top` is where the picture starts inside a
// 34-pixel title bar, so that window buttons drawn at top -1 continue the
// strip behind them without a seam.
void titleStrip(QPainter& p, const QRectF& r, qreal top = 0);

// The light band of the main window's toolbar (white into pale blue).
void toolbarBand(QPainter& p, const QRectF& r);

// A light strip that carries buttons (message box, score report, exam footer).
void buttonStrip(QPainter& p, const QRectF& r);

// A white card with a soft shadow that stays inside `r`.
void card(QPainter& p, const QRectF& r, qreal radius, const QColor& fill = palette::white);

enum class ButtonStyle {
    Primary,   // blue, white words: the action the user most likely wants
    Accent,    // teal, white words: finishing actions (hand in, start)
    Secondary, // pale blue, dark words
    Ghost,     // white with a blue outline, blue words
};

// A rounded button face filling `r` (with a one-pixel margin for its shadow).
void roundedButton(QPainter& p, const QRectF& r, ButtonStyle style, qreal radius = 6);
// The colour of words and glyphs on a face of `style`.
QColor buttonInk(ButtonStyle style);

// Words centred (or aligned) in `r`.
void caption(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour,
             Qt::Alignment align = Qt::AlignCenter);

// A whole picture that is one button: face, optional glyph before the words.
Draw button(const char* words, ButtonStyle style, qreal fontPx, qreal radius = 6);
Draw glyphButton(Glyph glyph, const char* words, ButtonStyle style, qreal fontPx, qreal radius = 6);

// A picture holding only words on a transparent background.
Draw words(const char* text, qreal fontPx, bool bold, QColor colour, Qt::Alignment align);

} // namespace artgen
