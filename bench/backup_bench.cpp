// Backup and restore of a big bank through the jobs the two windows run, next to a plain copy of
// the same file in the same run; the window thread's event loop is timed meanwhile.
//
//   backup_bench [--runs N] [--questions N] [BANK]
//
// Without BANK a synthetic bank of --questions (default 100,000, about 95 MB) is made in a
// temporary folder, as `orlendo-bank synth` makes it. The backup and the restore flush their
// copies to the disk before renaming (so that a crash never leaves half a file); the plain copy
// (QFile::copy) does not, so the file-system cache hides part of its cost. Prints medians and the
// fastest run in milliseconds, and the longest pause of the event loop.

#include "BenchBank.h"
#include "BenchSupport.h"
#include "storage/DataModule.h"
#include "util/DataBackup.h"
#include "util/DataRestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace orlendo;
using namespace orlendo::bench;

namespace {

QString figure(double value) {
    return QString::number(value, 'f', 1);
}

struct Series {
    QList<double> samples;
    double median() const { return orlendo::bench::median(samples); }
    double fastest() const { return *std::min_element(samples.begin(), samples.end()); }
    QString line() const {
        return figure(median()) + QStringLiteral(" ms (fastest ") + figure(fastest()) + QStringLiteral(")");
    }
};

// Runs `start` and the event loop until `finished` is true; tells how long it took and the longest
// time the loop went without running a 5 ms timer (how long a window would have stood still).
struct LoopRun {
    double ms = 0;
    double longestPauseMs = 0;
};

template <class Start, class Finished> LoopRun runInLoop(Start start, Finished finished) {
    QElapsedTimer watch;
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    watch.start();
    sinceTick.start();
    ticker.start();
    start();
    while (!finished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return {double(watch.nsecsElapsed()) / 1e6, longest};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const BankBenchOptions options =
        parseBankBenchOptions(QCoreApplication::arguments(), {5, 100000, {}, {}});

    QTemporaryDir temporary;
    const QString folder = makeProgramFolder(temporary.path() + QStringLiteral("/program"),
                                             QStringLiteral(ORLENDO_SOURCE_DIR "/config/config.ini"));
    const QString bankPath = folder + QStringLiteral("data/Qb_Data.db3");
    if (!installBenchBank(options, bankPath))
        return 1;
    TDm_Sqlite dm(folder);
    dm.open();
    const qint64 size = QFile(bankPath).size();
    out() << "bank " << size / 1024 / 1024 << " MB (" << size << " bytes), " << options.runs << " runs"
          << Qt::endl;

    const QString plainCopy = temporary.path() + QStringLiteral("/plain-copy");
    const QString backupFile =
        temporary.path() + QStringLiteral("/") + proposedBackupName(QDate::currentDate());
    Series plain, backup, restore;
    double backupPause = 0;
    double restorePause = 0;
    int progressReports = 0;
    for (int run = 0; run < options.runs; ++run) {
        QFile::remove(plainCopy);
        QElapsedTimer watch;
        watch.start();
        if (!QFile::copy(bankPath, plainCopy)) {
            out() << "plain copy failed" << Qt::endl;
            return 1;
        }
        plain.samples << double(watch.nsecsElapsed()) / 1e6;

        BankBackup backupJob(dm);
        std::optional<CopyResult> backupEnd;
        backupJob.onFinished = [&](const CopyResult& end) { backupEnd = end; };
        backupJob.onProgress = [&](qint64, qint64) { ++progressReports; };
        const LoopRun backupRun =
            runInLoop([&] { backupJob.start(backupFile); }, [&] { return backupEnd.has_value(); });
        if (!backupEnd->done()) {
            out() << "backup failed: " << backupEnd->error << Qt::endl;
            return 1;
        }
        backup.samples << backupRun.ms;
        backupPause = std::max(backupPause, backupRun.longestPauseMs);

        BankRestore restoreJob(dm);
        std::optional<BankRestore::Outcome> restoreEnd;
        restoreJob.onFinished = [&](const BankRestore::Outcome& end) { restoreEnd = end; };
        const LoopRun restoreRun =
            runInLoop([&] { restoreJob.start(backupFile); }, [&] { return restoreEnd.has_value(); });
        if (restoreEnd->end != BankRestore::End::Restored) {
            out() << "restore failed: " << restoreEnd->detail << Qt::endl;
            return 1;
        }
        restore.samples << restoreRun.ms;
        restorePause = std::max(restorePause, restoreRun.longestPauseMs);
    }

    out() << "plain copy (QFile::copy):           " << plain.line() << Qt::endl;
    out() << "backup (copy, flush, rename):       " << backup.line() << ", "
          << figure(backup.median() / plain.median()) << "x the plain copy" << Qt::endl;
    out() << "restore (check, copy, flush, swap, reopen): " << restore.line() << ", "
          << figure(restore.median() / plain.median()) << "x the plain copy" << Qt::endl;
    out() << "progress reports per backup: " << progressReports / options.runs << Qt::endl;
    out() << "longest event-loop pause: backup " << figure(backupPause) << " ms, restore "
          << figure(restorePause) << " ms (the restore's includes closing and reopening the bank)"
          << Qt::endl;
    return 0;
}
