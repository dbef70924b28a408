#pragma once

// The start-up picture: the product's name, what it is for, and its mark.

#include "paint.h"

namespace artgen {

Draw splash();

} // namespace artgen
