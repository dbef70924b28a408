#pragma once

// Small pieces every benchmark uses.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>

namespace orlendo::bench {

// The middle value (the mean of the two middle ones for an even count).
template <typename T> T median(QList<T> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Sets an environment variable unless the caller already set it.
inline void setEnvironmentDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Headless, without sandbox or GPU, unless the caller set otherwise.
inline void setOffscreenDefaults() {
    setEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    setEnvironmentDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    setEnvironmentDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
}

// Lays out a program folder in `folder` (data/, config/ with a copy of `configIni`, log/) and
// returns it with a closing "/".
inline QString makeProgramFolder(const QString& folder, const QString& configIni) {
    for (const char* sub : {"data", "config", "log"})
        QDir(folder).mkpath(QString::fromLatin1(sub));
    QFile::copy(configIni, folder + QStringLiteral("/config/config.ini"));
    return folder + QLatin1Char('/');
}

} // namespace orlendo::bench
