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
#include "BenchTiming.h"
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

// Runs `start` and the event loop until `finished` is true, into `series`; tells the longest time
// the loop went without running a 5 ms timer (how long a window would have stood still).
template <class Start, class Finished> double runInLoop(Series& series, Start start, Finished finished) {
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, ms(sinceTick));
        sinceTick.restart();
    });
    Stopwatch watch;
    sinceTick.start();
    ticker.start();
    start();
    while (!finished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    series.add(watch);
    // The work that ended it (the restore's swap) ran on this thread too: the timer, overdue by
    // then, tells how long that took.
    QCoreApplication::processEvents();
    return longest;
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
        Stopwatch watch;
        if (!QFile::copy(bankPath, plainCopy)) {
            out() << "plain copy failed" << Qt::endl;
            return 1;
        }
        plain.add(watch);

        BankBackup backupJob(dm);
        std::optional<CopyResult> backupEnd;
        backupJob.onFinished = [&](const CopyResult& end) { backupEnd = end; };
        backupJob.onProgress = [&](qint64, qint64) { ++progressReports; };
        backupPause = std::max(backupPause, runInLoop(
                                                backup, [&] { backupJob.start(backupFile); },
                                                [&] { return backupEnd.has_value(); }));
        if (!backupEnd->done()) {
            out() << "backup failed: " << backupEnd->error << Qt::endl;
            return 1;
        }

        BankRestore restoreJob(dm);
        std::optional<BankRestore::Outcome> restoreEnd;
        restoreJob.onFinished = [&](const BankRestore::Outcome& end) { restoreEnd = end; };
        restorePause = std::max(restorePause, runInLoop(
                                                  restore, [&] { restoreJob.start(backupFile); },
                                                  [&] { return restoreEnd.has_value(); }));
        if (restoreEnd->end != BankRestore::End::Restored) {
            out() << "restore failed: " << restoreEnd->detail << Qt::endl;
            return 1;
        }
    }

    // Where a restore's time goes, each step timed on its own.
    Series check, copy, swap;
    for (int run = 0; run < options.runs; ++run) {
        Stopwatch watch;
        if (!restoreRefusal(backupFile).isEmpty())
            return 1;
        check.add(watch);
        watch.restart();
        if (!copyToTemporary(backupFile, stagedRestorePath(bankPath)).done())
            return 1;
        copy.add(watch);
        watch.restart();
        if (!swapInRestore(dm).restored)
            return 1;
        swap.add(watch);
    }

    out() << "plain copy (QFile::copy):           " << plain.line() << Qt::endl;
    out() << "backup (copy, flush, rename):       " << backup.line() << ", "
          << figure(backup.median() / plain.median()) << "x the plain copy" << Qt::endl;
    out() << "restore (check, copy, flush, swap, reopen): " << restore.line() << ", "
          << figure(restore.median() / plain.median()) << "x the plain copy" << Qt::endl;
    out() << "restore steps: check " << check.line() << ", copy and flush " << copy.line()
          << ", swap and reopen " << swap.line() << Qt::endl;
    out() << "progress reports per backup: " << progressReports / options.runs << Qt::endl;
    out() << "longest event-loop pause: backup " << figure(backupPause) << " ms, restore "
          << figure(restorePause) << " ms (the restore's includes closing and reopening the bank)"
          << Qt::endl;
    return 0;
}
