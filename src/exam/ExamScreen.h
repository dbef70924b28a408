#pragma once

#include <QLabel>
#include <QWidget>

namespace orlendo {

// Pieces the full-screen exam windows share.

// The width of the screen the window is on (the primary one before it is shown).
int examScreenWidth(const QWidget* window);

// Covers the whole screen the window is on (maximised, also where no window
// manager maximises it).
void fillScreen(QWidget* window);

// A picture of the program's Images folder at its own size.
QLabel* examPicture(const QString& file, QWidget* parent);

} // namespace orlendo
