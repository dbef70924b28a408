#include "util/ErrorLog.h"

#include "util/AppPath.h"
#include "util/Clock.h"

#include <QDir>
#include <QFile>

namespace orlendo {

QString currentLogFile() {
    const QDate day = Clock::current().now().date();
    return AppPath() + QStringLiteral("log/") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("Log.txt");
}

bool ProcessLog(const QString& vErrorInfo) {
    const QString line = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QStringLiteral("  ") + vErrorInfo + QStringLiteral("\r\n");
    const QString file = currentLogFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8();
    return out.write(bytes) == bytes.size();
}

} // namespace orlendo
