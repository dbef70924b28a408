/*
 * Resolves the program folder, or the folder set by setAppPathOverride, and always returns it
 * ending in a single slash.
 */
#include "util/AppPath.h"

#include <QCoreApplication>
#include <QDir>

namespace orlendo {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString AppPath() {
    QString folder = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A relative folder is made absolute against the current directory at the moment of this call, not
// later.
void setAppPathOverride(const QString& folder) { overrideFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath(); }

} // namespace orlendo
