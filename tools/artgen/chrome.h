#pragma once

// Window chrome: title strips, the window buttons with their mouse states,
// the program's logo and the captions drawn on title strips.

#include "paint.h"

namespace artgen {

enum class WindowButton { Minimize, Maximize, Restore, Close };

// A 27 x 22 window button. The normal picture is transparent so that it sits
// on any title strip; the hover and pressed pictures are opaque (they are
// stored as JPEG) and repeat the title strip behind them, whose row `top`
// they start on.
Draw windowButton(WindowButton kind, State state, qreal top = -1);

// A whole title strip (any width; the height of the picture decides the rows).
Draw titleBar();

// The light strip under a dialog that carries its buttons.
Draw buttonBar();

// The program's mark and name, white, for the left end of the main title bar.
Draw logo();

// A white pictogram and words for a title strip, centred on the picture's
// first `rows` rows (all of them when 0).
Draw titleCaption(Glyph glyph, const char* text, qreal fontPx, int rows = 0);

} // namespace artgen
