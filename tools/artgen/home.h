#pragma once

// The home page: its background and the pictures that act as its buttons.

#include "paint.h"

namespace artgen {

// Shown stretched to the page, so it holds nothing that must line up with
// a control: a soft ground, a watermark of the mark and waves along the foot.
Draw homeBackground();

// The large button that opens the question bank.
Draw homeStart();

// A one-pixel separator line that fades out at both ends.
Draw homeLine();

} // namespace artgen
