/*
 * Restores the bank in two halves. prepareRestore checks the chosen file and copies it to the
 * staged name. swapInRestore closes the connection, renames the staged copy over the bank and
 * reopens it, putting the old bank back when the new one fails. BankRestore runs the first half in
 * a FileJob, keeps the refusal found there, and runs the second half in copied.
 */
#include "util/DataRestore.h"

#include "storage/DataModule.h"
#include "storage/Schema.h"
#include "util/FileJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

namespace orlendo {

QString stagedRestorePath(const QString& bankPath) {
    return bankPath + QStringLiteral(".restore");
}

QString previousBankPath(const QString& bankPath) {
    return bankPath + QStringLiteral(".previous");
}

void removeRestoreLeftovers(const QString& bankPath) {
    // Removing a name that is not there does no harm, so this can run before every attempt.
    QFile::remove(stagedRestorePath(bankPath));
    QFile::remove(previousBankPath(bankPath));
}

QString restoreRefusal(const QString& path) {
    try {
        std::unique_ptr<Database> db = Database::open(path);
        const QString notBank = notAQuestionBank(*db);
        if (!notBank.isEmpty())
            return QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(path), notBank);
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return {};
}

RestorePreparation prepareRestore(const QString& source, const QString& bankPath,
                                  const CopyProgress& progress) {
    RestorePreparation preparation;
    const QString staged = stagedRestorePath(bankPath);
    // The check (mostly the key derivation of opening the file) runs beside the copy; the copy
    // only makes the staged file, and nothing is replaced before both have ended.
    std::atomic_bool refused{false};
    std::thread check([&] {
        preparation.refusal = restoreRefusal(source);
        // Set after the refusal text, so the copy stops at its next chunk once a refusal is known.
        refused = !preparation.refusal.isEmpty();
    });
    preparation.copy = copyToTemporary(source, staged, [&](qint64 done, qint64 total) {
        // Returning false ends the copy as cancelled and removes the staged file; the refusal then
        // turns that end into a failure below.
        return !refused && (!progress || progress(done, total));
    });
    // Only after the join may preparation.refusal be read on this thread.
    check.join();
    if (!preparation.refusal.isEmpty()) {
        QFile::remove(staged);
        preparation.copy = CopyResult::failed(preparation.refusal);
    }
    return preparation;
}

RestoreSwap swapInRestore(TDm_Sqlite& dm, const std::function<void(const char*)>& step) {
    auto tell = [&step](const char* stage) {
        if (step)
            step(stage);
    };
    const QString bank = dm.sDatabasePath;
    const QString previous = previousBankPath(bank);
    RestoreSwap swap;
    // Closed before the rename, so the reopen below reads whatever file is now at the bank's path.
    dm.close();
    tell("closed");
    const CopyResult replaced = replaceWithTemporary(stagedRestorePath(bank), bank, previous);
    // A failed replace leaves the bank where it was, so control falls through to reopening the old
    // bank at the end.
    if (!replaced.done()) {
        removeRestoreLeftovers(bank);
        swap.error = replaced.error;
    } else {
        tell("replaced");
        try {
            dm.reopen();
            tell("opened");
            QFile::remove(previous);
            swap.restored = true;
            return swap;
        } catch (const DatabaseError& error) {
            swap.error = error.message();
        }
        // The restored file would not serve: the old bank goes back in place, whole.
        if (!replaceWithTemporary(previous, bank).done())
            return swap;
    }
    try {
        dm.reopen();
        swap.previousBack = true;
    } catch (const DatabaseError& error) {
        swap.error += QStringLiteral("；原题库无法重新打开：") + error.message();
    }
    return swap;
}

BankRestore::BankRestore(TDm_Sqlite& dm, QObject* parent)
    : QObject(parent), m_dm(dm), m_job(new FileJob(this)) {
    m_job->onProgress = [this](qint64 done, qint64 total) {
        if (onProgress)
            onProgress(done, total);
    };
    m_job->onFinished = [this](const CopyResult& result) { copied(result); };
}

bool BankRestore::start(const QString& source) {
    if (isRunning())
        return false;
    const QString bank = m_dm.sDatabasePath;
    removeRestoreLeftovers(bank);
    m_refusal.clear();
    return m_job->start([this, source, bank](const CopyProgress& progress) {
        RestorePreparation preparation = prepareRestore(source, bank, progress);
        m_refusal = preparation.refusal; // read once the thread has finished
        return preparation.copy;
    });
}

void BankRestore::cancel() {
    m_job->cancel();
}

bool BankRestore::isRunning() const {
    return m_job->isRunning();
}

void BankRestore::copied(const CopyResult& result) {
    // A refusal wins over the cancellation it causes, and a failed copy keeps its error. Only a
    // complete copy reaches the swap.
    Outcome outcome{End::Failed, result.error};
    if (!m_refusal.isEmpty()) {
        outcome = {End::Refused, m_refusal};
    } else if (result.end == CopyResult::End::Cancelled) {
        outcome = {End::Cancelled, {}};
    } else if (result.done()) {
        const RestoreSwap swap = swapInRestore(m_dm);
        outcome = swap.restored ? Outcome{End::Restored, {}} : Outcome{End::Failed, swap.error};
    }
    if (onFinished)
        onFinished(outcome);
}

} // namespace orlendo
