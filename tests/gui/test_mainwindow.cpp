/*
 * Drives the main window offscreen over a demo question bank, clicking toolbar pictures, tree
 * nodes and chapter rows and checking which panels are visible, the rows listed, the state the
 * window keeps, its size and its pictures. Each test builds its own MainWindowFixture, sometimes
 * with a function that changes the database the window reads, and calls fixture.show() before
 * touching the window. Message boxes are recorded instead of shown, and init clears the record
 * before every test. Data-driven tests take their cases from the matching _data slot through
 * QFETCH. Outline pages are read back through a script on the HtmlView.
 */
#include "test_mainwindow_fixture.h"

#include "app/ChapterList.h"
#include "app/ChapterPanel.h"
#include "app/ChapterTree.h"
#include "app/HomePage.h"
#include "app/HoverPicture.h"
#include "app/OutlinePanel.h"
#include "app/SearchPanel.h"
#include "practice/TFrm_Problem.h"
#include "practice/WindowStatusBar.h"
#include "render/HtmlView.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Searches every level for an exact title and gives the first match, or nullptr when none has it.
QTreeWidgetItem* nodeTitled(QTreeWidget* tree, const QString& title) {
    const QList<QTreeWidgetItem*> found = tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The node that becomes current when the bank opens.
const QString kFirstGroup = QStringLiteral("第一章 药物剂型与药物制剂");

// Rows as "chapter|title|question count", one per question kind of the first group.
const QStringList kFirstGroupChapters{
    QStringLiteral("第1章|药物剂型与药物制剂（最佳选择题）|15"),
    QStringLiteral("第2章|药物剂型与药物制剂（多项选择题）|7"),
    QStringLiteral("第3章|药物剂型与药物制剂（配伍选择题）|8"),
    QStringLiteral("第4章|药物剂型与药物制剂（综合分析选择题）|5"),
};

// Counts the times the window's native window is replaced or torn down.
class NativeWindowWatcher : public QObject {
public:
    // Watches the events the main window receives; it must be created before the actions it is
    // meant to count.
    explicit NativeWindowWatcher(QWidget* window) { window->installEventFilter(this); }
    // Bumped for a changed window id and again for a surface about to be destroyed, so one
    // replacement may count twice; the tests only check for 0.
    int replaced = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange)
            ++replaced;
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++replaced;
        // Never consumes the event, so the window behaves as it would without the watcher.
        return false;
    }
};

QString pageText(HtmlView* view) {
    // Gives an empty string while the page has no body yet, so QTRY_ checks can poll it without
    // script errors.
    return view->runScript(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

enum class BankEntry { Toolbar, HomeStartPicture };
enum class CloseBy { Picture, WindowClose };
enum class OpenBy { DoubleClick, EnterKey };

} // namespace

// Needed so QTest::addColumn and QFETCH accept these enum types.
Q_DECLARE_METATYPE(BankEntry)
Q_DECLARE_METATYPE(OpenBy)
Q_DECLARE_METATYPE(CloseBy)

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void showsTheHomePageWithSubjectAndCountdown();
    void brokenSubjectTables_data();
    void brokenSubjectTables();
    void questionBankListsTheChaptersOfTheSecondNode_data();
    void questionBankListsTheChaptersOfTheSecondNode();
    void clickingTheFunctionOnScreenAgainChangesNothing();
    void topLevelNodeLeavesTheListAlone();
    void firstHomeClickAfterStartShowsHomeAgain();
    void maximiseIsRefusedOnTheHomePage();
    void outlineKeepsTheNativeWindowAndItsState();
    void closeAsksBeforeEnding_data();
    void closeAsksBeforeEnding();
    void chapterOpensForPracticeOnce_data();
    void chapterOpensForPracticeOnce();
    void chapterOpensInThePracticeWindow();
    void reviewListShowsItsOwnChapters();
    void outlineShowsSectionTextInAViewMadeOnFirstUse();
    void keysMoveThroughTreesAsClicksDo();
    void treePanesAndListColumnsKeepTheirWidths();
    void vendorPageThatCannotOpenSaysSo();
    void singleNodeTreeAndOutlineShowTheirPanelsEmpty();

    void toolbarPictureFollowsTheMouse();
    void missingPicturesKeepTheWindowUsable();
};

void TestMainWindow::initTestCase() {
    useChineseFonts();
    // Record-only is set once here and again in each init, since reset is followed by setting it
    // again throughout these tests.
    MessageDialogHooks::setRecordOnly(true);
}

void TestMainWindow::init() {
    MessageDialogHooks::reset();
    MessageDialogHooks::setRecordOnly(true);
}

void TestMainWindow::showsTheHomePageWithSubjectAndCountdown() {
    // The clock is fixed and the stored exam date lies ten days after it, so the countdown label
    // must read 10.
    FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    MainWindowFixture fixture([](Database& db) {
        db.exec(QStringLiteral("insert into TBL_SETDATE (ID, KAOSDATE) values (1, '2026-03-20 16:30:00')"));
    });
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // The window opens frameless at a fixed 1127 × 706.
    QCOMPARE(main.size(), QSize(1127, 706));
    QVERIFY(main.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(main.Label1->text(), QStringLiteral("执业药师考试（药学）"));
    QCOMPARE(main.state.keMuName, main.Label1->text());
    QCOMPARE(main.state.main_function_type, cstFirstPage);
    QVERIFY(main.currentFuncType.isEmpty());
    QVERIFY(main.sChkURL.isEmpty()); // the shipped configuration names no update location
    QCOMPARE(main.lbl_showDate->text(), QStringLiteral("10"));
    QVERIFY(main.rzpnlMain_Home->isVisible());
    QVERIFY(!main.rzpnlKaoSProblem->isVisible());
    QVERIFY(!main.rzpnlKaoSDG->isVisible());
    QVERIFY(!main.pnlStimulateExam->isVisible());
    // The right home pane takes the window height less 34, 113 and 33 px: 706 − 180 = 526.
    QCOMPARE(main.rzpnlHome_Right->size(), QSize(1127, 706 - 34 - 113 - 33));
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
    saveScreenshot(&main, QStringLiteral("main-home.png"));
}

void TestMainWindow::brokenSubjectTables_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("homeShown");
    QTest::addColumn<int>("errorBoxes");
    // An empty subject table gives an empty title with no box. A dropped table makes a later query
    // fail, which raises one error box and stops the home page from showing, while the title is
    // already set.
    QTest::newRow("empty subject table: empty title")
        << QStringLiteral("delete from kemu") << QString() << true << 0;
    QTest::newRow("failing query: reported, the rest of the showing left undone")
        << QStringLiteral("drop table geshu") << QStringLiteral("执业药师考试（药学）") << false << 1;
}

void TestMainWindow::brokenSubjectTables() {
    QFETCH(QString, sql);
    QFETCH(QString, title);
    QFETCH(bool, homeShown);
    QFETCH(int, errorBoxes);
    MainWindowFixture fixture([&sql](Database& db) { db.exec(sql); });
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    QCOMPARE(main.Label1->text(), title);
    QCOMPARE(main.rzpnlMain_Home->isVisible(), homeShown);
    QCOMPARE(MessageDialogHooks::recorded().size(), errorBoxes);
    // Every recorded box must be of the error kind.
    for (const RecordedMessage& message : MessageDialogHooks::recorded())
        QCOMPARE(message.kind, MessageKind::Error);
}

void TestMainWindow::questionBankListsTheChaptersOfTheSecondNode_data() {
    QTest::addColumn<BankEntry>("entry");
    QTest::newRow("toolbar picture") << BankEntry::Toolbar;
    QTest::newRow("home page start picture") << BankEntry::HomeStartPicture;
}

void TestMainWindow::questionBankListsTheChaptersOfTheSecondNode() {
    QFETCH(BankEntry, entry);
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // Both entries must lead to the same state, so the same checks follow either click.
    click(entry == BankEntry::Toolbar ? static_cast<QWidget*>(main.Img_KaoSTK)
                                      : static_cast<QWidget*>(main.rzpnlHome_Right->Img_Mnks));

    QCOMPARE(main.state.main_function_type, cstKaoSTK);
    QVERIFY(main.rzpnlKaoSProblem->isVisible());
    QVERIFY(!main.rzpnlMain_Home->isVisible());
    QVERIFY(!main.pnlSearch->isVisible());
    // Five top-level groups; the current node is the first chapter group under the first group,
    // tree 11, and the list's first row is current.
    QCOMPARE(main.TV->topLevelItemCount(), 5);
    QCOMPARE(main.TV->topLevelItem(0)->text(0), QStringLiteral("药学专业知识（一）"));
    QVERIFY(main.TV->currentItem());
    QCOMPARE(main.TV->currentItem()->text(0), kFirstGroup);
    QVERIFY(main.TV->currentItem()->isSelected());
    QCOMPARE(main.state.TVData.FTreeID, QStringLiteral("11"));
    QVERIFY(main.LV->isVisible());
    QCOMPARE(chapterRows(main.LV), kFirstGroupChapters);
    QCOMPARE(main.LV->currentRow(), 0);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
    if (entry == BankEntry::Toolbar)
        saveScreenshot(&main, QStringLiteral("main-bank.png"));
}

void TestMainWindow::clickingTheFunctionOnScreenAgainChangesNothing() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);
    QTreeWidgetItem* other = nodeTitled(main.TV, QStringLiteral("第二章 生物药剂学与药物动力学"));
    QVERIFY(other);
    clickNode(main.TV, other);
    const QStringList otherChapters = chapterRows(main.LV);
    QCOMPARE(otherChapters.size(), 3);
    QVERIFY(otherChapters[0].startsWith(QStringLiteral("第1章|生物药剂学与药物动力学（最佳选择题）|9")));

    click(main.Img_KaoSTK);
    // Pointer equality shows the tree was not rebuilt, because clicking the function already on
    // screen does nothing.
    QCOMPARE(main.TV->currentItem(), other); // the same node object: the tree was not rebuilt
    QCOMPARE(chapterRows(main.LV), otherChapters);

    // Another function and back rebuilds it, without keeping the old nodes.
    click(main.Img_MySC);
    // Leaving for the collection and coming back rebuilds the tree, so the current node returns to
    // the first group.
    click(main.Img_KaoSTK);
    QCOMPARE(main.TV->topLevelItemCount(), 5);
    QCOMPARE(main.TV->currentItem()->text(0), kFirstGroup);
    QCOMPARE(chapterRows(main.LV), kFirstGroupChapters);
}

void TestMainWindow::topLevelNodeLeavesTheListAlone() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);
    // A top-level node becomes current, but the list and FTreeID keep the first group's chapters.
    clickNode(main.TV, main.TV->topLevelItem(0));
    QCOMPARE(main.TV->currentItem(), main.TV->topLevelItem(0));
    QCOMPARE(chapterRows(main.LV), kFirstGroupChapters);
    QCOMPARE(main.state.TVData.FTreeID, QStringLiteral("11"));
}

void TestMainWindow::firstHomeClickAfterStartShowsHomeAgain() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // Hidden behind the window's back, so that only a click that acts brings it back.
    main.rzpnlMain_Home->hide();
    click(main.Img_HomePage);
    QVERIFY(main.rzpnlMain_Home->isVisible());
    // At start currentFuncType is empty, so the first home click acts even though home is already
    // on screen; the second finds cstFirstPage already set and does nothing, leaving the panel
    // hidden.
    QCOMPARE(main.currentFuncType, cstFirstPage);

    main.rzpnlMain_Home->hide();
    click(main.Img_HomePage);
    QVERIFY(!main.rzpnlMain_Home->isVisible());
}

void TestMainWindow::maximiseIsRefusedOnTheHomePage() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.imgMax);
    // On the home page the click only raises a box, and the size stays 1127 × 706.
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("首页不允许最大化！")});
    QVERIFY(!main.isMaximized());
    QCOMPARE(main.size(), QSize(1127, 706));

    click(main.Img_KaoSTK);
    click(main.imgMax);
    QVERIFY(main.isMaximized());
    // Once maximised, the button shows the max2 picture while hovered, and imgMax_1 after the
    // mouse leaves.
    QVERIFY(main.imgMax->pictureFile().endsWith(QStringLiteral("max2.png")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(main.imgMax, &leave);
    QVERIFY(main.imgMax->pictureFile().endsWith(QStringLiteral("/imgMax_1.png")));

    // Going home from a maximised function restores the normal size.
    click(main.Img_HomePage);
    QVERIFY(!main.isMaximized());
    QVERIFY(main.rzpnlMain_Home->isVisible());
    // Still the single box from the refusal, so going home from a maximised function raises none.
    QCOMPARE(MessageDialogHooks::recordedTexts().size(), 1);
}

void TestMainWindow::closeAsksBeforeEnding_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillShown");
    // Each closing path is tried with both answers; only OK ends the window.
    QTest::newRow("picture, OK") << CloseBy::Picture << mrOk << false;
    QTest::newRow("picture, Cancel") << CloseBy::Picture << mrCancel << true;
    // Alt+F4 and the system menu close the window this way.
    QTest::newRow("window closed, OK") << CloseBy::WindowClose << mrOk << false;
    QTest::newRow("window closed, Cancel") << CloseBy::WindowClose << mrCancel << true;
}

void TestMainWindow::closeAsksBeforeEnding() {
    QFETCH(CloseBy, closeBy);
    QFETCH(int, answer);
    QFETCH(bool, stillShown);
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // The next recorded box returns this answer to the code that asked.
    MessageDialogHooks::setNextAnswer(answer);
    if (closeBy == CloseBy::Picture)
        click(main.imgClose);
    else
        main.close();
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("确定退出系统？")});
    QCOMPARE(main.isVisible(), stillShown);
}

void TestMainWindow::chapterOpensForPracticeOnce_data() {
    QTest::addColumn<OpenBy>("openBy");
    QTest::newRow("double-click") << OpenBy::DoubleClick;
    QTest::newRow("Enter") << OpenBy::EnterKey;
}

void TestMainWindow::chapterOpensForPracticeOnce() {
    QFETCH(OpenBy, openBy);
    MainWindowFixture fixture;
    RecordingMainWindow& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);
    // Set beforehand so the recorded state can show that opening resets it to 0.
    main.state.nOrderNum = 12;

    const auto open = [&main, openBy] {
        // Targets the second row, chapter 112: by a click followed by a double-click on its title
        // cell, or by making it current and pressing Return.
        const QPoint secondRow = main.LV->visualItemRect(main.LV->item(1, 1)).center();
        if (openBy == OpenBy::DoubleClick) {
            QTest::mouseClick(main.LV->viewport(), Qt::LeftButton, {}, secondRow);
            QTest::mouseDClick(main.LV->viewport(), Qt::LeftButton, {}, secondRow);
        } else {
            main.LV->setCurrentCell(1, 0);
            main.LV->setFocus();
            QTest::keyClick(main.LV, Qt::Key_Return);
        }
    };
    bool singleClickWhileOpen = false;
    // Runs while the opening is under way: it notes bSingleClick and tries to open again, which
    // must not add a second entry to opened.
    main.whileOpen = [&] {
        singleClickWhileOpen = main.state.bSingleClick;
        open(); // a second opening while the practice window is up is ignored
    };
    open();

    QCOMPARE(main.opened.size(), 1);
    const TMainState& seen = main.opened.first();
    // The recorded state carries the second row: tree 112, level type 2, 7 questions, its chapter
    // label and its title.
    QCOMPARE(seen.LVData.FTreeID, QStringLiteral("112"));
    QCOMPARE(seen.LVData.FLevelType, QStringLiteral("2"));
    QCOMPARE(seen.LVData.FProblemCount, QStringLiteral("7"));
    QCOMPARE(seen.LVData.FChapters, QStringLiteral("第2章"));
    QCOMPARE(seen.first_Row1, QStringLiteral("药物剂型与药物制剂（多项选择题）"));
    QCOMPARE(seen.nOrderNum, 0);
    QCOMPARE(seen.main_function_type, cstKaoSTK);
    QVERIFY(singleClickWhileOpen);
    QVERIFY(!main.state.bSingleClick);
}

void TestMainWindow::chapterOpensInThePracticeWindow() {
    MainWindowFixture fixture;
    RecordingMainWindow& main = *fixture.window;
    main.opensPracticeWindow = true;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);

    QString title;
    QString statusText;
    bool singleClickWhileOpen = false;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // Waits for the practice page to be ready, for at most 20 s, then reads the title and the
    // first status panel and closes the window, which lets the key click return.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* practice = qobject_cast<TFrm_Problem*>(QApplication::activeModalWidget());
        if (!practice || (!practice->isReady() && waited.elapsed() < 20000))
            return;
        poll.stop();
        title = practice->Lbl_Title->text();
        statusText = practice->StatusBar1->panel(0)->text();
        singleClickWhileOpen = main.state.bSingleClick;
        practice->close();
    });
    poll.start(20);
    main.LV->setFocus();
    QTest::keyClick(main.LV, Qt::Key_Return); // returns when the practice window has closed
    // Stops the timer in case the window never opened.
    poll.stop();

    QCOMPARE(title, QStringLiteral("药物剂型与药物制剂（最佳选择题）"));
    QCOMPARE(statusText, main.statusPanelText());
    QVERIFY(singleClickWhileOpen);
    QVERIFY(!main.state.bSingleClick);
    QVERIFY(!main.findChild<TFrm_Problem*>()); // it freed itself
}

void TestMainWindow::reviewListShowsItsOwnChapters() {
    MainWindowFixture fixture([](Database& db) {
        // Notes on two questions of chapter 111 and one of chapter 113; chapter 112 (between them) has none.
        const auto registerNode = [&db](int treeId, int parentId, const QString& title) {
            // Builds the notes tree in COLLECT_TREE with FUNCTION_TYPE 2: one group under a root
            // (parent −1) and one chapter group under it.
            db.insertRow(QStringLiteral("COLLECT_TREE"), {{QStringLiteral("TREE_ID"), treeId},
                                                          {QStringLiteral("ICO_TREE_ID"), parentId},
                                                          {QStringLiteral("SUBJECT_ID"), 1},
                                                          {QStringLiteral("TREE_TITLE"), title},
                                                          {QStringLiteral("LEVEL_TYPE"), 0},
                                                          {QStringLiteral("FUNCTION_TYPE"), 2}});
        };
        registerNode(1, -1, QStringLiteral("药学专业知识（一）"));
        registerNode(11, 1, kFirstGroup);
        // Notes are written on the questions a page shows: single-choice stems, matching sub-questions.
        const auto note = [&db](const QString& stemsSql, int levelType, int treeId, int howMany) {
            // Writes FUNCTION_TYPE 2 notes on the first howMany questions of a chapter by
            // LEVEL_CODE; the matching-question query skips rows whose UPPER_LEVEL_ID is −1, so
            // only sub-questions get notes.
            Query stems =
                db.query(stemsSql + QStringLiteral(" order by LEVEL_CODE limit ?"), {treeId, howMany});
            while (stems.next())
                db.insertRow(QStringLiteral("tbl_collect"),
                             {{QStringLiteral("LEVEL_ID"), stems.value(0).toInt()},
                              {QStringLiteral("LEVEL_TYPE"), levelType},
                              {QStringLiteral("TREE_ID"), treeId},
                              {QStringLiteral("FUNCTION_TYPE"), 2},
                              {QStringLiteral("NOTES"), QStringLiteral("笔记")}});
        };
        note(QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=?"), 1, 111, 2);
        note(QStringLiteral(
                 "select LEVEL_ID from ICOM_B_RADIO_LEVEL_TABLE where TREE_ID=? and UPPER_LEVEL_ID<>-1"),
             8, 113, 1);
    });
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());

    // The collection is empty: its tree is empty and the panel says so.
    click(main.Img_MySC);
    QCOMPARE(main.state.main_function_type, cstMyShouCang);
    QVERIFY(main.rzpnlKaoSProblem->isVisible());
    QCOMPARE(main.TV->topLevelItemCount(), 0);
    QVERIFY(!main.LV->isVisible());
    QCOMPARE(main.LV->rowCount(), 0);
    QCOMPARE(main.pnl3->text(), QStringLiteral("当前没有记录数据"));

    // Notes are opened from the home page picture, so the test goes home first.
    click(main.Img_HomePage);
    click(main.rzpnlHome_Right->img_study_notes);
    QCOMPARE(main.state.main_function_type, cstStudyNotes);
    QCOMPARE(main.TV->topLevelItemCount(), 1);
    QCOMPARE(main.TV->currentItem()->text(0), kFirstGroup);
    QCOMPARE(main.state.TVData.FFunctionType, QStringLiteral("2"));
    QVERIFY(main.LV->isVisible());
    // Two rows, with chapter 112 left out: 第1章 with 2 notes and 第3章 with 1.
    QCOMPARE(main.LV->rowCount(), 2);
    QCOMPARE(main.LV->item(0, 0)->text(), QStringLiteral("第1章"));
    QCOMPARE(main.LV->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(main.LV->item(1, 0)->text(), QStringLiteral("第3章"));
    QCOMPARE(main.LV->item(1, 2)->text(), QStringLiteral("1"));
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
    saveScreenshot(&main, QStringLiteral("main-notes.png"));
}

void TestMainWindow::outlineShowsSectionTextInAViewMadeOnFirstUse() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    QVERIFY(!main.rzpnlKaoSDG->WebBrowser1); // start-up does not pay for the web engine

    // It opens on the text of the first section under the second node, not on a blank page.
    click(main.Img_KaoSTG);
    QVERIFY(main.rzpnlKaoSDG->isVisible());
    QCOMPARE(main.dxDBTreeView1->topLevelItemCount(), 4);
    QTreeWidgetItem* selected = main.dxDBTreeView1->currentItem();
    QVERIFY(selected && selected->isSelected());
    QCOMPARE(selected->text(0), QStringLiteral("（一）固体制剂"));
    QCOMPARE(selected->parent()->text(0), QStringLiteral("一、药物剂型与药物制剂"));
    HtmlView* view = main.rzpnlKaoSDG->WebBrowser1;
    QVERIFY(view);
    QTRY_VERIFY(pageText(view).contains(QStringLiteral("片剂常用辅料")));
    saveScreenshot(&main, QStringLiteral("main-outline.png"));

    // Another section replaces the text; it is waited for because loading is asynchronous.
    clickNode(main.dxDBTreeView1, nodeTitled(main.dxDBTreeView1, QStringLiteral("（二）无菌制剂与液体制剂")));
    QTRY_VERIFY(!pageText(view).contains(QStringLiteral("片剂常用辅料")));
    const QString second = pageText(view);
    QVERIFY(!second.trimmed().isEmpty());

    // A heading leaves the page as it is.
    clickNode(main.dxDBTreeView1, nodeTitled(main.dxDBTreeView1, QStringLiteral("药学专业知识（二）")));
    QCOMPARE(pageText(view), second);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestMainWindow::keysMoveThroughTreesAsClicksDo() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);
    main.TV->setFocus();
    // Down moves to the second group and loads its chapters, and Up brings the first group's
    // chapters back; a further Up reaches the top-level node and leaves the list alone.
    QTest::keyClick(main.TV, Qt::Key_Down);
    QCOMPARE(main.TV->currentItem()->text(0), QStringLiteral("第二章 生物药剂学与药物动力学"));
    QVERIFY(chapterRows(main.LV).first().startsWith(
        QStringLiteral("第1章|生物药剂学与药物动力学（最佳选择题）|9")));
    QTest::keyClick(main.TV, Qt::Key_Up);
    QCOMPARE(chapterRows(main.LV), kFirstGroupChapters);
    // A section heading reached with the keys leaves the list as it is.
    QTest::keyClick(main.TV, Qt::Key_Up);
    QCOMPARE(main.TV->currentItem(), main.TV->topLevelItem(0));
    QCOMPARE(chapterRows(main.LV), kFirstGroupChapters);

    click(main.Img_KaoSTG);
    HtmlView* view = main.rzpnlKaoSDG->WebBrowser1;
    QTRY_VERIFY(pageText(view).contains(QStringLiteral("片剂常用辅料")));
    main.dxDBTreeView1->setFocus();
    // Down in the outline moves to the next section and replaces the page text, as a click does.
    QTest::keyClick(main.dxDBTreeView1, Qt::Key_Down);
    QCOMPARE(main.dxDBTreeView1->currentItem()->text(0), QStringLiteral("（二）无菌制剂与液体制剂"));
    QTRY_VERIFY(!pageText(view).contains(QStringLiteral("片剂常用辅料")));
    QVERIFY(!pageText(view).trimmed().isEmpty());
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestMainWindow::treePanesAndListColumnsKeepTheirWidths() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // Fixed widths for the chapter and count columns; the title column gets the rest, and each
    // title plus 12 px must fit in it.
    const auto checkList = [&main] {
        QCOMPARE(main.LV->columnWidth(0), 90);
        QCOMPARE(main.LV->columnWidth(2), 332);
        // The title takes the room left, so the titles of the demo bank show whole.
        QVERIFY(main.LV->columnWidth(1) >= 333);
        for (int row = 0; row < main.LV->rowCount(); ++row)
            QVERIFY(main.LV->fontMetrics().horizontalAdvance(main.LV->item(row, 1)->text()) + 12 <=
                    main.LV->columnWidth(1));
    };
    click(main.Img_KaoSTK);
    QCOMPARE(main.TV->width(), 256);
    checkList();
    // The tree panes stay 256 px wide through maximising, restoring and switching functions.
    click(main.imgMax);
    QTRY_VERIFY(main.isMaximized());
    QCOMPARE(main.TV->width(), 256);
    checkList();
    click(main.Img_KaoSTG);
    QCOMPARE(main.dxDBTreeView1->width(), 256);
    click(main.Img_HomePage);
    // Restoring happens asynchronously, so the size is polled.
    QTRY_COMPARE(main.size(), QSize(1127, 706));
    click(main.Img_KaoSTG);
    QCOMPARE(main.dxDBTreeView1->width(), 256);
    click(main.Img_ErrorProblem);
    QCOMPARE(main.TV->width(), 256);
}

void TestMainWindow::vendorPageThatCannotOpenSaysSo() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    // No web browser here: nothing can open the address.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    click(main.rzpnlHome_Right->Img_phone);
    qputenv("PATH", path);
    const QStringList texts = MessageDialogHooks::recordedTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("无法打开浏览器")), qPrintable(texts.first()));
    // The failure is reported as one info box whose text starts with the fixed prefix.
    QCOMPARE(MessageDialogHooks::recorded().first().kind, MessageKind::Info);
}

void TestMainWindow::outlineKeepsTheNativeWindowAndItsState() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    NativeWindowWatcher watcher(&main);
    // The native window id before the web view is first made; it must survive creating the view
    // while maximised and the later restore.
    const WId native = main.winId();
    click(main.Img_KaoSTK);
    click(main.imgMax);
    QTRY_VERIFY(main.isMaximized());

    // The first outline of a run brings the web engine's view into the window.
    click(main.Img_KaoSTG);
    QVERIFY(main.rzpnlKaoSDG->WebBrowser1);
    QTRY_VERIFY(pageText(main.rzpnlKaoSDG->WebBrowser1).contains(QStringLiteral("片剂常用辅料")));
    // No WinIdChange and no surface teardown while the outline's view is added to the window.
    QCOMPARE(watcher.replaced, 0);
    QCOMPARE(main.winId(), native);
    QVERIFY(main.isMaximized());

    click(main.Img_HomePage);
    QTRY_VERIFY(!main.isMaximized());
    QTRY_COMPARE(main.size(), QSize(1127, 706));
    QCOMPARE(watcher.replaced, 0);
}

void TestMainWindow::singleNodeTreeAndOutlineShowTheirPanelsEmpty() {
    MainWindowFixture fixture([](Database& db) {
        // Only node 1 is left in the question tree and in the outline.
        db.exec(QStringLiteral("delete from ICOM_QUESTION_TREE_TABLE where TREE_ID<>1"));
        db.exec(QStringLiteral("delete from ICOM_OUTLINE_TABLE where OUTLINE_ID<>1"));
    });
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_KaoSTK);
    QCOMPARE(main.TV->topLevelItemCount(), 1);
    // The list is shown, but with no rows.
    QVERIFY(main.LV->isVisible()); // an empty chapter list
    QCOMPARE(main.LV->rowCount(), 0);

    click(main.Img_KaoSTG);
    QVERIFY(main.rzpnlKaoSDG->isVisible());
    QCOMPARE(main.dxDBTreeView1->topLevelItemCount(), 1);
    // With no section to select, nothing is selected and the web view is never made.
    QVERIFY(main.dxDBTreeView1->selectedItems().isEmpty());
    QVERIFY(!main.rzpnlKaoSDG->WebBrowser1);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestMainWindow::toolbarPictureFollowsTheMouse() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    HoverPicture* picture = main.Img_KaoSTG;
    // Picture suffixes follow the mouse: _1 at rest, _2 on enter, _3 while pressed, and _1 again
    // after leaving.
    QVERIFY(picture->pictureFile().endsWith(QStringLiteral("/Img_KaoSTG_1.jpg")));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(picture, &enter);
    QVERIFY(picture->pictureFile().endsWith(QStringLiteral("/Img_KaoSTG_2.jpg")));
    QTest::mousePress(picture, Qt::LeftButton);
    QVERIFY(picture->pictureFile().endsWith(QStringLiteral("/Img_KaoSTG_3.jpg")));
    QTest::mouseRelease(picture, Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    QVERIFY(picture->pictureFile().endsWith(QStringLiteral("/Img_KaoSTG_1.jpg")));
}

void TestMainWindow::missingPicturesKeepTheWindowUsable() {
    QTemporaryDir empty;
    // An empty folder as the application path, so every picture file is missing.
    setAppPathOverride(empty.path()); // no Images folder at all
    HoverPicture toolbar(QStringLiteral("Img_KaoSTK"), HoverPicture::Kind::Toolbar,
                         QStringLiteral("考试题库"));
    HoverPicture button(QStringLiteral("imgMin"), HoverPicture::Kind::WindowButton, QStringLiteral("–"));
    QSignalSpy clicked(&toolbar, &HoverPicture::clicked);
    // Each picture goes through enter and leave twice, so a logging step that repeats on each pass
    // would show in the log count.
    for (HoverPicture* picture : {&toolbar, &button}) {
        for (int i = 0; i < 2; ++i) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(picture, &enter);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(picture, &leave);
        }
    }
    // Gives the pictureless widget a size to click in.
    toolbar.resize(113, 113);
    QTest::mouseClick(&toolbar, Qt::LeftButton);
    // The log is read before the override is cleared.
    const QString log = QString::fromUtf8(readFile(currentLogFile()));
    setAppPathOverride(QString());
    QVERIFY(!toolbar.hasPicture());
    // Without a picture the widget still emits clicked, exactly once for the one click.
    QCOMPARE(clicked.count(), 1);
    // No box gets in the way; a window button's missing picture is logged once, not on every pass.
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
    // The window button's hover picture is logged once for both passes, and the toolbar's missing
    // pictures are not logged at all.
    QCOMPARE(log.count(QStringLiteral("imgMin_2.jpg")), 1);
    QVERIFY(!log.contains(QStringLiteral("Img_KaoSTK")));
}

// Runs the private slots in order, calling init before each test.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
