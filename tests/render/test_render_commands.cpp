/*
 * Runs the orlendo-bank tool, whose path comes from the ORLENDO_BANK_TOOL macro, as a child
 * process and checks that its render, count and preview commands print exactly what the in-process
 * functions return for the same bank. initTestCase writes one bank file into a temporary folder
 * and keeps it open as m_db, shared by every test, together with one collection row that stays for
 * the whole run. Faults must end with exit code 2, empty standard output and a message on standard
 * error.
 */
#include "render/PageDocument.h"
#include "render/QuestionPreview.h"
#include "render/RendererChoice.h"
#include "test_render_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Chapter 101 has two questions with codes 1 and 7, chapter 102 has none, and chapter 105 has kind
// 5, which has no renderer.
const char* const kChapters = R"(
  {"id": 101, "title": "单选", "kind": 1, "questions": [
    {"id": 1, "code": 1, "config": 11, "text": "阿司匹林属于？", "options": [
      {"id": 10, "code": "A", "text": "抗生素"}, {"id": 11, "code": "B", "text": "解热镇痛药", "right": true} ]},
    {"id": 2, "code": 7, "config": 11, "text": "青霉素的主要不良反应？", "options": [
      {"id": 20, "code": "A", "text": "过敏反应", "right": true} ]} ]},
  {"id": 102, "title": "空章", "kind": 2},
  {"id": 105, "title": "无题型", "kind": 5}
)";

// Exit code, or -1 when the process did not exit normally.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 60 seconds; a hung tool stops the whole run through qFatal rather than failing one
// test.
Run run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ORLENDO_BANK_TOOL), arguments);
    if (!process.waitForFinished(60000))
        qFatal("orlendo-bank did not finish");
    // A crash gives -1, so it never matches the 0 or 2 the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// The render, count and preview commands of orlendo-bank as their users run them.
class TestRenderCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so the folder exists before its path is taken.
    QString m_bank = m_dir.filePath(QStringLiteral("bank.db3"));
    std::unique_ptr<Database> m_db;

private Q_SLOTS:
    void initTestCase() {
        m_db = createBankFromJson(renderBankJson(kChapters), m_bank);
        // Lists question 2 of chapter 101 in the collection (FUNCTION_TYPE 1); the collection
        // render and count rely on it.
        addListRow(*m_db, 2, 1, 101, 1);
    }

    // Function types 9, 1 and 2: the question bank, the collection holding the row above, and the
    // notes list, which has no rows.
    void renderPrintsTheBodyAsTheRendererBuildsIt_data() {
        QTest::addColumn<QString>("F");
        QTest::newRow("question bank") << "9";
        QTest::newRow("collection, numbered from 1") << "1";
        QTest::newRow("notes, empty") << "2";
    }

    void renderPrintsTheBodyAsTheRendererBuildsIt() {
        QFETCH(QString, F);
        RenderInputs in(*m_db, F);
        // Expected body from the in-process renderer for kind 1 with the same inputs.
        const QString body = renderChapterPage(in.ctx, 1, QStringLiteral("101"));
        // With --body the tool prints the bare body.
        const Run printedBody =
            run({QStringLiteral("render"), m_bank, QStringLiteral("--function"), F, QStringLiteral("--tree"),
                 QStringLiteral("101"), QStringLiteral("--body")});
        QCOMPARE(printedBody.exitCode, 0);
        QCOMPARE(printedBody.out, body.toUtf8());
        // Without --body it wraps the body as a practice page whose resource folder is the tool's
        // own folder with a trailing slash.
        const Run printedDocument = run({QStringLiteral("render"), m_bank, QStringLiteral("--function"), F,
                                         QStringLiteral("--tree"), QStringLiteral("101")});
        QCOMPARE(printedDocument.exitCode, 0);
        const QString toolFolder =
            QFileInfo(QStringLiteral(ORLENDO_BANK_TOOL)).absolutePath() + QLatin1Char('/');
        QCOMPARE(printedDocument.out, pageDocument(body, PageKind::Practice, toolFolder).toUtf8());
    }

    // Kind 5 has no renderer: success with nothing printed.
    void renderWithAKindWithoutRendererPrintsAnEmptyBody() {
        const Run r =
            run({QStringLiteral("render"), m_bank, QStringLiteral("--function"), QStringLiteral("9"),
                 QStringLiteral("--tree"), QStringLiteral("105"), QStringLiteral("--body")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
    }

    void countPrintsWhatTheChapterListShows_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        const auto args = [](const char* F, const char* T) {
            return QStringList{QStringLiteral("--function"), QString::fromLatin1(F), QStringLiteral("--tree"),
                               QString::fromLatin1(T)};
        };
        // The bank count is the highest LEVEL_CODE, 7, not the two questions of chapter 101.
        QTest::newRow("bank: highest LEVEL_CODE") << args("9", "101") << QByteArray("7\n");
        QTest::newRow("bank: chapter without questions") << args("9", "102") << QByteArray("0\n");
        QTest::newRow("bank: kind without stem table") << args("9", "105") << QByteArray("0\n");
        // 1 from the collection row added in initTestCase.
        QTest::newRow("collection") << args("1", "101") << QByteArray("1\n");
        QTest::newRow("wrong answers, none") << args("3", "101") << QByteArray("0\n");
        // A list on a kind without renderer prints -1, and so does giving --kind 7 for chapter
        // 101, which prints 1 without it.
        QTest::newRow("list, kind without renderer") << args("1", "105") << QByteArray("-1\n");
        QTest::newRow("list, kind given")
            << args("1", "101") + QStringList{"--kind", "7"} << QByteArray("-1\n");
    }

    void countPrintsWhatTheChapterListShows() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        const Run r = run(QStringList{QStringLiteral("count"), m_bank} + arguments);
        // Even the -1 answers leave standard error empty.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    void previewPrintsThePreviewBody() {
        const Run r = run({QStringLiteral("preview"), m_bank, QStringLiteral("--id"), QStringLiteral("1"),
                           QStringLiteral("--kind"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 0);
        // Compared with questionPreview called without a window argument.
        QCOMPARE(r.out, questionPreview(*m_db, makeAnswerOptionLists(), 1, QStringLiteral("1")).toUtf8());
        QVERIFY(r.out.contains("阿司匹林属于？"));
    }

    void faultsEndWithAMessageAndExitCode2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QString bank = m_bank;
        const QString missing = m_dir.filePath(QStringLiteral("missing.db3"));
        const QString garbage = m_dir.filePath(QStringLiteral("garbage.db3"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x' that cannot be opened as a bank.
        file.write(QByteArray(8192, 'x'));
        file.close();
        // Tree id 10 is the group holding the chapters in renderBankJson.
        QTest::newRow("group, not a chapter")
            << QStringList{"render", bank, "--function", "9", "--tree", "10"}
            << QByteArray("is not a chapter");
        QTest::newRow("unknown tree id") << QStringList{"count", bank, "--function", "1", "--tree", "999"}
                                         << QByteArray("is not a chapter");
        QTest::newRow("tree id that is no number")
            << QStringList{"render", bank, "--function", "9", "--tree", "1x"}
            << QByteArray("is not a chapter");
        QTest::newRow("missing bank") << QStringList{"render", missing, "--function", "9", "--tree", "101"}
                                      << QByteArray("missing.db3");
        QTest::newRow("not a bank") << QStringList{"count", garbage, "--function", "9", "--tree", "101"}
                                    << QByteArray("garbage.db3");
        // Function code 5 is no list code; the message names the --function option.
        QTest::newRow("unknown list code")
            << QStringList{"render", bank, "--function", "5", "--tree", "101"} << QByteArray("--function");
        QTest::newRow("unknown question")
            << QStringList{"preview", bank, "--id", "99", "--kind", "1"} << QByteArray("no question 99");
    }

    void faultsEndWithAMessageAndExitCode2() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run r = run(arguments);
        // Faults print nothing on standard output; a failed check shows the tool's standard error.
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(message), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestRenderCommands)
#include "test_render_commands.moc"
