/*
 * Appends time-stamped lines to a per-day file named from Clock::current, so a fixed clock fixes
 * both the stamp and the file. A write failure is reported to the optional handler.
 */
#include "util/ErrorLog.h"

#include "util/AppPath.h"
#include "util/Clock.h"

#include <QDir>
#include <QFile>

namespace orlendo {

QString currentLogFile() {
    const QDate day = Clock::current().now().date();
    return AppPath() + QStringLiteral("log/") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("Log.txt");
}

namespace {

LogFailureHandler& failureHandler() {
    static LogFailureHandler handler;
    return handler;
}

bool appendLine(const QString& file, const QString& line) {
    // The folder is made on every call, so a log folder removed while the program runs comes back.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8();
    // Success needs every byte written and flushed; a partial write counts as a failure.
    return out.write(bytes) == bytes.size() && out.flush();
}

} // namespace

void setLogFailureHandler(LogFailureHandler handler) {
    failureHandler() = std::move(handler);
}

bool ProcessLog(const QString& vErrorInfo) {
    // Each line is the stamp, two spaces and the text, ended with CRLF.
    const QString line = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QStringLiteral("  ") + vErrorInfo + QStringLiteral("\r\n");
    const QString file = currentLogFile();
    if (appendLine(file, line))
        return true;
    // A handler that logs again must not loop.
    static bool reporting = false;
    if (failureHandler() && !reporting) {
        reporting = true;
        failureHandler()(file);
        reporting = false;
    }
    return false;
}

} // namespace orlendo
