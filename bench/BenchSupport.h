#pragma once

// Small pieces every benchmark uses.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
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

// Standard output of the benchmark's report.
inline QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// What the benchmarks over a bank take: "--runs N", "--questions N" (the size of the synthetic bank
// made when no bank is given), "--word W" (the search benchmark's word) and the path of a bank.
struct BankBenchOptions {
    int runs = 21;
    qint64 questions = 100000;
    QString word;
    QString bank;
};

inline BankBenchOptions parseBankBenchOptions(const QStringList& arguments, BankBenchOptions options = {}) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--runs") && i + 1 < arguments.size())
            options.runs = qMax(1, arguments[++i].toInt());
        else if (argument == QLatin1String("--questions") && i + 1 < arguments.size())
            options.questions = qMax<qint64>(1, arguments[++i].toLongLong());
        else if (argument == QLatin1String("--word") && i + 1 < arguments.size())
            options.word = arguments[++i];
        else
            options.bank = argument;
    }
    return options;
}

} // namespace orlendo::bench
