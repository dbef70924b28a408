#pragma once

#include "util/FileCopy.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orlendo {

class FileJob;
class TDm_Sqlite;

// The bank's restored copy waits under this name beside the bank until it replaces it; the
// replaced bank stays under the other until the restored one is open.
QString stagedRestorePath(const QString& bankPath);
QString previousBankPath(const QString& bankPath);

// Why the file at `path` cannot replace the bank, in words for the user (it does not open with
// the program's pass phrase, or lacks the bank's tables); empty when it can.
QString restoreRefusal(const QString& path);

// First half of a restore, safe on any thread and never touching the bank: checks the chosen file
// and, meanwhile, copies it, flushed to the disk, to the staged name beside the bank. A refused
// file ends as failed with the refusal as its error, and no staged copy stays.
struct RestorePreparation {
    CopyResult copy;
    QString refusal; // set when the file was refused
};
RestorePreparation prepareRestore(const QString& source, const QString& bankPath,
                                  const CopyProgress& progress = {});

// Second half, on the thread that owns the data module: closes the connection, puts the staged
// copy in place of the bank with one rename (the old bank kept under the previous name) and opens
// it. When it does not open, the old bank goes back in place and is opened again. `step` is told
// each stage reached ("closed", "replaced", "opened"), for tests that stop the process there.
struct RestoreSwap {
    bool restored = false;
    QString error;             // why not (for the log)
    bool previousBack = false; // the old bank is in place again
};
RestoreSwap swapInRestore(TDm_Sqlite& dm, const std::function<void(const char* stage)>& step = {});

// Leftovers of an attempt that was stopped part-way (the staged copy, a kept old bank).
void removeRestoreLeftovers(const QString& bankPath);

// A whole restore: the check and the copy on a thread of their own (the window stays responsive
// and shows the progress), then the swap on the caller's thread.
class BankRestore : public QObject {
    Q_OBJECT
public:
    enum class End { Restored, Refused, Cancelled, Failed };
    struct Outcome {
        End end;
        QString detail; // the refusal for the user, or the cause of a failure for the log
    };

    explicit BankRestore(TDm_Sqlite& dm, QObject* parent = nullptr);

    bool start(const QString& source);
    void cancel();
    bool isRunning() const;

    std::function<void(qint64 done, qint64 total)> onProgress;
    std::function<void(const Outcome& outcome)> onFinished;

private:
    void copied(const CopyResult& result);

    TDm_Sqlite& m_dm;
    FileJob* m_job;
    QString m_refusal;
};

} // namespace orlendo
