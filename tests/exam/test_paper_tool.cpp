/*
 * Runs the orlendo-bank tool's paper command as a child process on a copy of the demo bank. The
 * test checks both the paper it prints and the set-ups it refuses. Each run passes "paper", the
 * bank path and the row's arguments, then collects the exit code, stdout and stderr. A run that
 * succeeds prints six-field rows, then three-field summary lines. A refusal must print its message
 * on stderr with the expected exit code and leave stdout empty.
 */
#include "exam/PaperAssembly.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace orlendo;

namespace {

struct Run {
    // Stays -1 when the process crashes, so a crash never passes for exit code 0, 1 or 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// A summary line of the paper: name, requested, on the paper.
struct SummaryLine {
    QString name;
    int requested = 0;
    int onPaper = 0;
};

} // namespace

// orlendo-bank paper on the demo bank, as a bank author runs it.
class TestPaperTool : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The copy lives in the temporary directory, which is removed along with the test object.
    QString bank() const { return m_dir.filePath(QStringLiteral("demo.db3")); }

    Run run(const QStringList& arguments) const {
        QProcess p;
        p.start(QStringLiteral(ORLENDO_BANK_TOOL), QStringList{QStringLiteral("paper"), bank()} + arguments);
        // Stops the whole test run instead of going on after a tool that hung for a minute.
        if (!p.waitForFinished(60000))
            qFatal("orlendo-bank did not finish");
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFile::copy(QStringLiteral(ORLENDO_DEMO_BANK), bank()));
        // The copy is made owner read/write, since QFile::copy may carry the demo bank's read-only
        // permissions over to it.
        QFile::setPermissions(bank(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Both modes fill the paper: every plain type as many as asked, every
    // case-like type at least one sub-question per material asked; the rows
    // come in lsid order with six fields, the pages numbered 1, 2, ...
    void fillsAPaperInBothModes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("computer-based exam") << QStringList{"--mode", "0"};
        QTest::newRow("simulated test, second exam type")
            << QStringList{"--mode", "1", "--exam-type-index", "1", "--seed", "9"};
    }
    void fillsAPaperInBothModes() {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));

        QList<SummaryLine> summary;
        int pages = 0;
        int lastLsid = 0;
        for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Three fields mark a summary line; anything else must be a six-field row.
            if (fields.size() == 3) {
                summary << SummaryLine{fields[0], fields[1].toInt(), fields[2].toInt()};
                continue;
            }
            QCOMPARE(fields.size(), 6);
            QVERIFY(summary.isEmpty()); // the summary comes after every row
            const int lsid = fields[0].toInt();
            QVERIFY(lsid >= lastLsid);
            lastLsid = lsid;
            const int levelType = fields[2].toInt();
            // Rows of level type 3, 7 or 8 stay out of the page count. Every other row's lsid must
            // be the next page number.
            if (levelType != 3 && levelType != 7 && levelType != 8)
                QCOMPARE(lsid, ++pages);
        }
        QVERIFY(!summary.isEmpty());
        int onPaper = 0;
        for (const SummaryLine& part : summary) {
            // Allows more than requested, as case-like types may take extra sub-questions to cover
            // a material.
            QVERIFY2(part.onPaper >= part.requested, qPrintable(part.name));
            onPaper += part.onPaper;
        }
        QCOMPARE(onPaper, pages);
    }

    void refusesWhatTheSetUpRefuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Argument errors exit with 2. Set-ups the exam itself refuses (the last two rows) exit
        // with 1.
        QTest::newRow("no mode") << QStringList{} << 2 << "--mode is missing";
        QTest::newRow("mode 2") << QStringList{"--mode", "2"} << 2 << "--mode needs 0 or 1";
        QTest::newRow("counts in the computer-based exam")
            << QStringList{"--mode", "0", "--counts", "1"} << 2 << "belong to the simulated test";
        QTest::newRow("exam type out of range")
            << QStringList{"--mode", "1", "--exam-type-index", "99"} << 2 << "--exam-type-index needs 0 to";
        QTest::newRow("too few counts")
            << QStringList{"--mode", "1", "--counts", "1"} << 2 << "counts, one per question type";
        QTest::newRow("negative count")
            << QStringList{"--mode", "1", "--counts", "-1,0,0,0"} << 2 << "--counts needs";
        QTest::newRow("all counts 0") << QStringList{"--mode", "1", "--counts", "0,0,0,0"} << 1
                                      << "题量设置时，要求至少有一个题量设置有效";
        QTest::newRow("no subject") << QStringList{"--mode", "1", "--subjects", "0"} << 1
                                    << "请至少选择一个考试科目";
    }
    void refusesWhatTheSetUpRefuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.exitCode, exitCode);
        // A refused run must not print any part of a paper.
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPaperTool)
#include "test_paper_tool.moc"
