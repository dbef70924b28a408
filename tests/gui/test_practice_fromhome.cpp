// The whole way of a practice session: home page -> question bank -> chapter list -> double-click
// -> practice window (answer, collect) -> closed -> the collection list shows the chapter.

#include "test_mainwindow_fixture.h"

#include "app/ChapterList.h"
#include "app/HoverPicture.h"
#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_Problem.h"
#include "render/HtmlView.h"
#include "util/MessageDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// One planned answer: the question, by its display number, and whether its right option is picked.
struct Answer {
    int number; // display number (LEVEL_CODE)
    bool right;
};

// Option ids of question `number` of chapter `treeId`: the right one and a wrong one.
std::pair<QString, QString> options(Database& db, const QString& treeId, int number) {
    std::pair<QString, QString> found;
    Query rows =
        db.query(QStringLiteral("select q.QUESTION_ID, q.IF_RIGHT from ICOM_RADIO_QUESTION_TABLE q, "
                                "ICOM_RADIO_LEVEL_TABLE l where q.LEVEL_ID=l.LEVEL_ID and l.TREE_ID=? and "
                                "l.LEVEL_CODE=? order by q.QUESTION_CODE"),
                 {treeId, number});
    // IF_RIGHT equal to 1 marks the right option and any other value a wrong one. When there are
    // several wrong options, the last one in QUESTION_CODE order is kept. A kind with no row stays
    // empty.
    while (rows.next())
        (rows.value(1).toInt() == 1 ? found.first : found.second) = rows.value(0).toText();
    return found;
}

// Returns the LEVEL_ID of the question with that display number, or a null string if there is
// none. Element ids on the page such as scbt_ and display_answer_ end in this id.
QString questionId(Database& db, const QString& treeId, int number) {
    return db
        .scalarText(
            QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? and LEVEL_CODE=?"),
            {treeId, number})
        .value_or(QString());
}

void clickInPage(TFrm_Problem* window, const QString& elementId) {
    // Clicks the element with this id by a script run in the page.
    window->wb1->runPageScript(QStringLiteral("document.getElementById('%1').click();").arg(elementId));
}

// Steps run one after the other from the practice window's modal loop; each waits for its condition.
class ModalScript : public QObject {
public:
    struct Step {
        std::function<bool(TFrm_Problem*)> ready; // true once the step may run
        std::function<void(TFrm_Problem*)> run;
    };

    // The timer polls every 20 ms. The clock starts here and sets the 30-second limit checked in
    // tick().
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::tick);
        m_timer.start(20);
        m_clock.start();
    }
    bool finished() const { return m_next == m_steps.size(); }
    int stepsDone() const { return int(m_next); }

private:
    void tick() {
        // Ticks do nothing until a TFrm_Problem is the active modal widget. So the script can be
        // built before the double-click, and it acts only while the practice window runs its modal
        // loop.
        auto* window = qobject_cast<TFrm_Problem*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // After 30 seconds the window is closed with steps still left. The double-click then
        // returns, and the QVERIFY2 after it reports how many steps ran.
        if (m_clock.elapsed() > 30000) { // give up: close so that the test can report
            m_timer.stop();
            window->close();
            return;
        }
        // At most one step runs per tick, and only once its ready() returns true. m_next then
        // moves on, so each step runs once and in order.
        if (finished() || !m_steps[m_next].ready(window))
            return;
        m_steps[m_next++].run(window);
        if (finished())
            m_timer.stop();
    }

    QList<Step> m_steps;
    // Index of the next step to run. It equals the number of steps once all of them have run.
    qsizetype m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace

class TestPracticeFromHome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void practiseFromTheHomePageAndFindTheCollection();
};

void TestPracticeFromHome::initTestCase() {
    useChineseFonts();
}

void TestPracticeFromHome::init() {
    MessageDialogHooks::reset();
    // Dialogs are put in record-only mode, so their texts can be compared through recordedTexts().
    MessageDialogHooks::setRecordOnly(true);
}

void TestPracticeFromHome::cleanup() {
    MessageDialogHooks::reset();
}

void TestPracticeFromHome::practiseFromTheHomePageAndFindTheCollection() {
    MainWindowFixture fixture;
    RecordingMainWindow& main = *fixture.window;
    main.opensPracticeWindow = true;
    QVERIFY(fixture.show());
    Database& db = fixture.dm->db();

    // Question bank: the second tree node is selected and its chapters are listed.
    QTest::mouseClick(main.Img_KaoSTK, Qt::LeftButton);
    QTRY_VERIFY(main.LV->isVisible());
    QVERIFY(main.LV->rowCount() > 0);
    const QString chapterTitle = main.LV->item(0, 1)->text();
    // Column 2 of the chapter list holds the question count. At least 10 questions are needed
    // because panel 10 is clicked later.
    const int count = main.LV->item(0, 2)->text().toInt();
    QVERIFY(count >= 10);

    // Five answers are right (1, 3, 4, 7, 8) and two are wrong (2, 5). Questions 6 and 9, and any
    // from 11 on, are left unanswered.
    const QList<Answer> answers{{1, true},  {2, false}, {3, true}, {4, true},
                                {5, false}, {7, true},  {8, true}};
    QString treeId;
    QStringList panelsSeen;
    QString counters;
    QString collectCaption;
    QElapsedTimer shownAt;
    ModalScript script({
        {[](TFrm_Problem* w) { return w->isReady(); },
         [&](TFrm_Problem* w) {
             // The tree id is read from the main window's state once the practice window is ready,
             // because it was the double-click that chose the chapter.
             treeId = fixture.window->state.LVData.FTreeID;
             for (const Answer& answer : answers) {
                 // Options are looked up in the bank by display number, and each answer clicks the
                 // page's answer_select_ button for the chosen option id.
                 const auto [right, wrong] = options(db, treeId, answer.number);
                 clickInPage(w, QStringLiteral("answer_select_") + (answer.right ? right : wrong));
             }
         }},
        {[&](TFrm_Problem* w) { return w->board().done() == answers.size(); },
         [&](TFrm_Problem* w) {
             QTest::mouseClick(w->statusGroup()->panel(10), Qt::LeftButton); // unanswered: red
             // Collects question 1 and shows the answer of question 8. The next step waits until
             // exactly one collect row exists.
             clickInPage(w, QStringLiteral("scbt_") + questionId(db, treeId, 1));
             clickInPage(w, QStringLiteral("display_answer_") + questionId(db, treeId, 8));
         }},
        {[&](TFrm_Problem*) {
             return db.scalarInt(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1")) ==
                    1;
         },
         [&](TFrm_Problem* w) {
             collectCaption = w->wb1->elementValue(QStringLiteral("scbt_") + questionId(db, treeId, 1));
             // Panel colours 1 to 10 are kept as numbers, so they can be compared as a string list
             // after the window has gone.
             for (int n = 1; n <= 10; ++n)
                 panelsSeen << QString::number(int(w->statusGroup()->panel(n)->colour()));
             counters = w->Lbl_Result->text() + QLatin1Char('|') + w->Lbl_Not_Result->text();
             // Scrolls to question 8 and starts the clock that the last step waits on.
             w->wb1->scrollToAnchor(QStringLiteral("point_8"));
             shownAt.start();
         }},
        {[&](TFrm_Problem*) {
             return shownAt.isValid() && shownAt.elapsed() > 500;
         }, // the page has repainted
         [&](TFrm_Problem* w) {
             saveScreenshot(w, QStringLiteral("practice.png"));
             w->close();
         }},
    });

    // Double-click on the first chapter; returns when the practice window has closed.
    const QPoint firstRow = main.LV->visualItemRect(main.LV->item(0, 1)).center();
    QTest::mouseClick(main.LV->viewport(), Qt::LeftButton, {}, firstRow);
    QTest::mouseDClick(main.LV->viewport(), Qt::LeftButton, {}, firstRow);
    // mouseDClick returns only after the modal practice window has closed. If finished() is false,
    // some step's condition never held within 30 seconds.
    QVERIFY2(script.finished(), qPrintable(QStringLiteral("steps done: %1").arg(script.stepsDone())));

    const QString G = QString::number(int(PanelColour::Green));
    const QString R = QString::number(int(PanelColour::Red));
    const QString F = QString::number(int(PanelColour::ButtonFace));
    // Traced: the right answers 1, 3, 4, 7 and 8 give green; the wrong answers 2 and 5 give red;
    // the untouched 6 and 9 stay ButtonFace; panel 10 is red from the panel click.
    QCOMPARE(panelsSeen, (QStringList{G, R, G, G, R, F, G, G, F, R}));
    // Counted at the last answer: panel 10 turned red later, and clicks do not recount.
    QCOMPARE(counters, QStringLiteral("已完成：7题|未完成：%1题").arg(count - 7));
    QCOMPARE(collectCaption, QStringLiteral("取消收藏"));
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("收藏成功")});
    QVERIFY(!main.state.bSingleClick);
    // Polls until no TFrm_Problem is left among the main window's children.
    QTRY_VERIFY(!main.findChild<TFrm_Problem*>());

    // The collection now lists that chapter with its one question.
    QTest::mouseClick(main.Img_MySC, Qt::LeftButton);
    QTRY_VERIFY(main.LV->isVisible());
    // Only question 1 was collected, so the collection lists only the practised chapter, with a
    // count of 1.
    QCOMPARE(main.LV->rowCount(), 1);
    QCOMPARE(main.LV->item(0, 1)->text(), chapterTitle);
    QCOMPARE(main.LV->item(0, 2)->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestPracticeFromHome)
#include "test_practice_fromhome.moc"
