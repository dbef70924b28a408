#include "storage/Database.h"
#include "storage/authoring/BankImport.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace orlendo;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// orlendo-bank as its users run it: exit codes, messages, files left behind.
class TestBankTool : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& content) const {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        f.write(content);
    }

    Run run(QStringList arguments) const {
        for (QString& a : arguments)
            a.replace(QStringLiteral("{dir}"), m_dir.path());
        QProcess p;
        p.start(QStringLiteral(ORLENDO_BANK_TOOL), arguments);
        if (!p.waitForFinished(60000))
            qFatal("orlendo-bank did not finish");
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
        write(QStringLiteral("garbage.db3"), QByteArray(8192, 'x'));
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("good.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        QVERIFY(authoring::importBankJson(fixture, file(QStringLiteral("orphans.db3")),
                                          authoring::ExistingFile::Keep)
                    .empty());
        Database::open(file(QStringLiteral("orphans.db3")))
            ->exec(QStringLiteral("delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=1"));
    }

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
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command \"frobnicate\"";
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
        QTest::newRow("bank with problems")
            << QStringList{"check", "{dir}/orphans.db3"} << 1
            << "problem: ICOM_RADIO_QUESTION_TABLE: options of the stem (LEVEL_ID) 1";
        QTest::newRow("not a bank") << QStringList{"check", "{dir}/garbage.db3"} << 1
                                    << "problem: cannot open the bank: {dir}/garbage.db3";
        QTest::newRow("check a missing file")
            << QStringList{"check", "{dir}/none.db3"} << 2 << "does not exist";
        QTest::newRow("export") << QStringList{"export", "{dir}/good.db3"} << 0
                                << "\"format\": \"orlendo-bank\"";
        QTest::newRow("export with rows without place")
            << QStringList{"export", "{dir}/orphans.db3"} << 1
            << "ICOM_RADIO_QUESTION_TABLE: 4 rows without a place in the document (QUESTION_ID 1, 2, 3, 4)";
        QTest::newRow("export of no bank")
            << QStringList{"export", "{dir}/garbage.db3"} << 2 << "{dir}/garbage.db3";
        QTest::newRow("synth") << QStringList{"synth", "{dir}/synth.db3", "--questions", "40", "--seed", "5"}
                               << 0 << "created {dir}/synth.db3";
        QTest::newRow("synth without questions")
            << QStringList{"synth", "{dir}/s0.db3", "--questions", "0"} << 2
            << "--questions needs a whole number of at least 1, not \"0\"";
        QTest::newRow("synth, bad seed")
            << QStringList{"synth", "{dir}/s1.db3", "--questions", "5", "--seed", "-1"} << 2
            << "--seed needs a whole number";
    }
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

    void failedCreateLeavesFilesAsTheyWere() {
        write(QStringLiteral("keep.db3"), "the user's bank");
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

        QCOMPARE(run({"create", file("keep.db3"), "--from", file("good.json")}).exitCode, 2);
        QCOMPARE(run({"create", file("keep.db3"), "--from", file("faulty.json"), "--force"}).exitCode, 2);
        QCOMPARE(run({"synth", file("keep.db3"), "--questions", "5"}).exitCode, 2);
        QCOMPARE(test::readFile(file(QStringLiteral("keep.db3"))), QByteArray("the user's bank"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);

        QCOMPARE(run({"create", file("keep.db3"), "--from", file("good.json"), "--force"}).exitCode, 0);
        QCOMPARE(run({"check", file("keep.db3")}).exitCode, 0);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
};

QTEST_GUILESS_MAIN(TestBankTool)
#include "test_bank_tool.moc"
