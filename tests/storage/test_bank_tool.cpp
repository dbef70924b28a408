/*
 * Runs the orlendo-bank executable as a child process and checks exit codes, messages and the
 * files left behind. initTestCase fills one shared directory with inputs: good, faulty and
 * syntax-error JSON, banks broken in particular ways, a folder, a link and a large empty file. The
 * slots use those files, and some add files of their own. run replaces {dir} in the arguments and
 * gathers both output streams. The rows expect 0 for success, 1 when check or export finds
 * problems and 2 for usage, input and file errors.
 */
#include "storage/Database.h"
#include "storage/authoring/BankImport.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace orlendo;

namespace {

struct Run {
    // Stays -1 when the tool did not exit normally, such as when a signal ended it.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// orlendo-bank as its users run it: exit codes, messages, files left behind.
class TestBankTool : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole test case, so files made by an earlier slot are still there
    // in later ones.
    QTemporaryDir m_dir;

    QString file(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& content) const {
        QFile f(file(name));
        // A fixture that cannot be written stops the whole run, since later slots depend on it.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        f.write(content);
    }

    // With `standardOutputFile` set, standard output goes to that file and `out` comes back empty.
    Run run(QStringList arguments, const QString& standardOutputFile = {}) const {
        for (QString& a : arguments)
            a.replace(QStringLiteral("{dir}"), m_dir.path());
        QProcess p;
        if (!standardOutputFile.isEmpty())
            p.setStandardOutputFile(standardOutputFile);
        p.start(QStringLiteral(ORLENDO_BANK_TOOL), arguments);
        if (!p.waitForFinished(60000))
            qFatal("orlendo-bank did not finish");
        // A crash gives -1, so a tool killed by a signal can never match an expected exit code.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QByteArray fixture = test::readFile(QStringLiteral(ORLENDO_BANK_FIXTURE));
        write(QStringLiteral("good.json"), fixture);
        write(QStringLiteral("faulty.json"),
              R"({"format": "orlendo-bank", "version": 1, "tree": [ {"id": 1, "kind": 1, "questions": [
                  {"options": [ {"code": 1} ] } ] } ] })");
        write(QStringLiteral("syntax.json"), "{\"format\": \"orlendo-bank\",\n \"version\": 1,,\n}");
        // 8192 bytes that are not a database, for the "not a bank" rows.
        write(QStringLiteral("garbage.db3"), QByteArray(8192, 'x'));
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("good.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("orphans.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        // Deleting stem 1 leaves its options without a stem: check reports a problem and export
        // finds rows without a place.
        Database::open(file(QStringLiteral("orphans.db3")))
            ->exec(QStringLiteral("delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=1"));
        // The <b> stem is allowed; the second one carries an event attribute.
        write(QStringLiteral("script.json"),
              R"({"format": "orlendo-bank", "version": 1, "tree": [ {"id": 1, "kind": 1, "questions": [
                  {"text": "<b>ok</b>"}, {"text": "见图<img src=x onerror=alert(1)>"} ] } ] })");
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("damaged.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        {
            QFile damaged(file(QStringLiteral("damaged.db3")));
            QVERIFY(damaged.open(QIODevice::ReadWrite));
            // The 600 bytes start 300 bytes into the last 4096-byte page, so the file still opens
            // but a page is corrupt.
            QVERIFY(damaged.seek(damaged.size() - 4096 + 300));
            damaged.write(QByteArray(600, '\x33'));
        }
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        // A symbolic link to good.db3, which create --force must refuse.
        QVERIFY(QFile::link(file(QStringLiteral("good.db3")), file(QStringLiteral("link.db3"))));
        // Larger than any bank file that is read, without taking the room on disk.
        QFile huge(file(QStringLiteral("huge.json")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte past 1024 MiB; the message reports 1024 MB, rounded down, yet the file is still
        // refused as over the limit.
        QVERIFY(huge.resize(qint64(1024) * 1024 * 1024 + 1));
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("warned.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        // Giving every stem the same explanation makes check warn without finding a problem.
        Database::open(file(QStringLiteral("warned.db3")))
            ->exec(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set EXPLAIN_VALUE='略'"));
    }

    // Rows that create files (created.db3, synth.db3) leave them in the shared directory.
    void exitCodesAndMessages_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // expected in standard output or standard error

        QTest::newRow("tool help") << QStringList{"--help"} << 0 << "synth";
        QTest::newRow("help of a command") << QStringList{"create", "--help"} << 0
                                           << "Usage: orlendo-bank create BANK --from FILE.json [--force]";
        QTest::newRow("help command")
            << QStringList{"help", "check"} << 0 << "Usage: orlendo-bank check BANK";
        QTest::newRow("no command") << QStringList{} << 2 << "a command is missing";
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << 2 << "unknown command \"frobnicate\"";
        QTest::newRow("unknown option") << QStringList{"check", "{dir}/good.db3", "--fast"} << 2
                                        << "orlendo-bank check: unknown option --fast";
        QTest::newRow("--from missing") << QStringList{"create", "{dir}/new.db3"} << 2 << "--from is missing";
        QTest::newRow("create") << QStringList{"create", "{dir}/created.db3", "--from", "{dir}/good.json"}
                                << 0 << "created {dir}/created.db3: 7 chapters, 15 question rows, 9 options";
        QTest::newRow("create over an existing bank")
            << QStringList{"create", "{dir}/good.db3", "--from={dir}/good.json"} << 2
            << "{dir}/good.db3: the file exists (use --force to replace it)";
        QTest::newRow("faulty JSON")
            << QStringList{"create", "{dir}/faulty.db3", "--from", "{dir}/faulty.json"} << 2
            << "{dir}/faulty.json:2:42: $.tree[0].questions[0].options[0].code: expected a "
               "text, found the number 1";
        QTest::newRow("JSON syntax") << QStringList{"create", "{dir}/syntax.db3", "--from",
                                                    "{dir}/syntax.json"}
                                     << 2
                                     << "{dir}/syntax.json:2:15: expected a key in double quotes, found ','";
        QTest::newRow("unreadable JSON") << QStringList{"create", "{dir}/x.db3", "--from", "{dir}/none.json"}
                                         << 2 << "cannot read {dir}/none.json";
        QTest::newRow("clean bank") << QStringList{"check", "{dir}/good.db3"} << 0
                                    << "{dir}/good.db3: no problems";
        QTest::newRow("warnings alone pass") << QStringList{"check", "{dir}/warned.db3"} << 0
                                             << "warning: ICOM_RADIO_LEVEL_TABLE: chapter 101";
        // With --strict, warnings alone give exit code 1, though the summary still says "no
        // problems".
        QTest::newRow("warnings fail with --strict")
            << QStringList{"check", "{dir}/warned.db3", "--strict"} << 1 << "{dir}/warned.db3: no problems, ";
        QTest::newRow("bank with problems")
            << QStringList{"check", "{dir}/orphans.db3"} << 1
            << "problem: ICOM_RADIO_QUESTION_TABLE: options of the stem (LEVEL_ID) 1";
        QTest::newRow("not a bank") << QStringList{"check", "{dir}/garbage.db3"} << 1
                                    << "problem: cannot open the bank: {dir}/garbage.db3";
        // A missing file gives 2, while a file that is not a bank gives check exit code 1.
        QTest::newRow("check a missing file")
            << QStringList{"check", "{dir}/none.db3"} << 2 << "does not exist";
        QTest::newRow("export") << QStringList{"export", "{dir}/good.db3"} << 0
                                << "\"format\": \"orlendo-bank\"";
        QTest::newRow("export with rows without place")
            << QStringList{"export", "{dir}/orphans.db3"} << 1
            << "ICOM_RADIO_QUESTION_TABLE: 4 rows without a place in the document (QUESTION_ID 1, 2, 3, 4)";
        // Export of a file that is not a bank gives 2, not check's 1.
        QTest::newRow("export of no bank")
            << QStringList{"export", "{dir}/garbage.db3"} << 2 << "{dir}/garbage.db3";
        QTest::newRow("synth") << QStringList{"synth", "{dir}/synth.db3", "--questions", "40", "--seed", "5"}
                               << 0 << "created {dir}/synth.db3";
        QTest::newRow("synth without questions")
            << QStringList{"synth", "{dir}/s0.db3", "--questions", "0"} << 2
            << "--questions needs a whole number of at least 1, not \"0\"";
        QTest::newRow("stem with an event attribute")
            << QStringList{"create", "{dir}/script.db3", "--from", "{dir}/script.json"} << 2
            << "{dir}/script.json:2:51: $.tree[0].questions[1].text: holds script (the event attribute "
               "onerror)";
        QTest::newRow("damaged bank")
            << QStringList{"check", "{dir}/damaged.db3"} << 1 << "problem: the file is damaged: ";
        QTest::newRow("force over a folder")
            << QStringList{"create", "{dir}/folder", "--from", "{dir}/good.json", "--force"} << 2
            << "{dir}/folder: is a folder";
        QTest::newRow("force over a link")
            << QStringList{"create", "{dir}/link.db3", "--from", "{dir}/good.json", "--force"} << 2
            << "{dir}/link.db3: is a link";
        // A device is refused even with --force.
        QTest::newRow("force over a device")
            << QStringList{"synth", "/dev/null", "--questions", "5", "--force"} << 2
            << "/dev/null: is not a regular file";
        QTest::newRow("discard without force")
            << QStringList{"create", "{dir}/x.db3", "--from", "{dir}/good.json", "--discard-user-records"}
            << 2 << "--discard-user-records goes with --force";
        QTest::newRow("input too large")
            << QStringList{"create", "{dir}/x.db3", "--from", "{dir}/huge.json"} << 2
            << "{dir}/huge.json is 1024 MB; bank files of at most 1024 MB are read";
        QTest::newRow("synth above the limit")
            << QStringList{"synth", "{dir}/s2.db3", "--questions", "1000001"} << 2
            << "--questions takes at most 1000000, not 1000001";
        QTest::newRow("synth, bad seed")
            << QStringList{"synth", "{dir}/s1.db3", "--questions", "5", "--seed", "-1"} << 2
            << "--seed needs a whole number";
    }
    // The expected text has {dir} replaced too and is searched for in standard output and standard
    // error together; on failure, the first 3000 characters are shown.
    void exitCodesAndMessages() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const Run r = run(arguments);
        const QString all = QString::fromUtf8(r.out + r.err);
        output.replace(QStringLiteral("{dir}"), m_dir.path());
        QVERIFY2(all.contains(output), qPrintable(all.left(3000)));
        QCOMPARE(r.exitCode, exitCode);
    }

    // The stem text must appear as raw UTF-8 in the output, not escaped, and creating a bank from
    // that output must give the same rows as good.db3.
    void exportIsUtf8JsonThatCreatesTheSameBank() {
        const Run exported = run({QStringLiteral("export"), file(QStringLiteral("good.db3"))});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.out.contains("阿司匹林属于哪类药物？"));
        write(QStringLiteral("exported.json"), exported.out);
        const Run created = run({QStringLiteral("create"), file(QStringLiteral("again.db3")),
                                 QStringLiteral("--from"), file(QStringLiteral("exported.json"))});
        QCOMPARE(created.exitCode, 0);
        QCOMPARE(test::bankRows(*Database::open(file(QStringLiteral("again.db3")))),
                 test::bankRows(*Database::open(file(QStringLiteral("good.db3")))));
    }

    // Three failing runs: an existing file without --force, faulty JSON with --force, and synth
    // without --force. None may change keep.db3 or add a file.
    void failedCreateLeavesFilesAsTheyWere() {
        write(QStringLiteral("keep.db3"), "the user's bank");
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

        QCOMPARE(run({"create", file("keep.db3"), "--from", file("good.json")}).exitCode, 2);
        QCOMPARE(run({"create", file("keep.db3"), "--from", file("faulty.json"), "--force"}).exitCode, 2);
        QCOMPARE(run({"synth", file("keep.db3"), "--questions", "5"}).exitCode, 2);
        QCOMPARE(test::readFile(file(QStringLiteral("keep.db3"))), QByteArray("the user's bank"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

        // A successful replace keeps the same file name and leaves no temporary, so the listing is
        // still the same.
        QCOMPARE(run({"create", file("keep.db3"), "--from", file("good.json"), "--force"}).exitCode, 0);
        QCOMPARE(run({"check", file("keep.db3")}).exitCode, 0);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    void userRecordsAreOnlyReplacedWhenToldSo_data() {
        QTest::addColumn<QStringList>("command"); // followed by BANK and the options below
        QTest::newRow("create") << QStringList{"create", "{bank}", "--from", "{dir}/good.json"};
        QTest::newRow("synth") << QStringList{"synth", "{bank}", "--questions", "5"};
    }
    // QFile::copy does not overwrite, so the bank from an earlier row is removed first; one
    // tbl_collect row then counts as the user's own record.
    void userRecordsAreOnlyReplacedWhenToldSo() {
        QFETCH(QStringList, command);
        const QString bank = file(QStringLiteral("collected.db3"));
        QFile::remove(bank);
        QVERIFY(QFile::copy(file(QStringLiteral("good.db3")), bank));
        Database::open(bank)->exec(QStringLiteral(
            "insert into tbl_collect (LEVEL_ID, LEVEL_TYPE, TREE_ID, FUNCTION_TYPE) values (1, 1, 101, 1)"));
        const QByteArray before = test::readFile(bank);
        command.replaceInStrings(QStringLiteral("{bank}"), bank);

        // --force alone must be refused with exit code 2, leave the file byte for byte as it was
        // and name --discard-user-records.
        const Run refused = run(command + QStringList{"--force"});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("the bank holds the user's own records (1 row of tbl_collect"),
                 refused.err);
        QVERIFY(refused.err.contains("--discard-user-records"));
        QCOMPARE(test::readFile(bank), before);

        const Run replaced = run(command + QStringList{"--force", "--discard-user-records"});
        QCOMPARE(replaced.exitCode, 0);
        QCOMPARE(Database::open(bank)->scalarInt(QStringLiteral("select count(*) from tbl_collect")), 0);
    }

    // Standard output that cannot take the output: a message and exit code 2, never 0.
    void failedWriteToStandardOutputFails_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("export") << QStringList{"export", "{dir}/good.db3"};
        QTest::newRow("check") << QStringList{"check", "{dir}/good.db3"};
        QTest::newRow("render") << QStringList{"render", "{dir}/good.db3", "--function",
                                               "9",      "--tree",         "101"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    // Every write to /dev/full fails with "No space left on device", which the tool must report
    // with exit code 2.
    void failedWriteToStandardOutputFails() {
        QFETCH(QStringList, arguments);
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        const Run r = run(arguments, QStringLiteral("/dev/full"));
        QVERIFY2(r.err.contains("cannot write to standard output: No space left on device"), r.err);
        QCOMPARE(r.exitCode, 2);
    }

    // A file system that fills up in the middle of the document: the write falls short.
    void exportToAFullFileSystemFails() {
#ifdef Q_OS_LINUX
        // Mounting needs privileges, so the test is skipped without them; the scope guard unmounts
        // however the slot ends.
        QTemporaryDir mountPoint;
        if (::mount("orlendo-test", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0,
                    "size=4k") != 0)
            QSKIP("cannot mount a small file system here (needs privileges)");
        const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(mountPoint.path()).constData()); });
        const QString out = mountPoint.filePath(QStringLiteral("bank.json"));
        const Run r = run({"export", file("good.db3")}, out);
        QVERIFY2(r.err.contains("cannot write to standard output: No space left on device"), r.err);
        QCOMPARE(r.exitCode, 2);
        // The full export is run again to show the document is larger than the 4 KiB file system,
        // so the short file proves the write was cut off.
        const QByteArray whole = run({"export", file("good.db3")}).out;
        QVERIFY(whole.size() > 4096); // the document did not fit
        QVERIFY(QFileInfo(out).size() < whole.size());
#else
        QSKIP("mounts a Linux tmpfs");
#endif
    }

    void interruptedBuildLeavesNoTemporaryFile_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("terminated") << int(SIGTERM);
    }
    // A synth of 400000 questions runs long enough to be interrupted while it writes rows into its
    // temporary file.
    void interruptedBuildLeavesNoTemporaryFile() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        QProcess p;
        p.start(QStringLiteral(ORLENDO_BANK_TOOL),
                {"synth", dir.filePath(QStringLiteral("big.db3")), "--questions", "400000"});
        QVERIFY(p.waitForStarted());
        QDeadlineTimer deadline(30000);
        // The loop polls until a file appears, the 30 seconds run out or the tool exits, whichever
        // comes first.
        while (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty() && !deadline.hasExpired() &&
               p.state() == QProcess::Running)
            QThread::msleep(10);
        QVERIFY2(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).size() == 1,
                 "the temporary file did not appear");
        QThread::msleep(200); // rows are being written
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished(30000));
        // CrashExit shows the tool still ends by the signal, while the empty directory shows that
        // neither the temporary file nor a bank was left.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit); // ended by the signal, as without the cleanup
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBankTool)
#include "test_bank_tool.moc"
