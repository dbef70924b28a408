#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orlendo {

// A picture of the program's Images folder.
QString examPicture(const char* file);
// A label showing that picture stretched over its whole size.
QLabel* stretchedPicture(const char* file, QWidget* parent);

} // namespace orlendo
