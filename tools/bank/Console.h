#pragma once

#include <QIODevice>
#include <QString>

namespace orlendo::bank {

// Text goes out as UTF-8 whatever the locale, line by line.
void printOut(const QString& line);
void printErr(const QString& line);
// Standard output as a device, for documents of many megabytes. Every write
// goes straight to the file (no buffer that could fail later, at exit) and is
// checked: a write that fails or falls short (disk full) is remembered, later
// writes are refused, and outputFailure() says why.
QIODevice& standardOutput();
// Empty while every write to standard output went through; otherwise the cause.
QString outputFailure();
bool errorIsTerminal();

} // namespace orlendo::bank
