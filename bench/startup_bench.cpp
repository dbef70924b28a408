// Start-up time of the orlendo program: from starting the process to the
// main window shown and painted once, with the splash wait skipped.
//
//   startup_bench [--runs N] [--program DIR] [--questions N] [BANK...]
//
// Each bank (default: the program folder's bank and, when orlendo-bank is
// beside the program, a synthetic bank of --questions questions) is copied
// with the program into a temporary program folder. After one warm-up start,
// the program is started N times; printed are the medians of the time the
// program reports ("ready <ms>", from the top of main) and of the time seen
// from outside (process start to that line), which includes loading the
// libraries, and the CPU time the program used until then (Linux; 10 ms
// steps), which a busy machine does not inflate.

#include "BenchSupport.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <unistd.h>

using namespace orlendo::bench;

namespace {

struct Sample {
    qint64 internalMs;
    qint64 externalMs;
    qint64 cpuMs; // user + system time of the process until then; does not grow when the machine is busy
};

// CPU time a running process has used (Linux), in ms; -1 when unknown.
qint64 cpuTimeMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may contain blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong(); // utime, stime
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? ticks * 1000 / perSecond : -1;
}

bool copyTree(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists())
        return true;
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// The program, its pictures and configuration, and `bank` in a temporary program folder.
bool layOut(const QString& programDir, const QString& bank, const QString& folder) {
    QDir root(folder);
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("log"));
    return QFile::copy(programDir + QStringLiteral("/orlendo"), folder + QStringLiteral("/orlendo")) &&
           copyTree(programDir + QStringLiteral("/config"), folder + QStringLiteral("/config")) &&
           copyTree(programDir + QStringLiteral("/Images"), folder + QStringLiteral("/Images")) &&
           QFile::copy(bank, folder + QStringLiteral("/data/Qb_Data.db3"));
}

std::optional<Sample> startOnce(const QString& folder, const QString& runtimeDir) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORLENDO_SPLASH_MS"), QStringLiteral("0"));
    env.insert(QStringLiteral("ORLENDO_REPORT_READY"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProgram(folder + QStringLiteral("/orlendo"));

    QElapsedTimer clock;
    clock.start();
    process.start();
    QByteArray output;
    const QDeadlineTimer deadline(30000);
    std::optional<Sample> sample;
    while (!sample && !deadline.hasExpired() && process.waitForReadyRead(int(deadline.remainingTime()))) {
        output += process.readAllStandardOutput();
        const int at = output.indexOf("ready ");
        const int end = output.indexOf('\n', at);
        if (at >= 0 && end > at)
            sample = Sample{output.mid(at + 6, end - at - 6).trimmed().toLongLong(), clock.elapsed(),
                            cpuTimeMs(process.processId())};
    }
    if (!sample)
        out() << "  no ready line; stderr: " << process.readAllStandardError() << Qt::endl;
    process.kill();
    process.waitForFinished(10000);
    return sample;
}

bool runCase(const QString& label, const QString& programDir, const QString& bank, int runs) {
    QTemporaryDir folder;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!layOut(programDir, bank, folder.path())) {
        out() << label << ": cannot lay out the program folder with " << bank << Qt::endl;
        return false;
    }
    // Warm-up: the file cache, and the indexes a bank may lack are made on its first start.
    if (!startOnce(folder.path(), runtime.path()))
        return false;
    QList<qint64> internal, external, cpu;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Sample> sample = startOnce(folder.path(), runtime.path());
        if (!sample)
            return false;
        internal << sample->internalMs;
        external << sample->externalMs;
        cpu << sample->cpuMs;
    }
    out() << label << " (" << QFileInfo(bank).size() / 1024 << " KiB, " << runs << " runs): median "
          << median(internal) << " ms from main(), " << median(external) << " ms from process start (min "
          << *std::min_element(external.begin(), external.end()) << ", max "
          << *std::max_element(external.begin(), external.end()) << "), CPU time " << median(cpu) << " ms"
          << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 15;
    int questions = 100000;
    QString programDir = QStringLiteral(ORLENDO_PROGRAM_DIR);
    QStringList banks;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--runs") && !args.isEmpty())
            runs = qMax(1, args.takeFirst().toInt());
        else if (arg == QLatin1String("--program") && !args.isEmpty())
            programDir = args.takeFirst();
        else if (arg == QLatin1String("--questions") && !args.isEmpty())
            questions = args.takeFirst().toInt();
        else
            banks << arg;
    }

    QTemporaryDir scratch;
    QList<std::pair<QString, QString>> cases;
    for (const QString& bank : std::as_const(banks))
        cases.append({QFileInfo(bank).fileName(), bank});
    if (banks.isEmpty()) {
        cases.append({QStringLiteral("demo bank"), programDir + QStringLiteral("/data/Qb_Data.db3")});
        const QString tool = programDir + QStringLiteral("/orlendo-bank");
        const QString synthetic = scratch.filePath(QStringLiteral("synthetic.db3"));
        if (!QFile::exists(tool)) {
            out() << "orlendo-bank not found beside the program: no synthetic bank" << Qt::endl;
        } else if (QProcess::execute(tool, {QStringLiteral("synth"), synthetic, QStringLiteral("--questions"),
                                            QString::number(questions)}) == 0) {
            cases.append({QStringLiteral("synthetic %1 questions").arg(questions), synthetic});
        } else {
            out() << "orlendo-bank synth failed: no synthetic bank" << Qt::endl;
        }
    }

    bool ok = true;
    for (const auto& [label, bank] : std::as_const(cases))
        ok = runCase(label, programDir, bank, runs) && ok;
    return ok ? 0 : 1;
}
