/*
 * Installs, or removes, a log-failure handler that shows the unwritable log file's path, with
 * native separators, in the error box.
 */
#include "util/LogFailureBox.h"

#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"

#include <QDir>

namespace orlendo {

void reportLogFailuresInErrorBox() {
    setLogFailureHandler([](const QString& file) {
        ErrorBox(QStringLiteral("日志文件无法写入：%1").arg(QDir::toNativeSeparators(file)));
    });
}

void stopReportingLogFailures() {
    setLogFailureHandler({});
}

} // namespace orlendo
