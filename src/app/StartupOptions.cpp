/*
 * Reads the splash duration and the ready-report switch from the process environment, keeping the
 * default for any value that is missing or not usable.
 */
#include "app/StartupOptions.h"

namespace orlendo {

StartupOptions StartupOptions::fromEnvironment(const QProcessEnvironment& env) {
    StartupOptions options;
    bool ok = false;
    // Surrounding spaces are trimmed; a non-number leaves ok false.
    const int splashMs = env.value(QStringLiteral("ORLENDO_SPLASH_MS")).trimmed().toInt(&ok);
    // A negative or non-numeric value keeps the default; zero is accepted.
    if (ok && splashMs >= 0)
        options.splashMs = splashMs;
    const QString report = env.value(QStringLiteral("ORLENDO_REPORT_READY")).trimmed();
    // Any text but "0" switches the report on, so "1" or "yes" does, while an empty value or " 0 "
    // does not.
    options.reportReady = !report.isEmpty() && report != QLatin1String("0");
    return options;
}

} // namespace orlendo
