/*
 * Drives the real exam window on a scratch paper: each test copies the demo program folder to a
 * temporary place, opens its database, writes a paper with ScratchPaper and starts
 * TFrm_PeopleMachineMain on it. Answers are given by scripts run in the web page, by key presses
 * and by button clicks, and checked in ICOM_Person_Machine, on the side buttons and in the page.
 * Message dialogs are recorded rather than shown, and a timer reads and closes any score report,
 * so hand-in never blocks the test.
 */
#include "exam/AnswerStatusPanel.h"
#include "exam/ExamPaper.h"
#include "exam/TFrm_Knowledge.h"
#include "exam/TFrm_PeopleMachineMain.h"
#include "render/HtmlView.h"
#include "storage/DataModule.h"
#include "support/ScratchPaper.h"
#include "support/TestSupport.h"
#include "test_mainwindow_fixture.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace orlendo;
using test::ScratchPaper;

namespace {

// The longest any single wait for the page or the window may take, in milliseconds.
constexpr int kWaitMs = 20000;

struct ReportRow {
    QStringList cells;
};

} // namespace

class TestExamWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sitAShortPaper();
    void quickAnswersWhilePaging();
    void clockHandsInAtZeroAndStops();
    void clockStopsAtHandIn();
    void oneExamWindowAtATime();
    void closingKeepsTheLastAnswer();

private:
    QVector<TProblemTypeAndCountInfo> writePaper(const QVector<ScratchPaper::Part>& parts);
    TFrm_PeopleMachineMain* open(const QVector<TProblemTypeAndCountInfo>& parts, int mode = cstPeopleMac);
    void waitIdle();
    void clickOption(int page, QChar letter);
    QVariant evalInPage(const QString& script);
    int ifTrue(int page);
    QColor buttonColour(int page);
    // Hands in and, once the report shows, reads its rows and leaves it by its button.
    QList<QStringList> handIn();

    // Any score report that shows is read and left by its button, whoever opened it.
    QTimer m_reportCloser;
    // Rows of the last report the timer read.
    QList<QStringList> m_reportRows;
    // How many reports the timer has read; a second one would mean a second hand-in.
    int m_reportsShown = 0;
    // File name for a screenshot of the next report; empty means none is taken.
    QString m_reportShotName;
    test::TempProgramFolder* m_folder = nullptr;
    std::unique_ptr<TDm_Sqlite> m_dm;
    // A QPointer, so it turns null when the window is deleted after closing.
    QPointer<TFrm_PeopleMachineMain> m_window;
};

void TestExamWindow::init() {
    test::useChineseFonts();
    m_folder = new test::TempProgramFolder;
    m_folder->installDemo();
    // The page images are linked, not copied, from the program folder; the test stops here if the
    // link cannot be made.
    QVERIFY(QFile::link(QStringLiteral(ORLENDO_PROGRAM_DIR "/Images"),
                        m_folder->path() + QStringLiteral("Images")));
    // Errors from the data module are dropped; tests check the tables instead.
    m_dm = std::make_unique<TDm_Sqlite>(m_folder->path(), [](const QString&) {});
    m_dm->open();
    // Both paper tables are emptied so each test sees only the paper it writes.
    m_dm->db().exec(QStringLiteral("delete from ICOM_Person_Machine"));
    m_dm->db().exec(QStringLiteral("delete from ICOM_Person_Machine_Answer"));
    MessageDialogHooks::reset();
    // Dialogs record their text instead of showing, so tests read recordedTexts() rather than wait
    // on a modal box.
    MessageDialogHooks::setRecordOnly(true);
    // The clock tests set their own tick before opening the window.
    TFrm_PeopleMachineMain::setClockTickMs(0);
    m_reportRows.clear();
    m_reportsShown = 0;
    m_reportShotName.clear();
    m_reportCloser.setInterval(20);
    // init runs before every test, so the old lambda is removed first; otherwise each report would
    // be handled once per earlier test.
    m_reportCloser.disconnect();
    connect(&m_reportCloser, &QTimer::timeout, this, [this] {
        // The report is modal, so it shows up as the active modal widget; anything else is
        // ignored.
        auto* report = qobject_cast<TFrm_Knowledge*>(QApplication::activeModalWidget());
        if (report == nullptr || !report->isVisible())
            return;
        ++m_reportsShown;
        if (m_reportShotName.size())
            test::saveScreenshot(report, m_reportShotName);
        // Cleared per report, so m_reportRows holds the last report read.
        m_reportRows.clear();
        for (int r = 0; r < report->grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < report->grid->columnCount(); ++c)
                cells << report->grid->item(r, c)->text();
            m_reportRows << cells;
        }
        // Clicking the report's button closes it and lets the modal wait that opened it return.
        QTest::mouseClick(report->SpeedButton1, Qt::LeftButton);
    });
    m_reportCloser.start();
}

void TestExamWindow::cleanup() {
    m_reportCloser.stop();
    // The window may already be gone after close(); the QPointer is then null.
    if (m_window)
        delete m_window.data();
    // The database is closed before its folder is deleted.
    m_dm.reset();
    delete m_folder;
    m_folder = nullptr;
    MessageDialogHooks::reset();
}

QVector<TProblemTypeAndCountInfo> TestExamWindow::writePaper(const QVector<ScratchPaper::Part>& parts) {
    ScratchPaper paper(m_dm->db());
    return paper.write(parts);
}

TFrm_PeopleMachineMain* TestExamWindow::open(const QVector<TProblemTypeAndCountInfo>& parts, int mode) {
    // The callback returns the parts already written, so no paper is drawn; oneExamWindowAtATime
    // shows it is not called while a window is open.
    m_window = TFrm_PeopleMachineMain::startExam(*m_dm, mode, [parts] { return std::optional(parts); });
    // The keys are the window's shortcuts: they need it active.
    m_window->activateWindow();
    // Only warnings here, so the test's own checks report what went wrong.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("the exam window did not become active");
    if (!QTest::qWaitFor([this] { return m_window && m_window->isIdle(); }, kWaitMs))
        qWarning("the exam window did not show its first page");
    return m_window;
}

void TestExamWindow::waitIdle() {
    QVERIFY(QTest::qWaitFor([this] { return m_window && m_window->isIdle(); }, kWaitMs));
}

// As a user's click on the option: nothing waits for the page.
void TestExamWindow::clickOption(int page, QChar letter) {
    m_window->wb1->runPageScript(
        QStringLiteral("document.querySelector('input[name=\"answer_%1\"][value=\"%2\"]').click();")
            .arg(page)
            .arg(letter));
}

QVariant TestExamWindow::evalInPage(const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    // The result goes to shared storage, so a callback arriving after the timeout still writes to
    // live memory; on timeout an invalid QVariant is returned.
    m_window->wb1->runPageScript(script, m_window, [result](const ScriptResult& r) { *result = r.value; });
    if (!QTest::qWaitFor([result] { return result->has_value(); }, kWaitMs))
        return {};
    return **result;
}

int TestExamWindow::ifTrue(int page) {
    // Material rows (3, 7, 8) share LSIDs with pages and are left out; -1 means no such page.
    return int(
        m_dm->db()
            .scalarInt(
                QStringLiteral("select IF_TRUE from ICOM_Person_Machine where LSID=? and LEVEL_TYPE not in "
                               "(3,7,8)"),
                {page})
            .value_or(-1));
}

QColor TestExamWindow::buttonColour(int page) {
    StatusButton* button = m_window->ScrollBox1->button(page);
    // An invalid QColor when the page has no button.
    return button ? button->colour() : QColor();
}

QList<QStringList> TestExamWindow::handIn() {
    QTest::mouseClick(m_window->btn5, Qt::LeftButton);
    // m_reportCloser reads the report while the hand-in runs, so the rows returned are the ones it
    // captured.
    if (!QTest::qWaitFor([this] { return m_window->handedIn() && m_window->isIdle(); }, kWaitMs))
        qWarning("the hand-in did not complete");
    return m_reportRows;
}

// Three single choices (right B) and two multiple choices (right AC), computer-based: answers by
// click and by key, paging by next/previous and the side buttons under the part-order rule, hand-in,
// the report, and the marked paper afterwards.
void TestExamWindow::sitAShortPaper() {
    // Both parts score 20; the right answers are B for the singles and AC for the multiple
    // choices.
    const auto parts =
        writePaper({{1, 3, QStringLiteral("20"), QStringLiteral("单选题"), 2, QStringLiteral("B")},
                    {2, 2, QStringLiteral("20"), QStringLiteral("多选题"), 2, QStringLiteral("AC")}});
    QVERIFY(open(parts));
    // The whole screen, whether or not a window manager maximises frameless windows.
    QCOMPARE(m_window->geometry(), m_window->screen()->geometry());
    QCOMPARE(m_window->ScrollBox1->buttonCount(), 5);
    QCOMPARE(m_window->ScrollBox1->button(4)->text(), QStringLiteral("4"));
    // Clicks sent by the test reach hidden buttons too: the candidate must see them.
    QVERIFY(m_window->ScrollBox1->button(4)->isVisible());
    QCOMPARE(m_window->currentPage(), 1);
    QCOMPARE(m_window->Lbl_Total->text(), QStringLiteral("/5"));
    QCOMPARE(m_window->Label9->text(), QStringLiteral("150"));
    QVERIFY(!m_window->btn_Prev->isEnabled());
    // The current page's button is red; the others show the button face.
    QCOMPARE(buttonColour(1), kCurrentRed);
    QCOMPARE(buttonColour(2), buttonFaceColour());

    // A single choice answered right by a click in the page.
    clickOption(1, 'B');
    QVERIFY(QTest::qWaitFor([this] { return ifTrue(1) == answer_state::Right; }, kWaitMs));
    waitIdle();
    QCOMPARE(m_window->Lbl_Curr_Total->text(), QStringLiteral("1"));
    QCOMPARE(buttonColour(1), kAnsweredGreen);

    // Next, then previous: the answer is pre-selected again.
    QTest::mouseClick(m_window->btn_Next, Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 2);
    QVERIFY(m_window->btn_Prev->isEnabled());
    QTest::mouseClick(m_window->btn_Prev, Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 1);
    QCOMPARE(evalInPage(QStringLiteral("document.querySelector('input[value=\"B\"]').checked")).toBool(),
             true);

    // The side button of part 2 is refused while part 1 has unanswered questions.
    QTest::mouseClick(m_window->ScrollBox1->button(3), Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 3);
    clickOption(3, 'A');
    waitIdle();
    // Page 3 is answered now (wrongly), yet the jump to page 4 is still refused because page 2 is
    // open.
    QTest::mouseClick(m_window->ScrollBox1->button(4), Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 3);
    QCOMPARE(MessageDialogHooks::recordedTexts().last(),
             QStringLiteral("请答完您所答的题型，才允许答下一个题型"));

    // Page 2 answered by key; then part 2 opens.
    QTest::mouseClick(m_window->ScrollBox1->button(2), Qt::LeftButton);
    waitIdle();
    // The key answers the page shown, page 2; with pages 1-3 answered, button 4 is allowed.
    QTest::keyClick(m_window, Qt::Key_B);
    QVERIFY(QTest::qWaitFor([this] { return ifTrue(2) == answer_state::Right; }, kWaitMs));
    QTest::mouseClick(m_window->ScrollBox1->button(4), Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 4);

    // A multiple choice answered wrong (AB against AC); back into part 1 is refused.
    clickOption(4, 'A');
    clickOption(4, 'B');
    QVERIFY(QTest::qWaitFor([this] { return ifTrue(4) == answer_state::Wrong; }, kWaitMs));
    // The Left key acts as previous and meets the same rule.
    QTest::keyClick(m_window, Qt::Key_Left);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 4);
    test::saveScreenshot(m_window, QStringLiteral("exam.png"));
    QTest::keyClick(m_window, Qt::Key_Right);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 5);
    // Page 5 is the last, so next is disabled.
    QVERIFY(!m_window->btn_Next->isEnabled());
    QTest::mouseClick(m_window->ScrollBox1->button(4), Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 4);

    m_reportShotName = QStringLiteral("exam-report.png");
    const QList<QStringList> report = handIn();
    // 2 of 3 singles right: 20 × 2/3 = 13.333…, listed as 13.34 and 67%; no multiple choice is
    // right.
    const QList<QStringList> expected{{QStringLiteral("单选题"), QStringLiteral("3"), QStringLiteral("2"),
                                       QStringLiteral("20"), QStringLiteral("13.34"), QStringLiteral("67%")},
                                      {QStringLiteral("多选题"), QStringLiteral("2"), QStringLiteral("0"),
                                       QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0%")}};
    QCOMPARE(report, expected);
    // The clock timer stops at hand-in.
    QVERIFY(!m_window->tmr1->isActive());
    QCOMPARE(m_window->ScrollBox1->Lbl_right->text(), QStringLiteral("正确"));
    QCOMPARE(m_window->ScrollBox1->Lbl_Error->text(), QStringLiteral("错误"));
    // After hand-in: page 1, right, is green; pages 3 and 4, answered wrong, are red; unanswered
    // page 5 keeps the face colour.
    QCOMPARE(buttonColour(1), kAnsweredGreen);
    QCOMPARE(buttonColour(3), kCurrentRed);
    QCOMPARE(buttonColour(5), buttonFaceColour());
    QCOMPARE(buttonColour(4), kCurrentRed);

    // Every page shows its right answer now, and clicks in it change nothing.
    QCOMPARE(
        evalInPage(QStringLiteral("document.getElementById('answer_result_4').style.display")).toString(),
        QString());
    QVERIFY(evalInPage(QStringLiteral("document.getElementById('answer_result_4').textContent"))
                .toString()
                .contains(QStringLiteral("正确答案：AC")));
    // A click after hand-in must not reach the database: page 4 stays Wrong.
    clickOption(4, 'C');
    QTest::mouseClick(m_window->ScrollBox1->button(3), Qt::LeftButton);
    waitIdle();
    QCOMPARE(m_window->currentPage(), 3);
    QCOMPARE(ifTrue(4), answer_state::Wrong);
    test::saveScreenshot(m_window, QStringLiteral("exam-handed-in.png"));
    QVERIFY(evalInPage(QStringLiteral("document.getElementById('answer_result_3').textContent"))
                .toString()
                .contains(QStringLiteral("正确答案：B")));
    QCOMPARE(evalInPage(QStringLiteral("document.querySelector('input[value=\"A\"]').checked")).toBool(),
             true);
    // Two rows of FUNCTION_TYPE 3, as many as the wrongly answered pages 3 and 4.
    QCOMPARE(m_dm->db()
                 .scalarInt(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=3"))
                 .value_or(0),
             qint64(2));

    // A second hand-in is refused with a message.
    QTest::mouseClick(m_window->btn5, Qt::LeftButton);
    QCOMPARE(MessageDialogHooks::recordedTexts().last(), QStringLiteral("已交卷，不允许重复交卷！"));
}

// Click an option and next at once, a dozen times: every answer is stored.
void TestExamWindow::quickAnswersWhilePaging() {
    const auto parts = writePaper({{1, 13}, {2, 2}});
    QVERIFY(open(parts));
    // Each click is followed by next without waiting for the answer to be saved; only the page
    // change is awaited.
    for (int page = 1; page <= 12; ++page) {
        clickOption(page, page % 2 ? 'B' : 'C');
        QTest::mouseClick(m_window->btn_Next, Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([this, page] { return m_window->currentPage() == page + 1; }, kWaitMs),
                 qPrintable(QStringLiteral("page %1").arg(page)));
    }
    waitIdle();
    Query rows = m_dm->db().query(QStringLiteral(
        "select LSID, IF_TRUE, USER_ANSWER from ICOM_Person_Machine where LSID<=12 order by LSID"));
    int seen = 0;
    while (rows.next()) {
        const int page = int(rows.value(0).toInt());
        // Odd pages got B, which is right, even pages C, which is wrong; each answer must be
        // stored on its own page.
        QCOMPARE(rows.value(1).toInt(), page % 2 ? answer_state::Right : answer_state::Wrong);
        QCOMPARE(rows.value(2).toText(), page % 2 ? QStringLiteral("B") : QStringLiteral("C"));
        ++seen;
    }
    QCOMPARE(seen, 12);
    QCOMPARE(m_window->Lbl_Curr_Total->text(), QStringLiteral("12"));
}

// With a short minute: at 0 the paper is handed in by itself, the report shows, the clock stops.
void TestExamWindow::clockHandsInAtZeroAndStops() {
    // A 5 ms tick runs the exam time out well within the wait.
    TFrm_PeopleMachineMain::setClockTickMs(5);
    const auto parts = writePaper({{1, 2}});
    QVERIFY(open(parts));
    QVERIFY(QTest::qWaitFor([this] { return m_window->handedIn(); }, kWaitMs));
    QCOMPARE(m_reportsShown, 1);
    QCOMPARE(m_window->Label9->text(), QStringLiteral("0"));
    QVERIFY(!m_window->tmr1->isActive());
    QCOMPARE(m_window->ScrollBox1->Lbl_right->text(), QStringLiteral("正确"));
    // A short wait gives a late second hand-in time to show its refusal.
    QTest::qWait(100);
    QVERIFY(!MessageDialogHooks::recordedTexts().contains(QStringLiteral("已交卷，不允许重复交卷！")));
}

// Handed in with time left: the clock does not come back later with a second hand-in.
void TestExamWindow::clockStopsAtHandIn() {
    // With a 100 ms tick, the 1200 ms wait below spans twelve ticks, which would change the label
    // if the clock still ran.
    TFrm_PeopleMachineMain::setClockTickMs(100);
    const auto parts = writePaper({{1, 2}});
    QVERIFY(open(parts));
    handIn();
    QVERIFY(m_window->handedIn());
    const QString left = m_window->Label9->text();
    QVERIFY(left.toInt() > 0);
    QTest::qWait(1200);
    QCOMPARE(m_window->Label9->text(), left);
    QCOMPARE(m_reportsShown, 1);
    QVERIFY(!MessageDialogHooks::recordedTexts().contains(QStringLiteral("已交卷，不允许重复交卷！")));
}

// Starting a second exam brings the open window to the front; its paper is not drawn again.
void TestExamWindow::oneExamWindowAtATime() {
    const auto parts = writePaper({{1, 3}});
    QVERIFY(open(parts));
    int assembled = 0;
    // The callback counts calls; it must not be called while a window is open.
    TFrm_PeopleMachineMain* second = TFrm_PeopleMachineMain::startExam(*m_dm, cstPeopleMac, [&] {
        ++assembled;
        return std::optional(parts);
    });
    QCOMPARE(second, m_window.data());
    QCOMPARE(assembled, 0);
}

// An answer clicked just before the window closes is in the paper.
void TestExamWindow::closingKeepsTheLastAnswer() {
    const auto parts = writePaper({{1, 3}});
    QVERIFY(open(parts));
    clickOption(1, 'B');
    // Closed right after the click, before the page has confirmed the answer.
    m_window->close();
    QVERIFY(QTest::qWaitFor([this] { return m_window.isNull(); }, kWaitMs));
    QCOMPARE(ifTrue(1), answer_state::Right);
    // No exam window is current after closing, so the next startExam opens a new one.
    QVERIFY(TFrm_PeopleMachineMain::current() == nullptr);
}

// QTEST_MAIN gives a full QApplication, which the widgets and the web view need.
QTEST_MAIN(TestExamWindow)
#include "test_exam_window.moc"
