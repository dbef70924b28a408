#pragma once

#include "storage/DataModule.h"
#include "support/TestSupport.h"

#include <memory>

namespace orlendo::test {

// A program folder with the demo bank, whose exam date tells which bank is in place, and backup
// files made from it with another date.
class BackupFixture {
public:
    static const QString kOldDate; // the bank's exam date
    static const QString kNewDate; // the backups' exam date

    BackupFixture();

    // A copy of the bank with kNewDate, in a folder whose name holds the backup name;
    // `grow` bytes of filler rows make it big enough for several copy steps.
    QString makeBackup(const QString& name, qint64 grow = 0) const;
    // Adds `bytes` of filler rows to a bank.
    static void addFiller(Database& db, qint64 bytes);
    QString backupFolder() const { return folder.path() + QStringLiteral("Orlendo医药软件数据备份/"); }

    TempProgramFolder folder;
};

// The exam date stored in the bank (its marker).
QString examDateOf(Database& db);
// Whether the file is a whole bank: opens, passes the integrity check and has the bank's tables.
QString bankProblem(const QString& path);

} // namespace orlendo::test
