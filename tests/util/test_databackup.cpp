// Backup and restore of the bank without a window: copies that replace only when complete, the
// refusal of files that are not banks of this program, and the connection after a restore.

#include "app/ExamCountdown.h"
#include "storage/Schema.h"
#include "support/BackupFixture.h"
#include "util/DataBackup.h"
#include "util/DataRestore.h"

#include <QFile>
#include <QtTest>

#include <optional>

using namespace orlendo;
using namespace orlendo::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Runs a backup or restore job to its end through the event loop.
template <class Job, class Outcome>
std::optional<Outcome> runToEnd(Job& job, const QString& file, bool cancelAtOnce = false) {
    std::optional<Outcome> outcome;
    job.onFinished = [&outcome](const Outcome& end) { outcome = end; };
    if (!job.start(file))
        return std::nullopt;
    if (cancelAtOnce) // seen at the end of the first of several copy steps
        job.cancel();
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 30000);
    return outcome;
}

// The data module works on its bank: reads the exam date and saves a new one.
bool usable(TDm_Sqlite& dm, const QString& expectedDate) {
    if (examDateOf(dm.db()) != expectedDate)
        return false;
    saveExamDate(dm.db(), QDate(2026, 7, 1));
    return examDateOf(dm.db()) == QLatin1String("2026-07-01 00:00:00");
}

QStringList leftoversBeside(const QString& bankPath) {
    QStringList found;
    for (const QString& path : {stagedRestorePath(bankPath), previousBankPath(bankPath)})
        if (QFile::exists(path))
            found << path;
    return found;
}

} // namespace

class TestDataBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backupNames_data();
    void backupNames();
    void backupReplacesAnExistingFile();
    void failedBackupLeavesTheOldFile_data();
    void failedBackupLeavesTheOldFile();
    void restoreRefusesWhatIsNotABank_data();
    void restoreRefusesWhatIsNotABank();
    void restoredBankIsTheOneReadAfterwards();
    void restoredFileThatWillNotOpenPutsTheOldBankBack();
};

void TestDataBackup::backupNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isBackup");
    QTest::newRow("proposed name") << QStringLiteral("/media/u/Orlendo医药软件数据备份20260305") << true;
    QTest::newRow("in a folder of that name")
        << QStringLiteral("/media/Orlendo医药软件数据备份/a.db3") << true;
    QTest::newRow("renamed file") << QStringLiteral("/media/u/备份.db3") << false;
}

void TestDataBackup::backupNames() {
    QFETCH(QString, path);
    QFETCH(bool, isBackup);
    QCOMPARE(proposedBackupName(QDate(2026, 3, 5)), QStringLiteral("Orlendo医药软件数据备份20260305"));
    QCOMPARE(isBackupFilePath(path), isBackup);
}

// A backup over a file of the same name replaces it with the bank's bytes, and the bank takes
// changes again once it has ended (its read transaction is over).
void TestDataBackup::backupReplacesAnExistingFile() {
    BackupFixture fixture;
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();
    const QString target = fixture.backupFolder() + proposedBackupName(QDate(2026, 3, 5));
    writeFile(target, "an older backup");

    BankBackup backup(dm);
    int progressCalls = 0;
    backup.onProgress = [&](qint64 done, qint64 total) { progressCalls += done <= total ? 1 : 1000; };
    const auto end = runToEnd<BankBackup, CopyResult>(backup, target);
    QVERIFY(end && end->done());
    QCOMPARE(readFile(target), readFile(fixture.folder.bankPath()));
    QVERIFY(!QFile::exists(target + kPartSuffix));
    QVERIFY(progressCalls >= 1 && progressCalls < 1000);
    QVERIFY(!dm.db().inTransaction());
    QVERIFY(usable(dm, BackupFixture::kOldDate));
}

void TestDataBackup::failedBackupLeavesTheOldFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("folder missing") << "missing";
    QTest::newRow("onto the bank itself") << "bank";
}

void TestDataBackup::failedBackupLeavesTheOldFile() {
    QFETCH(QString, how);
    BackupFixture fixture;
    if (how == QLatin1String("cancel")) // several steps, so that the cancel comes before the end
        BackupFixture::addFiller(*Database::open(fixture.folder.bankPath()), 3 * kCopyChunkSize);
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();
    const QByteArray bank = readFile(fixture.folder.bankPath());
    QString target = fixture.backupFolder() + QStringLiteral("b");
    writeFile(target, "an older backup");
    if (how == QLatin1String("missing"))
        target = fixture.folder.path() + QStringLiteral("no/such/folder/b");
    if (how == QLatin1String("bank"))
        target = fixture.folder.bankPath();

    BankBackup backup(dm);
    const auto end = runToEnd<BankBackup, CopyResult>(backup, target, how == QLatin1String("cancel"));
    QVERIFY(end);
    QCOMPARE(end->end, how == QLatin1String("cancel") ? CopyResult::End::Cancelled : CopyResult::End::Failed);
    if (how != QLatin1String("missing")) {
        QCOMPARE(readFile(fixture.backupFolder() + QStringLiteral("b")), QByteArray("an older backup"));
        QVERIFY(!QFile::exists(fixture.backupFolder() + QStringLiteral("b") + kPartSuffix));
    }
    QCOMPARE(readFile(fixture.folder.bankPath()), bank);
    QVERIFY(usable(dm, BackupFixture::kOldDate));
}

void TestDataBackup::restoreRefusesWhatIsNotABank_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("text file") << "text" << QStringLiteral("不是本程序的题库文件，或文件已损坏");
    QTest::newRow("empty file") << "empty" << QStringLiteral("不是题库文件");
    QTest::newRow("another pass phrase") << "key" << QStringLiteral("不是本程序的题库文件，或文件已损坏");
    QTest::newRow("database without the bank's tables") << "tables" << QStringLiteral("不是题库文件");
    QTest::newRow("missing file") << "missing" << QStringLiteral("文件不存在");
}

// The current data stays in place and usable, byte for byte, with nothing left beside it.
void TestDataBackup::restoreRefusesWhatIsNotABank() {
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    BackupFixture fixture;
    const QString chosen = fixture.backupFolder() + QStringLiteral("chosen");
    if (kind == QLatin1String("text"))
        writeFile(chosen, QByteArray("这不是数据库\n").repeated(500));
    else if (kind == QLatin1String("empty"))
        writeFile(chosen, {});
    else if (kind == QLatin1String("key"))
        createSchema(*Database::create(chosen, "another pass phrase"));
    else if (kind == QLatin1String("tables"))
        Database::create(chosen)->exec(QStringLiteral("create table NOTES (ID INTEGER)"));
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();
    const QByteArray bank = readFile(fixture.folder.bankPath());

    BankRestore restore(dm);
    const auto end = runToEnd<BankRestore, BankRestore::Outcome>(restore, chosen);
    QVERIFY(end);
    QCOMPARE(end->end, BankRestore::End::Refused);
    QVERIFY2(end->detail.contains(cause), qPrintable(end->detail));
    QCOMPARE(readFile(fixture.folder.bankPath()), bank);
    QCOMPARE(leftoversBeside(fixture.folder.bankPath()), QStringList());
    QVERIFY(usable(dm, BackupFixture::kOldDate));
}

// After a restore the data module's connection is on the restored bank (every window reads it
// through the module), the bank's indexes are in place, and nothing is left beside it.
void TestDataBackup::restoredBankIsTheOneReadAfterwards() {
    BackupFixture fixture;
    const QString backup = fixture.makeBackup(proposedBackupName(QDate(2026, 3, 5)), 9 * 1024 * 1024);
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();

    BankRestore restore(dm);
    QList<qint64> progress;
    restore.onProgress = [&](qint64 done, qint64) { progress << done; };
    const auto end = runToEnd<BankRestore, BankRestore::Outcome>(restore, backup);
    QVERIFY(end);
    QCOMPARE(end->end, BankRestore::End::Restored);
    QVERIFY(progress.size() >= 3); // told per step of the copy, not only at the end
    QCOMPARE(readFile(fixture.folder.bankPath()), readFile(backup));
    QCOMPARE(leftoversBeside(fixture.folder.bankPath()), QStringList());
    QVERIFY(dm.db().hasTable(QStringLiteral("FILLER")));
    QVERIFY(usable(dm, BackupFixture::kNewDate));
}

void TestDataBackup::restoredFileThatWillNotOpenPutsTheOldBankBack() {
    BackupFixture fixture;
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();
    const QByteArray bank = readFile(fixture.folder.bankPath());
    writeFile(stagedRestorePath(fixture.folder.bankPath()), QByteArray(8192, 'x'));

    QStringList stages;
    const RestoreSwap swap =
        swapInRestore(dm, [&](const char* stage) { stages << QString::fromLatin1(stage); });
    QVERIFY(!swap.restored);
    QVERIFY(swap.previousBack);
    QVERIFY(!swap.error.isEmpty());
    QCOMPARE(stages, (QStringList{"closed", "replaced"}));
    QCOMPARE(readFile(fixture.folder.bankPath()), bank);
    QCOMPARE(leftoversBeside(fixture.folder.bankPath()), QStringList());
    QVERIFY(usable(dm, BackupFixture::kOldDate));
}

QTEST_GUILESS_MAIN(TestDataBackup)
#include "test_databackup.moc"
