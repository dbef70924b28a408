#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orlendo::test {

// Writes into `programFolder` a bank and config/config.ini that start the
// program without any message: one exam type with one configuration, and
// the subject title `subject` in kemu. `withExamConfig` false leaves the
// exam configuration out (the base data then complains).
void writeQuietProgramFolder(const QString& programFolder, const QString& subject,
                             bool withExamConfig = true);

// A copy of the built program in its own temporary program folder (bank,
// config, log; no Images), started with the splash wait skipped and the
// ready report on, and with its own runtime folder so a copy of the program
// the developer runs meanwhile does not interfere.
class ProgramCopy {
public:
    ProgramCopy();
    QString path() const { return m_folder.path() + QLatin1Char('/'); }
    QString runtimePath() const { return m_runtime.path(); }
    // Starts a copy; the caller owns the process.
    QProcess* start() const;
    // Waits for the "ready <ms>" line; false when the process ended or the time ran out.
    static bool waitForReady(QProcess& process, int timeoutMs = 20000);
    // Everything written to the folder's day logs.
    QString logText() const;

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
};

} // namespace orlendo::test
