#pragma once

// Every picture of the Images folder, one entry per file.

#include "paint.h"

#include <QSize>

#include <vector>

namespace artgen {

struct Picture {
    const char* file;    // name inside Images/, extension included (it decides the format)
    QSize size;          // pixels, the size of the control that shows it
    const char* shownBy; // the window and control that show it
    Draw draw;
};

const std::vector<Picture>& catalog();

} // namespace artgen
