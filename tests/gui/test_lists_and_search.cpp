// The collection list and the search in the main window, with the practice window opened on
// their chapters (offscreen, real HTML engine).

#include "test_mainwindow_fixture.h"

#include "app/ChapterList.h"
#include "app/ChapterTree.h"
#include "app/HoverPicture.h"
#include "app/SearchPanel.h"
#include "practice/Collection.h"
#include "practice/QuestionSearch.h"
#include "practice/TFrm_Problem.h"
#include "render/HtmlView.h"
#include "storage/Schema.h"
#include "util/MessageDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace orlendo;
using namespace orlendo::test;

namespace {

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Flattens only two levels, each top-level title followed by its children indented by two spaces,
// so the expected lists in the tests spell out groups and their chapters and nothing deeper.
QStringList nodeTitles(const QTreeWidget* tree) {
    QStringList titles;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree->topLevelItem(i);
        titles << root->text(0);
        for (int j = 0; j < root->childCount(); ++j)
            titles << QStringLiteral("  ") + root->child(j)->text(0);
    }
    return titles;
}

// Finds a single-choice question by its chapter (TREE_ID) and its number within that chapter
// (LEVEL_CODE), giving 0 when no row matches.
qint64 questionId(Database& db, int treeId, int number) {
    return db
        .scalarInt(
            QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? and LEVEL_CODE=?"),
            {treeId, number})
        .value_or(0);
}

// Double-clicks the first chapter of the list; `whileOpen` runs once the practice window's page
// is ready and closes it when it returns true (it is asked again every 20 ms until then).
// Returns when the window has closed.
bool practiseFirstChapter(TFrm_Main& main, const std::function<bool(TFrm_Problem*)>& whileOpen) {
    // Set only once whileOpen has accepted a ready page, so a timeout or a window that never
    // opened leaves it false.
    bool done = false;
    // The double-click below does not return until the modal practice window closes, so this timer
    // is the only code that runs while the window is up.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polls that fire before the practice window is the active modal widget return without
        // doing anything.
        auto* practice = qobject_cast<TFrm_Problem*>(QApplication::activeModalWidget());
        if (!practice)
            return;
        // After 30 s the window is closed anyway, so a page that never becomes ready fails the
        // test instead of hanging it; done stays false.
        if (waited.elapsed() > 30000) {
            practice->close();
            return;
        }
        // isReady is checked first, so whileOpen never sees a half-loaded page, and a false answer
        // simply means it is asked again on the next tick.
        if (!practice->isReady() || !whileOpen(practice))
            return;
        done = true;
        practice->close();
    });
    // Started before the click because mouseDClick blocks until the window closes.
    poll.start(20);
    // The centre of the title cell (column 1) of the first row; the single click makes that row
    // current before the double-click opens it.
    const QPoint firstRow = main.LV->visualItemRect(main.LV->item(0, 1)).center();
    QTest::mouseClick(main.LV->viewport(), Qt::LeftButton, {}, firstRow);
    QTest::mouseDClick(main.LV->viewport(), Qt::LeftButton, {}, firstRow);
    return done;
}

// The question ids under the page's numbered boxes, in number order: "1:id" ...
QStringList numberedQuestions(TFrm_Problem* practice) {
    // The script walks point_1, point_2, … until an id is missing and takes the first element
    // inside each box whose id starts with "problem_"; substring(8) drops that eight-character
    // prefix, so a box holding problem_9001 gives "1:9001", and a box with no such element gives
    // "1:".
    return practice->wb1
        ->runScript(QStringLiteral(
            "(function(){var r=[];for(var n=1;;n++){var p=document.getElementById('point_'+n);if(!p)break;"
            "var q=p.querySelector('[id^=problem_]');r.push(n+':'+(q?q.id.substring(8):''));}return r;})()"))
        .toStringList();
}

// Ids of the search list, and of the single-choice questions whose stem or an option holds `text`
// (found without LIKE, so its wildcards play no part).
QList<qint64> searchList(Database& db) {
    QList<qint64> ids;
    // Rows with FUNCTION_TYPE 4 hold the search list; ordering by LEVEL_ID lets the result be
    // compared directly with singleChoiceHolding, which uses the same order.
    Query rows =
        db.query(QStringLiteral("select LEVEL_ID from tbl_collect where FUNCTION_TYPE=4 order by LEVEL_ID"));
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

QList<qint64> singleChoiceHolding(Database& db, const QString& text) {
    QList<qint64> ids;
    // instr returns a position greater than 0 only for a literal occurrence, so % and ' in the
    // text match themselves; exists makes a question count once even when several of its options
    // hold the text.
    Query rows = db.query(
        QStringLiteral("select a.LEVEL_ID from ICOM_RADIO_LEVEL_TABLE a where instr(a.LEVEL_VALUE, "
                       "?)>0 or exists (select 1 from ICOM_RADIO_QUESTION_TABLE b where "
                       "b.LEVEL_ID=a.LEVEL_ID and instr(b.QUESTION_VALUE, ?)>0) order by a.LEVEL_ID"),
        {text, text});
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

// Compares captions exactly; returns nullptr when no box carries the caption.
QCheckBox* kindBox(SearchPanel* panel, const QString& caption) {
    for (QCheckBox* box : panel->kindBoxes()) {
        if (box->text() == caption)
            return box;
    }
    return nullptr;
}

// Runs a search from the panel and waits for it to end.
bool searchFor(TFrm_Main& main, const QString& text) {
    main.pnlSearch->Edit1->setText(text);
    click(main.pnlSearch->Button1);
    // Waits up to 20 s for the search to end and returns false on timeout; a refused search never
    // starts, so the wait ends at once and the refused cases below still get true.
    return QTest::qWaitFor([&] { return !main.isSearching(); }, 20000);
}

// Single-choice questions added to chapter 111 for the search: ids far above the bank's own.
void addSearchQuestions(Database& db) {
    // Each question gets LEVEL_CODE id − 8900, so 9001 becomes question 101 of chapter 111. 9001
    // holds "100%", while 9002 holds "1000", which a LIKE pattern built from "100%" would also
    // match; a literal search must find 9001 alone. 9003 holds single quotes.
    const struct {
        int id;
        const char* text;
    } questions[] = {{9001, "配制含量为100%的乙醇溶液时应注意"},
                     {9002, "含量为1000毫克的片剂规格"},
                     {9003, "患者说：'我头痛'，应首选"}};
    for (const auto& question : questions) {
        db.insertRow(QStringLiteral("ICOM_RADIO_LEVEL_TABLE"),
                     {{QStringLiteral("LEVEL_ID"), question.id},
                      {QStringLiteral("LEVEL_CODE"), question.id - 8900},
                      {QStringLiteral("TREE_ID"), 111},
                      {QStringLiteral("CONFIG_ID"), 101},
                      {QStringLiteral("LEVEL_VALUE"), QString::fromUtf8(question.text)}});
        // One right option "A" per question, with the question's own id; all three share an option
        // text that contains neither searched text, so hits come from the stems.
        db.insertRow(QStringLiteral("ICOM_RADIO_QUESTION_TABLE"),
                     {{QStringLiteral("QUESTION_ID"), question.id},
                      {QStringLiteral("LEVEL_ID"), question.id},
                      {QStringLiteral("QUESTION_CODE"), QStringLiteral("A")},
                      {QStringLiteral("QUESTION_VALUE"), QStringLiteral("对乙酰氨基酚")},
                      {QStringLiteral("IF_RIGHT"), 1}});
    }
}

} // namespace

// Each test builds its own MainWindowFixture on a fresh bank, so collections and search lists
// written by one test are not seen by the next.
class TestListsAndSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void collectedQuestionsAreListedByChapterAndNumberedFromOne();
    void failingCountEndsTheListWithAMessage();
    void searchPanelHasTheKindsInTwoColumns();
    void searchFindsTheTextAsTypedAndOpensTheHits();
    void refusedAndCancelledSearchesKeepTheList();
};

void TestListsAndSearch::initTestCase() {
    useChineseFonts();
}

void TestListsAndSearch::init() {
    MessageDialogHooks::reset();
    // Message boxes are recorded for the checks instead of being shown; reset first so each test
    // starts with an empty record.
    MessageDialogHooks::setRecordOnly(true);
}

void TestListsAndSearch::cleanup() {
    MessageDialogHooks::reset();
}

void TestListsAndSearch::collectedQuestionsAreListedByChapterAndNumberedFromOne() {
    MainWindowFixture fixture;
    RecordingMainWindow& main = *fixture.window;
    // With this set, opening a chapter brings up the real practice window instead of only
    // recording the state.
    main.opensPracticeWindow = true;
    QVERIFY(fixture.show());
    Database& db = fixture.dm->db();

    // Collect question 2 of the first chapter of the first group and question 3 of the first
    // chapter of the second group, each from its practice page.
    const auto collectFromPage = [&](qint64 id) {
        // Guards the collect button so it is clicked once; later polls only wait for the row to
        // appear, and the window closes once exactly one FUNCTION_TYPE 1 row exists for the id.
        bool clicked = false;
        return practiseFirstChapter(main, [&](TFrm_Problem* practice) {
            if (!clicked) {
                practice->wb1->runScript(
                    QStringLiteral("document.getElementById('scbt_%1').click();").arg(id));
                clicked = true;
            }
            return db.scalarInt(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1 and "
                                               "LEVEL_ID=?"),
                                {id}) == 1;
        });
    };
    // Opening the bank selects group 11, whose first chapter is 111; clicking the second child of
    // the first top-level node moves to group 12 and chapter 121.
    click(main.Img_KaoSTK);
    QCOMPARE(main.state.TVData.FTreeID, QStringLiteral("11"));
    QVERIFY(collectFromPage(questionId(db, 111, 2)));
    clickNode(main.TV, main.TV->topLevelItem(0)->child(1));
    QCOMPARE(main.state.TVData.FTreeID, QStringLiteral("12"));
    QVERIFY(collectFromPage(questionId(db, 121, 3)));

    // The collection tree lists only the two groups that received a collected question, and each
    // group's list has one chapter row counting 1.
    click(main.Img_MySC);
    QCOMPARE(main.state.main_function_type, cstMyShouCang);
    QCOMPARE(nodeTitles(main.TV),
             (QStringList{QStringLiteral("药学专业知识（一）"), QStringLiteral("  第一章 药物剂型与药物制剂"),
                          QStringLiteral("  第二章 生物药剂学与药物动力学")}));
    QCOMPARE(chapterRows(main.LV), QStringList{QStringLiteral("第1章|药物剂型与药物制剂（最佳选择题）|1")});
    clickNode(main.TV, main.TV->topLevelItem(0)->child(1));
    QCOMPARE(chapterRows(main.LV),
             QStringList{QStringLiteral("第1章|生物药剂学与药物动力学（最佳选择题）|1")});
    saveScreenshot(&main, QStringLiteral("main-collection.png"));

    // The bank's question 3 is the list page's question 1.
    QStringList numbered;
    QVERIFY(practiseFirstChapter(main, [&](TFrm_Problem* practice) {
        numbered = numberedQuestions(practice);
        return true;
    }));
    QCOMPARE(numbered, QStringList{QStringLiteral("1:%1").arg(questionId(db, 121, 3))});
    // One success box per collect click, recorded in order.
    QCOMPARE(MessageDialogHooks::recordedTexts(), (QStringList{"收藏成功", "收藏成功"}));
}

void TestListsAndSearch::failingCountEndsTheListWithAMessage() {
    // Collected questions of the first two chapters; the second one's table is gone.
    MainWindowFixture fixture([](Database& db) {
        toggleCollect(db, kCollectCaption, {questionId(db, 111, 1), kind::Single, 111});
        const qint64 multiple =
            db.scalarInt(QStringLiteral("select LEVEL_ID from ICOM_CHECK_LEVEL_TABLE where "
                                        "TREE_ID=112 order by LEVEL_CODE"))
                .value_or(0);
        toggleCollect(db, kCollectCaption, {multiple, kind::Multiple, 112});
        // Dropped after collecting, so counting the collected multiple-choice question of chapter
        // 112 fails while chapter 111's row has already been listed.
        db.exec(QStringLiteral("drop table ICOM_CHECK_LEVEL_TABLE"));
    });
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_MySC);
    // The list stops after the first chapter, and the failure surfaces as a single plain box.
    QCOMPARE(chapterRows(main.LV), QStringList{QStringLiteral("第1章|药物剂型与药物制剂（最佳选择题）|1")});
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("无收藏！")});
    QCOMPARE(int(MessageDialogHooks::recorded().first().kind), int(MessageKind::Plain));
}

void TestListsAndSearch::searchPanelHasTheKindsInTwoColumns() {
    MainWindowFixture fixture;
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    click(main.Img_ProblemSearch);
    QCOMPARE(main.state.main_function_type, cstProblemSearch);
    QVERIFY(main.pnlSearch->isVisible());
    QVERIFY(!main.LV->isVisible());
    // The search function shows no tree at all.
    QCOMPARE(main.TV->topLevelItemCount(), 0);

    const QVector<TProblemTypeAndCountInfo>& types = fixture.dm->baseData().arrProblemTypeAndCountInfo;
    const QList<QCheckBox*> boxes = main.pnlSearch->kindBoxes();
    QCOMPARE(boxes.size(), types.size());
    QVERIFY(boxes.size() >= 3);
    // Boxes alternate columns: even indexes sit at x = 2, odd ones at x = half, with rows 18 px
    // apart from y = 2, so box 3 is at (half, 20) and box 4 at (2, 38).
    const int half = main.pnlSearch->pnlProblemType->width() / 2;
    for (int i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i]->text(), types[i].ProblemTypeName);
        QVERIFY(!boxes[i]->isChecked());
        QCOMPARE(boxes[i]->geometry().topLeft(), QPoint(i % 2 ? half : 2, 2 + 18 * (i / 2)));
        QCOMPARE(boxes[i]->height(), 16);
    }
    // One 18 px row per pair of boxes, rounded up: 5 boxes give 3 rows and 54 px.
    QCOMPARE(main.pnlSearch->pnlProblemType->height(), 18 * int((boxes.size() + 1) / 2));
    // The type panel plus fixed heights around it: with a 54 px type panel, 17 + 28 + 54 + 25 + 5
    // = 129.
    QCOMPARE(main.pnlSearch->height(), 17 + 28 + main.pnlSearch->pnlProblemType->height() + 25 + 5);

    // Ticked boxes give their codes in the order of the boxes.
    boxes[2]->setChecked(true);
    // Ticked out of order, box 2 before box 0, yet the codes come back in box order 0 then 2, as
    // ProblemType numbers in text form.
    boxes[0]->setChecked(true);
    QStringList codes;
    main.GetSearchProblemTypeOfChecked(codes);
    QCOMPARE(codes,
             (QStringList{QString::number(types[0].ProblemType), QString::number(types[2].ProblemType)}));
}

void TestListsAndSearch::searchFindsTheTextAsTypedAndOpensTheHits() {
    MainWindowFixture fixture(addSearchQuestions);
    RecordingMainWindow& main = *fixture.window;
    main.opensPracticeWindow = true;
    QVERIFY(fixture.show());
    Database& db = fixture.dm->db();
    click(main.Img_ProblemSearch);
    QCheckBox* singleChoice = kindBox(main.pnlSearch, QStringLiteral("最佳选择题"));
    QVERIFY(singleChoice);
    singleChoice->setChecked(true);

    // "100%" carries a LIKE wildcard and "'我头痛'" carries SQL quotes; each must be found literally,
    // and the expected ids are worked out independently with instr.
    for (const QString& text : {QStringLiteral("100%"), QStringLiteral("'我头痛'")}) {
        QVERIFY(searchFor(main, text));
        QVERIFY2(MessageDialogHooks::recorded().isEmpty(), qPrintable(text));
        const QList<qint64> expected = singleChoiceHolding(db, text);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(searchList(db), expected);
        QVERIFY(main.LV->isVisible());
    }
    // Each search replaces the stored list, so only the last search's hit, 9003, remains.
    QCOMPARE(searchList(db), QList<qint64>{9003});
    // The hits lie in chapter 111, shown as the first chapter row with its count of 1.
    QCOMPARE(chapterRows(main.LV), QStringList{QStringLiteral("第1章|药物剂型与药物制剂（最佳选择题）|1")});

    // A word of the bank, shown with its hits and opened for practice.
    singleChoice->setChecked(false);
    // Re-ticks single choice together with multiple choice, so the search covers two kinds.
    for (QCheckBox* box : main.pnlSearch->kindBoxes()) {
        if (box->text() == QStringLiteral("最佳选择题") || box->text() == QStringLiteral("多项选择题"))
            box->setChecked(true);
    }
    // The padding is trimmed: the stem of 9001 has no space around 乙醇溶液, yet it is found.
    QVERIFY(searchFor(main, QStringLiteral("  乙醇溶液 ")));
    // contains rather than equality, because questions already in the bank may hold the word too.
    QVERIFY(searchList(db).contains(9001));
    saveScreenshot(&main, QStringLiteral("main-search.png"));
    // The count column of the first row, which must equal the number of boxes the page shows.
    const QString shownCount = main.LV->item(0, 2)->text();
    QStringList numbered;
    QVERIFY(practiseFirstChapter(main, [&](TFrm_Problem* practice) {
        numbered = numberedQuestions(practice);
        return true;
    }));
    // Every hit of the chapter once, numbered from 1.
    QStringList expected;
    // Every stored hit of the chapter that was opened; both sides are sorted because the page
    // orders its boxes by number, not by id.
    Query hits =
        db.query(QStringLiteral("select LEVEL_ID from tbl_collect where FUNCTION_TYPE=4 and TREE_ID=?"),
                 {main.state.LVData.FTreeID});
    while (hits.next())
        expected << hits.value(0).toText();
    QStringList shownIds;
    for (const QString& entry : numbered)
        shownIds << entry.section(QLatin1Char(':'), 1);
    shownIds.sort();
    expected.sort();
    QCOMPARE(shownIds, expected);
    QCOMPARE(QString::number(numbered.size()), shownCount);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestListsAndSearch::refusedAndCancelledSearchesKeepTheList() {
    MainWindowFixture fixture(addSearchQuestions);
    TFrm_Main& main = *fixture.window;
    QVERIFY(fixture.show());
    Database& db = fixture.dm->db();
    click(main.Img_ProblemSearch);
    kindBox(main.pnlSearch, QStringLiteral("最佳选择题"))->setChecked(true);
    QVERIFY(searchFor(main, QStringLiteral("100%")));
    QCOMPARE(searchList(db), QList<qint64>{9001});

    // Two characters, however padded: refused, the list and the tree stay.
    QVERIFY(searchFor(main, QStringLiteral(" 乙醇\u3000 ")));
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{kSearchTextTooShortMessage});
    QCOMPARE(searchList(db), QList<qint64>{9001});
    QCOMPARE(main.LV->rowCount(), 1);

    // No kind ticked: the tree and the list are cleared, the stored list stays.
    MessageDialogHooks::reset();
    // Record-only is set again after reset, as in init.
    MessageDialogHooks::setRecordOnly(true);
    for (QCheckBox* box : main.pnlSearch->kindBoxes())
        box->setChecked(false);
    QVERIFY(searchFor(main, QStringLiteral("乙醇溶液")));
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{kNoSearchKindMessage});
    QCOMPARE(main.TV->topLevelItemCount(), 0);
    QVERIFY(!main.LV->isVisible());
    // Only the view is cleared; the stored search list in the database is untouched.
    QCOMPARE(searchList(db), QList<qint64>{9001});
    MessageDialogHooks::reset();
    MessageDialogHooks::setRecordOnly(true);

    kindBox(main.pnlSearch, QStringLiteral("最佳选择题"))->setChecked(true);
    // Restores a list and a tree, so the cancel below can be seen to keep them.
    QVERIFY(searchFor(main, QStringLiteral("100%")));

    // The search opens its own connection first (the key takes tens of milliseconds): Esc
    // right after the click stops it before it changes anything.
    main.pnlSearch->Edit1->setText(QStringLiteral("'我头痛'"));
    click(main.pnlSearch->Button1);
    // The click returns while the search is still running, so its progress state can be checked
    // before Esc.
    QVERIFY(main.isSearching());
    QVERIFY(main.pnlSearch->pnlProgress->isVisible());
    // The bar and the line "正在查找，按 Esc 取消" below it are shown whole.
    QVERIFY(main.pnlSearch->pnlProgress->height() >= main.pnlSearch->pnlProgress->sizeHint().height());
    // The button stays disabled while a search runs, so a second search cannot start on top of it.
    QVERIFY(!main.pnlSearch->Button1->isEnabled());
    QTest::keyClick(main.pnlSearch->Edit1, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !main.isSearching(); }, 20000));
    QVERIFY(!main.pnlSearch->pnlProgress->isVisible());
    QVERIFY(main.pnlSearch->Button1->isEnabled());
    // Cancelled before writing anything, so the earlier hit and its list row remain and no box is
    // raised.
    QCOMPARE(searchList(db), QList<qint64>{9001});
    QCOMPARE(main.LV->rowCount(), 1);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

// Builds the application object and runs every private slot in declaration order, with init and
// cleanup around each test.
QTEST_MAIN(TestListsAndSearch)
#include "test_lists_and_search.moc"
