#pragma once

#include <QString>
#include <QStringList>

namespace orlendo {

// The calculator the exam window starts: a calculator program in the program folder ("calc.exe"
// on Windows, "calc" elsewhere) if there is one, else the first desktop calculator installed
// among `desktopCalculators()`; empty when there is none.
QString calculatorProgram(const QString& programFolder);
QStringList desktopCalculators();

} // namespace orlendo
