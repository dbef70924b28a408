#pragma once

// The picture buttons of the main window's toolbar: a pictogram over the
// caption of the function, in the normal, hover and pressed states, and the
// band that fills the rest of the toolbar.

#include "paint.h"

namespace artgen {

Draw navButton(Glyph glyph, const char* words, State state);
Draw toolbarFill();

} // namespace artgen
