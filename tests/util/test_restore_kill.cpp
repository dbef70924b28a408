// A restore killed (SIGKILL) at any moment leaves a whole bank in place, the old one or the
// restored one, and the next restore works. The restore runs in a child process: this test's
// own program started with "--restore-child".

#include "support/BackupFixture.h"
#include "util/DataBackup.h"
#include "util/DataRestore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

using namespace orlendo;
using namespace orlendo::test;

namespace {

const char* const kChildSwitch = "--restore-child";

// The child: restores `source` into the program folder. With "pause" it names each point it
// reaches on stdout and waits for a line on stdin before going on.
int runChild(const QString& programFolder, const QString& source, bool pause) {
    auto reached = [pause](const QString& point) {
        std::printf("%s\n", qPrintable(point));
        std::fflush(stdout);
        if (pause) {
            std::string line;
            std::getline(std::cin, line);
        }
    };
    try {
        TDm_Sqlite dm(programFolder);
        dm.open();
        reached(QStringLiteral("open"));
        const RestorePreparation preparation =
            prepareRestore(source, dm.sDatabasePath, [&](qint64 done, qint64) {
                reached(QStringLiteral("copied %1").arg(done));
                return true;
            });
        if (!preparation.copy.done())
            return 2;
        const RestoreSwap swap =
            swapInRestore(dm, [&](const char* stage) { reached(QString::fromLatin1(stage)); });
        reached(QStringLiteral("end"));
        return swap.restored ? 0 : 3;
    } catch (const DatabaseError&) {
        return 4;
    }
}

class Child {
public:
    Child(const BackupFixture& fixture, const QString& source, bool pause) {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(kChildSwitch), fixture.folder.path(), source,
                                pause ? QStringLiteral("pause") : QStringLiteral("run")});
        m_process.start();
    }
    ~Child() {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The next point the child names (it then waits); empty when it has ended.
    QString nextPoint() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(20000))
                return {};
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void goOn() { m_process.write("\n"); }
    void kill() {
        m_process.kill(); // SIGKILL
        m_process.waitForFinished();
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// Which bank is in place after the kill: "old", "new", or what is wrong with the file.
QString bankInPlace(const BackupFixture& fixture) {
    const QString problem = bankProblem(fixture.folder.bankPath());
    if (!problem.isEmpty())
        return problem;
    std::unique_ptr<Database> db = Database::open(fixture.folder.bankPath());
    const QString date = examDateOf(*db);
    return date == BackupFixture::kOldDate   ? QStringLiteral("old")
           : date == BackupFixture::kNewDate ? QStringLiteral("new")
                                             : date;
}

// A restore after the killed one ends with the restored bank open.
bool restoresAgain(const BackupFixture& fixture, const QString& source) {
    TDm_Sqlite dm(fixture.folder.path());
    dm.open();
    BankRestore restore(dm);
    std::optional<BankRestore::End> end;
    restore.onFinished = [&end](const BankRestore::Outcome& outcome) { end = outcome.end; };
    restore.start(source);
    (void)QTest::qWaitFor([&] { return end.has_value(); }, 30000);
    return end == BankRestore::End::Restored && examDateOf(dm.db()) == BackupFixture::kNewDate;
}

constexpr qint64 kBackupGrowth = 14 * 1024 * 1024; // several copy steps

} // namespace

class TestRestoreKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAtEachPointLeavesAWholeBank();
    void killedAtRandomMomentsLeavesAWholeBank();
};

// Stopped at each point the restore names: before the rename the old bank is in place, after it
// the restored one; never a broken file.
void TestRestoreKill::killedAtEachPointLeavesAWholeBank() {
    QStringList points;
    {
        BackupFixture fixture;
        const QString source = fixture.makeBackup(QStringLiteral("b"), kBackupGrowth);
        Child child(fixture, source, true);
        for (QString point = child.nextPoint(); !point.isEmpty(); point = child.nextPoint()) {
            points << point;
            child.goOn();
        }
        QCOMPARE(bankInPlace(fixture), QStringLiteral("new"));
    }
    QVERIFY2(points.filter(QStringLiteral("copied")).size() >= 3, qPrintable(points.join(',')));
    QCOMPARE(points.mid(points.size() - 4), (QStringList{"closed", "replaced", "opened", "end"}));

    for (int stop = 0; stop < points.size(); ++stop) {
        BackupFixture fixture;
        const QString source = fixture.makeBackup(QStringLiteral("b"), kBackupGrowth);
        {
            Child child(fixture, source, true);
            for (int reached = 0; reached < stop; ++reached) {
                QCOMPARE(child.nextPoint(), points[reached]);
                child.goOn();
            }
            QCOMPARE(child.nextPoint(), points[stop]);
            child.kill();
        }
        const bool replaced = points.indexOf(QStringLiteral("replaced")) <= stop;
        QCOMPARE(bankInPlace(fixture), replaced ? QStringLiteral("new") : QStringLiteral("old"));
        QVERIFY2(restoresAgain(fixture, source), qPrintable(points[stop]));
    }
}

// Kills spread over the time a whole restore takes (start of the process included).
void TestRestoreKill::killedAtRandomMomentsLeavesAWholeBank() {
    qint64 wholeMs = 0;
    {
        BackupFixture fixture;
        const QString source = fixture.makeBackup(QStringLiteral("b"), kBackupGrowth);
        QElapsedTimer clock;
        clock.start();
        Child child(fixture, source, false);
        QVERIFY(child.process().waitForFinished(30000));
        wholeMs = clock.elapsed();
        QCOMPARE(child.process().exitCode(), 0);
        QCOMPARE(bankInPlace(fixture), QStringLiteral("new"));
    }
    QStringList seen;
    for (int eighth = 1; eighth <= 8; ++eighth) {
        const int afterMs = int(wholeMs * eighth / 9);
        BackupFixture fixture;
        const QString source = fixture.makeBackup(QStringLiteral("b"), kBackupGrowth);
        {
            Child child(fixture, source, false);
            QTest::qWait(afterMs);
            child.kill();
        }
        const QString inPlace = bankInPlace(fixture);
        QVERIFY2(inPlace == QLatin1String("old") || inPlace == QLatin1String("new"), qPrintable(inPlace));
        seen << inPlace;
        QVERIFY(restoresAgain(fixture, source));
    }
    qInfo("whole restore %lld ms; bank in place after each kill: %s", wholeMs, qPrintable(seen.join(' ')));
}

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], kChildSwitch) == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        qstrcmp(argv[4], "pause") == 0);
    }
    QCoreApplication app(argc, argv);
    TestRestoreKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_restore_kill.moc"
