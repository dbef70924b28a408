#pragma once

#include "util/FileCopy.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace orlendo {

class FileJob;
class TDm_Sqlite;

// Every backup file's name starts with this; a restore is offered only files whose path holds it.
inline const QString kBackupNamePrefix = QStringLiteral("Orlendo医药软件数据备份");

// "Orlendo医药软件数据备份" + the date as yyyymmdd, with no extension.
QString proposedBackupName(const QDate& today);
// Whether the path (folder or name) holds the backup name.
bool isBackupFilePath(const QString& path);

// Copies the bank to a backup file, byte for byte, on a thread of its own. While it copies, the
// bank's connection holds a read transaction, so no writer (another connection, the search)
// changes the file under the copy. An existing file of that name is replaced only by a complete copy.
class BankBackup : public QObject {
    Q_OBJECT
public:
    explicit BankBackup(TDm_Sqlite& dm, QObject* parent = nullptr);
    ~BankBackup() override;

    // Starts copying to `target`; false when a copy runs already. A target that is the bank
    // itself ends at once as failed.
    bool start(const QString& target);
    void cancel();
    bool isRunning() const;

    std::function<void(qint64 done, qint64 total)> onProgress;
    std::function<void(const CopyResult& result)> onFinished;

private:
    void finish(const CopyResult& result);
    void releaseReadLock();

    TDm_Sqlite& m_dm;
    FileJob* m_job;
    bool m_holdsReadLock = false;
};

} // namespace orlendo
