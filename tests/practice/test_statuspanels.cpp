/*
 * Checks the status-panel board of a practice page and the free layout and text helpers around it.
 * The board keeps one colour per question number, and markAnswered, applyResult and select move
 * those colours. done and notDone are read back from the board and checked against the colours
 * each test expects. The layout tests pin the group box height and panel positions for given
 * totals. The text tests pin the cut group caption, the counter strings and the bound that
 * statusPanelCount puts on a chapter's count string.
 */
#include "practice/StatusPanels.h"

#include <QtTest>

using namespace orlendo;

Q_DECLARE_METATYPE(PanelColour)

class TestStatusPanels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countsOnlyButtonFaceAsNotDone();
    void laterResultRecoloursWithoutChangingCount();
    void clickMovesRedAmongUnansweredPanels();
    void numbersWithoutPanelChangeNothing();

    void groupBoxLayout_data();
    void groupBoxLayout();
    void captionCutAfterFifteenCharacters_data();
    void captionCutAfterFifteenCharacters();
    void counterTexts();
    void panelCountIsBounded_data();
    void panelCountIsBounded();
};

// Ten questions: 1 answered, panel 5 clicked without an answer, 2 answered.
void TestStatusPanels::countsOnlyButtonFaceAsNotDone() {
    // A new board starts with every panel ButtonFace, so all ten count as not done.
    StatusPanelBoard board(10);
    QCOMPARE(board.notDone(), 10);

    board.markAnswered(1);
    board.applyResult(1, QStringLiteral("right"));
    board.select(5);
    board.markAnswered(2);
    board.applyResult(2, QStringLiteral("error"));

    QCOMPARE(board.colour(1), PanelColour::Green);
    QCOMPARE(board.colour(2), PanelColour::Red);
    QCOMPARE(board.colour(5), PanelColour::Red);
    // Panel 5 is red from the click though never answered, and done counts it: panels 1, 2 and 5
    // make 3. notDone is the 7 panels still ButtonFace.
    QCOMPARE(board.done(), 3);
    QCOMPARE(board.notDone(), 7);
    QCOMPARE(completedText(board.done()), QStringLiteral("已完成：3题"));
    QCOMPARE(notCompletedText(board.notDone()), QStringLiteral("未完成：7题"));
}

void TestStatusPanels::laterResultRecoloursWithoutChangingCount() {
    StatusPanelBoard board(4);
    board.markAnswered(3);
    // After the first result panel 3 counts as done. The second result turns it from Red to Green
    // while done stays 1, so one panel is counted once however many results arrive.
    QVERIFY(board.applyResult(3, QStringLiteral("error")));
    QCOMPARE(board.done(), 1);
    QVERIFY(board.applyResult(3, QStringLiteral("right")));
    QCOMPARE(board.colour(3), PanelColour::Green);
    QCOMPARE(board.done(), 1);
    // A value other than right or error (a missing result element reads empty) leaves the colour.
    QVERIFY(!board.applyResult(3, QString()));
    QVERIFY(!board.applyResult(3, QStringLiteral("none")));
    QCOMPARE(board.colour(3), PanelColour::Green);
}

void TestStatusPanels::clickMovesRedAmongUnansweredPanels() {
    StatusPanelBoard board(6);
    board.markAnswered(4);
    board.applyResult(4, QStringLiteral("right"));

    // Each select returns the panels whose colour that click changed. Selecting 3 makes it red;
    // selecting 5 then puts 3 back to ButtonFace and makes 5 red, so both 3 and 5 come back.
    QCOMPARE(board.select(3), QList<int>{3});
    QCOMPARE(board.select(5), (QList<int>{3, 5}));
    QCOMPARE(board.colour(3), PanelColour::ButtonFace);
    QCOMPARE(board.colour(5), PanelColour::Red);
    QCOMPARE(board.colour(4), PanelColour::Green);
    // Clicking an answered panel only clears the red of the others.
    QCOMPARE(board.select(4), QList<int>{5});
    QCOMPARE(board.colour(4), PanelColour::Green);

    // Answered without a usable result: flagged, so clicks no longer touch it.
    board.markAnswered(6);
    board.select(6);
    QCOMPARE(board.colour(6), PanelColour::ButtonFace);
}

void TestStatusPanels::numbersWithoutPanelChangeNothing() {
    StatusPanelBoard board(3);
    // Panel 4 does not exist on a three-panel board, and 0 lies below panel 1. applyResult returns
    // false for both, and the counts stay as they were.
    board.markAnswered(4);
    QVERIFY(!board.applyResult(4, QStringLiteral("right")));
    QVERIFY(!board.applyResult(0, QStringLiteral("right")));
    QCOMPARE(board.notDone(), 3);

    StatusPanelBoard empty(0);
    QCOMPARE(empty.done(), 0);
    QCOMPARE(empty.notDone(), 0);
}

void TestStatusPanels::groupBoxLayout_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("lastPanel");

    // Rows are 38 pixels apart under a 25-pixel caption strip, with six panels to a row and
    // columns 38 apart from x 10. For 1,000 panels, 167 rows give 25 + 167 × 38 = 6371. Panel 1000
    // falls in row 166, column 3, so it sits at (10 + 3 × 38, 25 + 166 × 38) = (124, 6333).
    QTest::newRow("none: only the caption strip") << 0 << 25 << QPoint();
    QTest::newRow("one row of six") << 6 << 63 << QPoint(200, 25);
    QTest::newRow("seventh starts the second row") << 7 << 101 << QPoint(10, 63);
    QTest::newRow("1,000 questions") << 1000 << 6371 << QPoint(124, 6333);
}

void TestStatusPanels::groupBoxLayout() {
    QFETCH(int, total);
    QFETCH(int, height);
    QFETCH(QPoint, lastPanel);
    QCOMPARE(groupBoxHeight(total), height);
    // panelPosition takes 1-based numbers, so an empty board has no last panel to check.
    if (total > 0)
        QCOMPARE(panelPosition(total), lastPanel);
    QCOMPARE(panelPosition(1), QPoint(10, 25));
}

void TestStatusPanels::captionCutAfterFifteenCharacters_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // The cut counts characters, not UTF-16 units. In the third row the fifteenth character is a
    // surrogate pair and stays whole; only the X after it is replaced by the three dots.
    QTest::newRow("15 characters: whole") << "一二三四五六七八九十一二三四五"
                                          << "一二三四五六七八九十一二三四五";
    QTest::newRow("16 characters: cut") << "一二三四五六七八九十一二三四五六"
                                        << "一二三四五六七八九十一二三四五...";
    QTest::newRow("character outside the basic plane kept whole")
        << QStringLiteral("一二三四五六七八九十一二三四\U00020BB7X")
        << QStringLiteral("一二三四五六七八九十一二三四\U00020BB7...");
}

void TestStatusPanels::captionCutAfterFifteenCharacters() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QCOMPARE(groupCaption(title), caption);
}

void TestStatusPanels::counterTexts() {
    // Counts are printed without digit grouping, so 1000 stays 1000, and zero still gives the full
    // text.
    QCOMPARE(totalText(0), QStringLiteral("共    计：0题"));
    QCOMPARE(notCompletedText(1000), QStringLiteral("未完成：1000题"));
    QCOMPARE(completedText(12), QStringLiteral("已完成：12题"));
}

void TestStatusPanels::panelCountIsBounded_data() {
    QTest::addColumn<QString>("chapterCount");
    QTest::addColumn<int>("panels");
    // statusPanelCount clamps the parsed count to 0 through kMaxStatusPanels. Empty and negative
    // strings give 0, and any value from the bound up, including one past 32 bits, gives the
    // bound.
    QTest::newRow("ordinary chapter") << "120" << 120;
    QTest::newRow("empty chapter") << "" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("just at the bound") << "5000" << kMaxStatusPanels;
    QTest::newRow("code far above the questions") << "300000" << kMaxStatusPanels;
    QTest::newRow("beyond 32 bits") << "9999999999" << kMaxStatusPanels;
}

void TestStatusPanels::panelCountIsBounded() {
    QFETCH(QString, chapterCount);
    QFETCH(int, panels);
    QCOMPARE(statusPanelCount(chapterCount), panels);
}

// Creates no application object, so the board and the helpers run without widgets or an event
// loop.
QTEST_APPLESS_MAIN(TestStatusPanels)
#include "test_statuspanels.moc"
