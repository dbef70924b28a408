/*
 * Finds the calculator to start: an executable beside the program first, then the first desktop
 * calculator found on the executable search path, else an empty string.
 */
#include "exam/Calculator.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace orlendo {

QStringList desktopCalculators() {
#ifdef Q_OS_WIN
    return {QStringLiteral("calc")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("xcalc")};
#endif
}

QString calculatorProgram(const QString& programFolder) {
#ifdef Q_OS_WIN
    // The name is appended directly, so programFolder must already end in a separator.
    const QString beside = programFolder + QStringLiteral("calc.exe");
#else
    const QString beside = programFolder + QStringLiteral("calc");
#endif
    const QFileInfo file(beside);
    if (file.isFile() && file.isExecutable())
        return beside;
    // The first name in desktopCalculators() found on the path wins.
    for (const QString& name : desktopCalculators()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace orlendo
