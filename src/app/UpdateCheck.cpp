/*
 * Reads the update location and release dates from INI files, builds the descriptor address and
 * the updater path, and compares the downloaded descriptor date with the installed one.
 */
#include "app/UpdateCheck.h"

#include "storage/IniFile.h"

namespace orlendo {

QString updateLocation(const QString& configPath) {
    return IniFile(configPath).readString(QStringLiteral("Update"), QStringLiteral("Location"), QString());
}

QString updateDescriptorUrl(const QString& location, const QString& subjectFolder) {
    if (location.isEmpty())
        return {};
    // A slash is added only when missing, so "L" and "L/" both give "L/" + subject +
    // "/Predate.ini".
    const QString folder = location.endsWith(QLatin1Char('/')) ? location : location + QLatin1Char('/');
    return folder + subjectFolder + QStringLiteral("/Predate.ini");
}

QString descriptorDate(const QString& iniPath, const QString& defaultDate) {
    return IniFile(iniPath).readString(QStringLiteral("File1"), QStringLiteral("Date"), defaultDate);
}

bool updateIsDue(const QString& programFolder, const QDate& today) {
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString remote = descriptorDate(programFolder + QStringLiteral("tmp.ini"), todayText);
    const QString local = descriptorDate(programFolder + QStringLiteral("predate.ini"), todayText);
    // Character order matches date order because yyyy-MM-dd fields are zero-padded. With both
    // files missing, both sides read today, so no update is due.
    return QString::compare(remote, local, Qt::CaseSensitive) > 0;
}

QString updaterProgram(const QString& programFolder) {
#ifdef Q_OS_WIN
    return programFolder + QStringLiteral("app_upd.exe");
#else
    return programFolder + QStringLiteral("app_upd");
#endif
}

} // namespace orlendo
