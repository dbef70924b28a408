/*
 * Sets up a temporary program folder holding the demo bank stamped with `kOldDate`, and makes
 * backup copies of it stamped with `kNewDate`, optionally padded with filler rows, so a test can
 * tell which bank is in place by reading its exam date. `bankProblem` opens a file, runs SQLite's
 * integrity check and passes it to `notAQuestionBank`, returning the text of the first problem it
 * meets.
 */
#include "support/BackupFixture.h"

#include "storage/Schema.h"

#include <QDir>
#include <QFile>

namespace orlendo::test {

const QString BackupFixture::kOldDate = QStringLiteral("2026-06-20 00:00:00");
const QString BackupFixture::kNewDate = QStringLiteral("2027-10-01 00:00:00");

namespace {
// Deletes every row before inserting one, so the table holds a single date for `examDateOf` to
// read.
void setExamDate(Database& db, const QString& date) {
    db.exec(QStringLiteral("delete from TBL_SETDATE"));
    db.exec(QStringLiteral("insert into TBL_SETDATE (ID, KAOSDATE) values (1, ?)"), {date});
}
} // namespace

BackupFixture::BackupFixture() {
    folder.installDemo();
    QDir().mkpath(backupFolder());
    std::unique_ptr<Database> db = Database::open(folder.bankPath());
    setExamDate(*db, kOldDate);
}

QString BackupFixture::makeBackup(const QString& name, qint64 grow) const {
    const QString path = backupFolder() + name;
    // `QFile::copy` does not overwrite an existing file, so an earlier backup of the same name is
    // removed first.
    QFile::remove(path);
    if (!QFile::copy(folder.bankPath(), path))
        qFatal("cannot copy the bank");
    std::unique_ptr<Database> db = Database::open(path);
    setExamDate(*db, kNewDate);
    if (grow > 0)
        addFiller(*db, grow);
    return path;
}

// Rows of 256 KiB are written until at least `bytes` are reached, so 600 KiB gives three rows (768
// KiB); all of them go in one transaction.
void BackupFixture::addFiller(Database& db, qint64 bytes) {
    db.exec(QStringLiteral("create table if not exists FILLER (DATA BLOB)"));
    constexpr qint64 kRow = 256 * 1024;
    Transaction unit(db);
    for (qint64 written = 0; written < bytes; written += kRow)
        db.exec(QStringLiteral("insert into FILLER values (randomblob(?))"), {kRow});
    unit.commit();
}

QString examDateOf(Database& db) {
    return db.scalarText(QStringLiteral("select KAOSDATE from TBL_SETDATE")).value_or(QString());
}

QString bankProblem(const QString& path) {
    try {
        std::unique_ptr<Database> db = Database::open(path);
        const QString check = db->scalarText(QStringLiteral("PRAGMA integrity_check")).value_or(QString());
        // Any result other than "ok" is returned as the problem.
        if (check != QLatin1String("ok"))
            return check;
        return notAQuestionBank(*db);
    } catch (const DatabaseError& error) {
        // A file that cannot be opened, or a failing query, reports the error's message as its
        // problem.
        return error.message();
    }
}

} // namespace orlendo::test
