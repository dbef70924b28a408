/*
 * Exercises the practice window through a PracticeFixture. init chooses the first single-choice
 * chapter of the demo bank, requires at least four questions, and opens the window. Each test then
 * works it through its status panels, scripts run in its page, and its widgets. Helpers read
 * question and option ids from the bank by display number and click page elements by id, so tests
 * name questions by number while the page uses ids. Results are checked through panel colours, the
 * done and not-done labels, and rows in tbl_collect and COLLECT_TREE; cleanup clears the static
 * openers and the fixture after every test.
 */
#include "test_practice_fixture.h"

#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_Problem.h"
#include "render/HtmlView.h"
#include "storage/Schema.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <signal.h>

using namespace orlendo;

// Lets PanelColour be a column type in the data-driven tests.
Q_DECLARE_METATYPE(PanelColour)

namespace {

// Question ids and option ids of one question of the open chapter, by its display number.
struct QuestionOnPage {
    // LEVEL_ID of the question. Element ids on the page such as scbt_, notes_ and errorProblem_
    // end in it.
    QString id;
    // QUESTION_ID of an option. The answer_select_ buttons end in these ids.
    QString rightOption;
    QString wrongOption;
};

} // namespace

class TestPracticeWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensWithOnePanelPerQuestion();
    void answerColoursPanelAndCounts_data();
    void answerColoursPanelAndCounts();
    void answersInARowKeepCounting_data();
    void answersInARowKeepCounting();
    void panelClickScrollsPageAndMovesRed();
    void collectAndUncollect();
    void notesAndFeedbackRecordTheQuestion();
    void commandsForMissingElementsChangeNothing();
    void reviewListNumbersItsQuestions();
    void maximiseAndRestore();
    void keysScrollThePage();
    void escapeCloses_data();
    void escapeCloses();
    void aPageThatNeverFinishesStillCloses();
    void aLostRendererIsBroughtBack();

private:
    QuestionOnPage question(int number);
    void clickInPage(const QString& elementId);
    void navigatePage(const QString& address);
    int pageScrollY();
    int anchorTop(int number);
    StatusPanel* panel(int number) const { return m_window->statusGroup()->panel(number); }

    std::unique_ptr<test::PracticeFixture> m_fixture;
    QPointer<TFrm_Problem> m_window;
    // Question count of the chapter opened by init, taken from FProblemCount.
    int m_count = 0;
};

void TestPracticeWindow::init() {
    MessageDialogHooks::reset();
    MessageDialogHooks::setRecordOnly(true);
    m_fixture = std::make_unique<test::PracticeFixture>();
    // Every test starts on the first chapter that has single-choice questions.
    const qint64 chapter = m_fixture->firstChapterOfKind(kind::Single);
    QVERIFY(chapter > 0);
    m_fixture->chooseChapter(chapter);
    m_count = m_fixture->state.LVData.FProblemCount.toInt();
    // The tests use questions 1 to 4.
    QVERIFY2(m_count >= 4, "the demo chapter needs a few questions");
    m_window = m_fixture->openWindow();
    QVERIFY(m_window && m_window->isReady());
}

void TestPracticeWindow::cleanup() {
    // The openers are static on TFrm_Problem. If they stayed set, one test's lambdas, with
    // references to its locals, would carry into the next test.
    TFrm_Problem::setNotesWindowOpener({});
    TFrm_Problem::setFeedbackWindowOpener({});
    m_fixture.reset();
    MessageDialogHooks::reset();
}

// Returns an empty record when no question has this number. Options with IF_RIGHT equal to 1 fill
// rightOption and the others fill wrongOption, the last row of each kind winning.
QuestionOnPage TestPracticeWindow::question(int number) {
    QuestionOnPage found;
    Query stem = m_fixture->db().query(
        QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? and LEVEL_CODE=?"),
        {m_fixture->state.LVData.FTreeID, number});
    if (!stem.next())
        return found;
    found.id = stem.value(0).toText();
    Query options = m_fixture->db().query(
        QStringLiteral("select QUESTION_ID, IF_RIGHT from ICOM_RADIO_QUESTION_TABLE where LEVEL_ID=?"),
        {found.id});
    while (options.next())
        (options.value(1).toInt() == 1 ? found.rightOption : found.wrongOption) = options.value(0).toText();
    return found;
}

void TestPracticeWindow::clickInPage(const QString& elementId) {
    const QString element = QStringLiteral("document.getElementById('%1')").arg(elementId);
    // Fails the test and names the id when the page has no such element, before any click is sent.
    QVERIFY2(m_window->wb1->runScript(QStringLiteral("%1 !== null").arg(element)).toBool(),
             qPrintable(elementId));
    // As a user's click: nothing waits for the page meanwhile.
    m_window->wb1->runPageScript(element + QStringLiteral(".click();"));
}

// As the page's buttons do.
void TestPracticeWindow::navigatePage(const QString& address) {
    m_window->wb1->runPageScript(QStringLiteral("window.location.assign('%1');").arg(address));
}

// Where the question's box stands in the view; about 0 once the page is scrolled to it.
int TestPracticeWindow::anchorTop(int number) {
    // getBoundingClientRect is measured from the top of the view, so after a jump to the question
    // its rounded top is about 0.
    return m_window->wb1
        ->runScript(
            QStringLiteral("Math.round(document.getElementById('point_%1').getBoundingClientRect().top)")
                .arg(number))
        .toInt();
}

int TestPracticeWindow::pageScrollY() {
    return m_window->wb1->runScript(QStringLiteral("window.scrollY")).toInt();
}

void TestPracticeWindow::opensWithOnePanelPerQuestion() {
    // The window opens at a fixed 1050×712.
    QCOMPARE(m_window->size(), QSize(1050, 712));
    QCOMPARE(m_window->Lbl_Title->text(), m_fixture->state.first_Row1);

    StatusPanelGrid* group = m_window->statusGroup();
    QCOMPARE(group->builtCount(), m_count);
    QCOMPARE(group->title(), groupCaption(m_fixture->state.LVData.FTreeTitle));
    QCOMPARE(group->toolTip(), m_fixture->state.LVData.FTreeTitle);
    // The group box sits at (8, 106) and is 238 wide, with a height that groupBoxHeight derives
    // from the question count.
    QCOMPARE(group->geometry(), QRect(8, 106, 238, groupBoxHeight(m_count)));
    for (int n = 1; n <= m_count; ++n) {
        auto* found = group->findChild<StatusPanel*>(QStringLiteral("Dy_panel%1").arg(n));
        QVERIFY(found);
        // Each panel is 28×28 at panelPosition(n). The panels are named Dy_panel1 up to the count,
        // with none beyond it.
        QCOMPARE(found->geometry(), QRect(panelPosition(n), QSize(28, 28)));
        QCOMPARE(found->colour(), PanelColour::ButtonFace);
    }
    QVERIFY(!group->findChild<StatusPanel*>(QStringLiteral("Dy_panel%1").arg(m_count + 1)));

    // Before any answer, the done label has spaces around the 0, unlike the "已完成：1题" form written
    // after an answer.
    QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成： 0 题"));
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count));
    QCOMPARE(m_window->LblTotal->text(), QStringLiteral("共    计：%1题").arg(m_count));
    // The page holds one point_ anchor per question.
    QCOMPARE(
        m_window->wb1->runScript(QStringLiteral("document.querySelectorAll('[id^=point_]').length")).toInt(),
        m_count);
}

void TestPracticeWindow::answerColoursPanelAndCounts_data() {
    QTest::addColumn<QStringList>("answers"); // "right" or "wrong", clicked in order on question 2
    QTest::addColumn<PanelColour>("colour");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("right answer: green")
        << QStringList{"right"} << PanelColour::Green << QColor(0x00, 0x80, 0x00);
    QTest::newRow("wrong answer: red")
        << QStringList{"wrong"} << PanelColour::Red << QColor(0xFF, 0x00, 0x00);
    // The second answer changes the colour but not the count, because the same question is still
    // the only one done.
    QTest::newRow("right after wrong: green, still one done")
        << QStringList{"wrong", "right"} << PanelColour::Green << QColor(0x00, 0x80, 0x00);
}

void TestPracticeWindow::answerColoursPanelAndCounts() {
    QFETCH(QStringList, answers);
    QFETCH(PanelColour, colour);
    QFETCH(QColor, shown);

    const QuestionOnPage second = question(2);
    QVERIFY(!second.rightOption.isEmpty() && !second.wrongOption.isEmpty());
    for (const QString& answer : answers) {
        // Each click is awaited before the next one is sent, so in the wrong-then-right row the
        // panel shows red first.
        const PanelColour expected = answer == QLatin1String("right") ? PanelColour::Green : PanelColour::Red;
        clickInPage(QStringLiteral("answer_select_") +
                    (answer == QLatin1String("right") ? second.rightOption : second.wrongOption));
        QTRY_COMPARE(panel(2)->colour(), expected);
    }
    QCOMPARE(panel(2)->colour(), colour);
    QCOMPARE(panel(2)->background(), shown);
    // The number stays readable on the dark colours.
    QCOMPARE(panel(2)->foreground(), QColor(Qt::white));
    // Panel 1 is untouched and keeps black text on the button face.
    QCOMPARE(panel(1)->foreground(), QColor(Qt::black));
    QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：1题"));
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count - 1));
    for (int n : {1, 3})
        QCOMPARE(panel(n)->colour(), PanelColour::ButtonFace);
}

void TestPracticeWindow::answersInARowKeepCounting_data() {
    QTest::addColumn<bool>("burst");
    QTest::newRow("one after the other") << false;
    QTest::newRow("all at once") << true; // commands queue up while earlier ones wait for the page
}

void TestPracticeWindow::answersInARowKeepCounting() {
    QFETCH(bool, burst);
    // At most eight questions are answered: odd numbers right and even numbers wrong. For example,
    // with 15 questions 8 end up done and 7 left.
    const int answered = std::min(m_count, 8);
    for (int n = 1; n <= answered; ++n) {
        const QuestionOnPage asked = question(n);
        const bool right = n % 2 == 1;
        clickInPage(QStringLiteral("answer_select_") + (right ? asked.rightOption : asked.wrongOption));
        // In burst mode all clicks are sent without waiting, so only the final counts are checked,
        // after the loop.
        if (burst)
            continue;
        QTRY_COMPARE(panel(n)->colour(), right ? PanelColour::Green : PanelColour::Red);
        QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：%1题").arg(n));
        QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count - n));
    }
    // Polls until the last queued answer has been counted. The panels are then checked all
    // together.
    QTRY_COMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：%1题").arg(answered));
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count - answered));
    for (int n = 1; n <= answered; ++n)
        QCOMPARE(panel(n)->colour(), n % 2 == 1 ? PanelColour::Green : PanelColour::Red);
}

void TestPracticeWindow::panelClickScrollsPageAndMovesRed() {
    const QuestionOnPage second = question(2);
    clickInPage(QStringLiteral("answer_select_") + second.rightOption);
    QTRY_COMPARE(panel(2)->colour(), PanelColour::Green);

    // A panel click turns that panel red at once, without waiting for the page. The question's box
    // is then scrolled to the top of the view.
    QTest::mouseClick(panel(4), Qt::LeftButton);
    QCOMPARE(panel(4)->colour(), PanelColour::Red);
    QTRY_VERIFY(qAbs(anchorTop(4)) <= 1);

    QTest::mouseClick(panel(1), Qt::LeftButton);
    QCOMPARE(panel(1)->colour(), PanelColour::Red);
    // Only the last clicked panel is red: panel 4 returns to ButtonFace when panel 1 is clicked,
    // while the answered panel 2 stays green.
    QCOMPARE(panel(4)->colour(), PanelColour::ButtonFace);
    QCOMPARE(panel(2)->colour(), PanelColour::Green);
    QTRY_VERIFY(qAbs(anchorTop(1)) <= 1);
    // Clicks recolour but do not recount: the counters change with the next answer.
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count - 1));

    const QuestionOnPage third = question(3);
    clickInPage(QStringLiteral("answer_select_") + third.wrongOption);
    QTRY_COMPARE(panel(3)->colour(), PanelColour::Red);
    // Done: 2 (green), 3 (red, answered) and 1 (red, clicked without an answer).
    QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：3题"));
    // For example, 15 questions leave 12 not done.
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count - 3));
}

void TestPracticeWindow::collectAndUncollect() {
    const QString id = question(1).id;
    const QString chapter = m_fixture->state.LVData.FTreeID;
    // Counts collect rows with FUNCTION_TYPE 1 and LEVEL_TYPE 1 for question 1 of this chapter.
    auto collected = [&] {
        return m_fixture->count(
            QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1 and LEVEL_ID=? "
                           "and TREE_ID=? and LEVEL_TYPE=1"),
            {id, chapter});
    };
    auto treeRows = [&] {
        return m_fixture->count(QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=1"));
    };
    const QString button = QStringLiteral("scbt_") + id;
    QCOMPARE(m_window->wb1->elementValue(button), QStringLiteral("收藏本题"));

    clickInPage(button);
    QTRY_COMPARE(m_window->wb1->elementValue(button), QStringLiteral("取消收藏"));
    QCOMPARE(collected(), 1);
    // One collected question adds three COLLECT_TREE rows of FUNCTION_TYPE 1, exactly one of them
    // for the chapter itself.
    QCOMPARE(treeRows(), 3);
    QCOMPARE(m_fixture->count(
                 QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=1 and TREE_ID=?"),
                 {chapter}),
             1);
    // Each collect or uncollect reports a message, which the hooks record instead of showing.
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("收藏成功")});

    clickInPage(button);
    QTRY_COMPARE(m_window->wb1->elementValue(button), QStringLiteral("收藏本题"));
    QCOMPARE(collected(), 0);
    // Uncollecting the only collected question removes all three tree rows.
    QCOMPARE(treeRows(), 0);
    QCOMPARE(MessageDialogHooks::recordedTexts(),
             (QStringList{QStringLiteral("收藏成功"), QStringLiteral("取消收藏成功")}));
}

void TestPracticeWindow::notesAndFeedbackRecordTheQuestion() {
    QStringList opened;
    // Stand-ins for the notes and feedback windows: the notes one saves a note as the real one would.
    TFrm_Problem::setNotesWindowOpener([&](TDm_Sqlite& dm, TMainState& state, QWidget*) {
        // When an opener runs, state.Error_Problem_Id holds the question whose button was clicked.
        opened << QStringLiteral("notes ") + state.Error_Problem_Id;
        // The inserted row has FUNCTION_TYPE 2 and a NOTES text. After the opener returns, the
        // page's notes button for that question reads 查看笔记.
        dm.db().insertRow(QStringLiteral("tbl_collect"),
                          {{QStringLiteral("LEVEL_ID"), state.Error_Problem_Id},
                           {QStringLiteral("LEVEL_TYPE"), kind::Single},
                           {QStringLiteral("TREE_ID"), state.LVData.FTreeID},
                           {QStringLiteral("FUNCTION_TYPE"), 2},
                           {QStringLiteral("NOTES"), QStringLiteral("记住")}});
    });
    TFrm_Problem::setFeedbackWindowOpener([&](TDm_Sqlite&, TMainState& state, QWidget*) {
        opened << QStringLiteral("feedback ") + state.Error_Problem_Id;
    });

    const QString first = question(1).id;
    const QString second = question(2).id;
    QCOMPARE(m_window->wb1->elementValue(QStringLiteral("notes_") + first), QStringLiteral("添加笔记"));
    clickInPage(QStringLiteral("notes_") + first);
    QTRY_COMPARE(m_window->wb1->elementValue(QStringLiteral("notes_") + first), QStringLiteral("查看笔记"));

    // The feedback opener writes nothing, so question 2's notes button still reads 添加笔记
    // afterwards.
    clickInPage(QStringLiteral("errorProblem_") + second);
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(opened, (QStringList{QStringLiteral("notes ") + first, QStringLiteral("feedback ") + second}));
    QCOMPARE(m_fixture->state.Error_Problem_Id, second);
    QCOMPARE(m_window->wb1->elementValue(QStringLiteral("notes_") + second), QStringLiteral("添加笔记"));
}

void TestPracticeWindow::commandsForMissingElementsChangeNothing() {
    const QString id = question(1).id;
    // With the scbt_ button removed, the ctfk collect command that follows finds nothing to
    // change.
    m_window->wb1->runScript(QStringLiteral("document.getElementById('scbt_%1').remove();").arg(id));
    navigatePage(QStringLiteral("http://ctfk") + id);
    // A number without a panel and an id without a result element: only the counters are redone.
    navigatePage(QStringLiteral("http://stat%1_%2").arg(m_count + 1).arg(id));
    // 99999999 is used as a question id that has no result element on the page.
    navigatePage(QStringLiteral("http://stat1_99999999"));
    // The stat commands rewrite the counters, now in the form without spaces, while the counts
    // stay at their starting values.
    QTRY_COMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：0题"));
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：%1题").arg(m_count));
    QCOMPARE(m_fixture->count(QStringLiteral("select count(*) from tbl_collect")), 0);
    QVERIFY(MessageDialogHooks::recordedTexts().isEmpty());
    // The page stays, and panel 1 is now flagged answered: panel clicks no longer colour it.
    QCOMPARE(m_window->wb1->runScript(QStringLiteral("document.getElementById('point_1') !== null")).toBool(),
             true);
    QTest::mouseClick(panel(1), Qt::LeftButton);
    QCOMPARE(panel(1)->colour(), PanelColour::ButtonFace);
    // Panel 2 was never flagged, so a click still turns it red.
    QTest::mouseClick(panel(2), Qt::LeftButton);
    QCOMPARE(panel(2)->colour(), PanelColour::Red);
}

void TestPracticeWindow::reviewListNumbersItsQuestions() {
    // Questions 2 and 4 of the chapter in the collection: the collection's page numbers them 1 and 2.
    const QString chapter = m_fixture->state.LVData.FTreeID;
    // Deleting the window from init sets both m_window and the fixture's window to null, since
    // both are QPointers to it.
    delete m_window.data();
    for (int n : {2, 4})
        m_fixture->db().insertRow(QStringLiteral("tbl_collect"),
                                  {{QStringLiteral("LEVEL_ID"), question(n).id},
                                   {QStringLiteral("LEVEL_TYPE"), kind::Single},
                                   {QStringLiteral("TREE_ID"), chapter},
                                   {QStringLiteral("FUNCTION_TYPE"), 1}});
    // Reopens the same chapter in the collection's mode. chooseChapter resets nOrderNum to 0 and
    // takes the chapter's highest LEVEL_CODE as the count, so the count is set to the 2 collected
    // questions next.
    m_fixture->chooseChapter(chapter.toLongLong(), cstMyShouCang);
    m_fixture->state.LVData.FProblemCount = QStringLiteral("2");
    m_window = m_fixture->openWindow();
    QVERIFY(m_window && m_window->isReady());
    // Opening the window numbers the two listed questions, which leaves nOrderNum at 2.
    QCOMPARE(m_fixture->state.nOrderNum, 2);
    QCOMPARE(m_window->statusGroup()->builtCount(), 2);
    QCOMPARE(
        m_window->wb1->runScript(QStringLiteral("document.querySelectorAll('[id^=point_]').length")).toInt(),
        2);

    const QuestionOnPage fourth = question(4);
    clickInPage(QStringLiteral("answer_select_") + fourth.wrongOption);
    // Question 4 is the second question on this page, so answering it colours panel 2.
    QTRY_COMPARE(panel(2)->colour(), PanelColour::Red);
    // Two questions are listed and one is answered, which leaves one.
    QCOMPARE(m_window->Lbl_Not_Result->text(), QStringLiteral("未完成：1题"));
    // Question 4 is collected, so its button offers to uncollect it.
    QCOMPARE(m_window->wb1->elementValue(QStringLiteral("scbt_") + fourth.id), QStringLiteral("取消收藏"));
}

void TestPracticeWindow::maximiseAndRestore() {
    const QRect screen = m_window->screen()->availableGeometry();
    // Dragged aside first: restoring brings it back there.
    const QPoint placed = screen.topLeft() + QPoint(37, 41);
    m_window->move(placed);
    QTRY_COMPARE(m_window->pos(), placed);
    QTest::mouseClick(m_window->imgMax, Qt::LeftButton);
    QTRY_VERIFY(m_window->isMaximized());
    // Maximised, the window fills the screen's available geometry.
    QTRY_COMPARE(m_window->size(), screen.size());
    // The page takes the room; the column beside it keeps its width.
    QCOMPARE(m_window->scrollBox->width(), 265);
    // The column keeps 265 pixels and the page takes the rest. For example, a 1920-pixel-wide
    // screen leaves the page 1655.
    QCOMPARE(m_window->wb1->width(), screen.width() - 265);
    // The close button ends on the screen's last pixel column.
    QCOMPARE(m_window->imgClose->geometry().right(), screen.width() - 1);

    QTest::mouseClick(m_window->imgMax, Qt::LeftButton);
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_window->size(), QSize(1050, 712));
    QTRY_COMPARE(m_window->pos(), placed);
    // Restored, the close button sits at x 1023 and is 27 wide, so its right edge is 1049, the
    // last column of the 1050-wide window.
    QCOMPARE(m_window->imgClose->geometry(), QRect(1023, 0, 27, 22));
}

void TestPracticeWindow::keysScrollThePage() {
    m_window->activateWindow();
    m_window->setFocus();
    // The keys are sent to the window itself, not to the page, and they still scroll the page.
    QTest::keyClick(m_window, Qt::Key_PageDown);
    QTRY_VERIFY(pageScrollY() > 0);
    const int afterPageDown = pageScrollY();
    QTest::keyClick(m_window, Qt::Key_Up);
    QTRY_VERIFY(pageScrollY() < afterPageDown);
    QTest::keyClick(m_window, Qt::Key_Home);
    QTRY_COMPARE(pageScrollY(), 0);
}

void TestPracticeWindow::escapeCloses_data() {
    QTest::addColumn<bool>("pageFocused");
    QTest::newRow("window focused") << false;
    QTest::newRow("page focused") << true;
}

void TestPracticeWindow::escapeCloses() {
    QFETCH(bool, pageFocused);
    // Escape goes either to the window or to whichever widget holds focus after the page is
    // focused.
    QWidget* target = m_window;
    if (pageFocused) {
        m_window->activateWindow();
        m_window->wb1->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        target = QApplication::focusWidget();
    }
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(m_window.isNull());
}

// A question whose text runs a script that never ends: the window closes at once all the same,
// and the next window works.
void TestPracticeWindow::aPageThatNeverFinishesStillCloses() {
    const QString chapter = m_fixture->state.LVData.FTreeID;
    delete m_window.data();
    // Appends an endless script loop to question 2's text, so the page never gets ready.
    m_fixture->db().exec(
        QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set LEVEL_VALUE=LEVEL_VALUE || "
                       "'<script>while (true) {}</script>' where TREE_ID=? and LEVEL_CODE=2"),
        {chapter});
    m_fixture->chooseChapter(chapter.toLongLong());
    // The window is built directly because openWindow would wait up to 20 s for it to become
    // ready. It is stored in the fixture so the destructor can delete it if the test stops early.
    m_window = m_fixture->window = new TFrm_Problem(*m_fixture->dm, m_fixture->state);
    m_window->show();
    QTest::qWait(2000);
    // After 2 seconds the window is still not ready.
    QVERIFY(!m_window->isReady());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(m_window->imgClose, Qt::LeftButton);
    // Closing must finish within 3 seconds even though the page's script is still running.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), 3000);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

    // A second window, on a multiple-choice chapter, must then open and show one point_ anchor per
    // question.
    const qint64 other = m_fixture->firstChapterOfKind(kind::Multiple);
    QVERIFY(other > 0);
    m_fixture->chooseChapter(other);
    m_window = m_fixture->openWindow();
    QVERIFY(m_window && m_window->isReady());
    QCOMPARE(
        m_window->wb1->runScript(QStringLiteral("document.querySelectorAll('[id^=point_]').length")).toInt(),
        m_fixture->state.LVData.FProblemCount.toInt());
}

// The page's renderer killed: the page comes back and answers count again.
void TestPracticeWindow::aLostRendererIsBroughtBack() {
    const qint64 pid = m_window->wb1->renderProcessId();
    // The page's renderer runs as a separate process with a positive id.
    QVERIFY(pid > 0);
    // POSIX kill with SIGKILL ends the renderer without warning, and a result of 0 means the
    // signal was sent.
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    // Waits up to 20 seconds for a new renderer with a different process id.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->wb1->renderProcessId() != pid && m_window->wb1->renderProcessId() > 0,
                             20000);
    const QuestionOnPage second = question(2);
    // Then waits until the reloaded page holds question 2's collect button again.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->wb1->elementValue(QStringLiteral("scbt_") + second.id).isNull(),
                             20000);
    clickInPage(QStringLiteral("answer_select_") + second.rightOption);
    QTRY_COMPARE(panel(2)->colour(), PanelColour::Green);
    QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：1题"));
    // After the renderer has come back, the view does not report failure.
    QVERIFY(!m_window->wb1->hasFailed());
}

QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
