/*
 * Backs up the bank by handing a byte copy to a FileJob, while the bank connection holds a read
 * transaction that start opens and finish or the destructor ends. Progress and the end are
 * forwarded through onProgress and onFinished, and a copy onto the bank itself is reported as
 * failed through the event loop.
 */
#include "util/DataBackup.h"

#include "storage/DataModule.h"
#include "util/FileJob.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace orlendo {

QString proposedBackupName(const QDate& today) {
    return kBackupNamePrefix + today.toString(QStringLiteral("yyyyMMdd"));
}

bool isBackupFilePath(const QString& path) {
    return path.contains(kBackupNamePrefix);
}

BankBackup::BankBackup(TDm_Sqlite& dm, QObject* parent)
    : QObject(parent), m_dm(dm), m_job(new FileJob(this)) {
    m_job->onProgress = [this](qint64 done, qint64 total) {
        if (onProgress)
            onProgress(done, total);
    };
    m_job->onFinished = [this](const CopyResult& result) { finish(result); };
}

BankBackup::~BankBackup() {
    delete m_job; // waits for the copy before the read transaction ends
    m_job = nullptr;
    releaseReadLock();
}

void BankBackup::releaseReadLock() {
    if (!m_holdsReadLock)
        return;
    // Cleared before the rollback, so a second call (finish, then the destructor) rolls back only
    // once.
    m_holdsReadLock = false;
    try {
        m_dm.db().rollback();
    } catch (const DatabaseError&) {
        // Nothing was written in it; the connection goes on.
    }
}

bool BankBackup::start(const QString& target) {
    if (isRunning())
        return false;
    const QString bank = m_dm.sDatabasePath;
    // Either test marks the target as the bank: the identity check catches another spelling or
    // link of the existing file, the path check a plain match.
    if (isSameFile(bank, target) ||
        QFileInfo(target).absoluteFilePath() == QFileInfo(bank).absoluteFilePath()) {
        // Told from the event loop, like every other end.
        QTimer::singleShot(0, this, [this, target] {
            finish(CopyResult::failed(
                QStringLiteral("%1：不能备份到题库文件本身").arg(QDir::toNativeSeparators(target))));
        });
        return true;
    }
    Database& db = m_dm.db();
    // A transaction that is already open is not this object's, so m_holdsReadLock stays false and
    // it is never rolled back here.
    if (!db.inTransaction()) {
        // The first read takes the shared lock, which the transaction keeps until it ends.
        db.begin();
        m_holdsReadLock = true;
        try {
            db.scalarInt(QStringLiteral("select count(*) from sqlite_master"));
        } catch (const DatabaseError&) {
            releaseReadLock();
            throw;
        }
    }
    return m_job->start(
        [bank, target](const CopyProgress& progress) { return copyFileSafely(bank, target, progress); });
}

void BankBackup::cancel() {
    m_job->cancel();
}

bool BankBackup::isRunning() const {
    return m_job->isRunning();
}

void BankBackup::finish(const CopyResult& result) {
    // The lock is released first, so the handler already finds the connection out of its
    // transaction.
    releaseReadLock();
    if (onFinished)
        onFinished(result);
}

} // namespace orlendo
