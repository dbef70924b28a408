/*
 * Builds test program folders and runs copies of the built program. writeQuietProgramFolder lays
 * out data, config and log folders, a config.ini with zero counts and a new bank holding one
 * subject and, by default, one exam type with one configuration. ProgramCopy copies the executable
 * into its own temporary folder beside that content. start launches it with the splash wait off
 * and the ready report on, and waitForReady watches the output for the ready line.
 */
#include "test_startup_fixture.h"

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace orlendo::test {

// programFolder must end with a separator, since file and folder names are appended to it
// directly.
void writeQuietProgramFolder(const QString& programFolder, const QString& subject, bool withExamConfig) {
    QDir root(programFolder);
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("log"));

    QFile config(programFolder + QStringLiteral("config/config.ini"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(config.fileName()));
    config.write("[ProblemTypeInfo]\r\nCount=0\r\n[PeopleMacProblemTypeInfo]\r\nCount=0\r\n");

    const QString bank = programFolder + QStringLiteral("data/Qb_Data.db3");
    // Any earlier bank is removed first, so the bank is always built from an empty state.
    QFile::remove(bank);
    auto db = Database::create(bank);
    createSchema(*db);
    db->insertRow(QStringLiteral("kemu"),
                  {{QStringLiteral("ID"), subject}, {QStringLiteral("MZ"), QStringLiteral("yx")}});
    // Without the exam configuration only the subject row is written, which is what
    // baseDataComplaintsUseThePlainBox relies on.
    if (!withExamConfig)
        return;
    db->insertRow(QStringLiteral("QBEX_EXAM_TYPE"),
                  {{QStringLiteral("EXAM_TYPE_ID"), 1},
                   {QStringLiteral("EXAM_TYPE_NAME"), QStringLiteral("全真模拟")}});
    // The configuration points at exam type 1 inserted just above, with child value 0.
    db->insertRow(QStringLiteral("QBEX_EXAM_CONFIG"), {{QStringLiteral("EXAM_ID"), 1},
                                                       {QStringLiteral("EXAM_TYPE_ID"), 1},
                                                       {QStringLiteral("CHILD_VALUE"), 0},
                                                       {QStringLiteral("CONFIG_ID"), 1},
                                                       {QStringLiteral("EXAM_NUMBER"), 10},
                                                       {QStringLiteral("SCROE"), 10}});
}

ProgramCopy::ProgramCopy() {
    const QString program = path() + QStringLiteral("orlendo");
    // ORLENDO_PROGRAM_DIR is a string macro joined at compile time with "/orlendo".
    if (!QFile::copy(QStringLiteral(ORLENDO_PROGRAM_DIR "/orlendo"), program))
        qFatal("cannot copy the program from %s", ORLENDO_PROGRAM_DIR);
    writeQuietProgramFolder(path(), QStringLiteral("执业药师"));
    // The runtime folder must be private to its user.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcess* ProgramCopy::start() const {
    // Created without a parent; the caller must delete it.
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Splash time 0 and the ready report on, so a started copy announces readiness without the
    // splash wait.
    env.insert(QStringLiteral("ORLENDO_SPLASH_MS"), QStringLiteral("0"));
    env.insert(QStringLiteral("ORLENDO_REPORT_READY"), QStringLiteral("1"));
    // Each copy gets its own runtime folder, and the offscreen platform needs no display.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProgram(path() + QStringLiteral("orlendo"));
    process->start();
    return process;
}

bool ProgramCopy::waitForReady(QProcess& process, int timeoutMs) {
    // One deadline bounds the whole wait; each read waits only for the time left, at least 1 ms,
    // so the value passed is never 0 or negative.
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray output;
    while (!deadline.hasExpired()) {
        if (process.canReadLine() ||
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // Output accumulates across reads, so a "ready " split between two reads is still
            // found.
            output += process.readAll();
            if (output.contains("ready "))
                return true;
        } else if (process.state() == QProcess::NotRunning) {
            return false;
        }
    }
    return false;
}

QString ProgramCopy::logText() const {
    QString text;
    const QDir log(path() + QStringLiteral("log"));
    // Files are read in name order, and any file that cannot be opened is skipped.
    for (const QString& file : log.entryList(QDir::Files, QDir::Name)) {
        QFile in(log.filePath(file));
        if (in.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(in.readAll());
    }
    return text;
}

} // namespace orlendo::test
