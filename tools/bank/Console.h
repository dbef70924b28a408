#pragma once

#include <QIODevice>
#include <QString>

namespace orlendo::bank {

// Text goes out as UTF-8 whatever the locale, line by line.
void printOut(const QString& line);
void printErr(const QString& line);
// Standard output as a device, for documents of many megabytes.
QIODevice& standardOutput();
bool errorIsTerminal();

} // namespace orlendo::bank
