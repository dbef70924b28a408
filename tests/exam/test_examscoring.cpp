/*
 * Tests exam scoring and the helpers around it. These cover per-question score and accuracy
 * rounding, the score row each paper part gets, and the wrong-answer list (tbl_collect rows with
 * FUNCTION_TYPE 3) with its chapter tree (COLLECT_TREE). They also cover rollback when hand-in
 * fails, recording an answer through AnswerScore, parsing page numbers out of scbt_ URLs, and the
 * ExamClock countdown. Database tests share one bank through emptyBank. Each writes a paper with
 * ScratchPaper, marks pages right or wrong, calls scorePaper, then reads the stored rows back
 * through the helpers below.
 */
#include "exam/AnswerRecording.h"
#include "exam/ExamClock.h"
#include "exam/ExamPaper.h"
#include "exam/ExamScoring.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/ScratchPaper.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using test::ScratchPaper;

namespace {

// One wrong-answer list entry. Equality compares all three fields, and toString below lets
// QCOMPARE print a mismatch.
struct ListedQuestion {
    qint64 levelId;
    int levelType;
    qint64 treeId;
    bool operator==(const ListedQuestion& o) const {
        return levelId == o.levelId && levelType == o.levelType && treeId == o.treeId;
    }
};

// Rows are read in rowid order, which is insertion order, so the expected lists also check the
// order in which scorePaper adds entries.
QList<ListedQuestion> wrongAnswerList(Database& db) {
    QList<ListedQuestion> listed;
    Query rows =
        db.query(QStringLiteral("select LEVEL_ID, LEVEL_TYPE, TREE_ID from tbl_collect where FUNCTION_TYPE=3 "
                                "order by rowid"));
    while (rows.next())
        listed.append({rows.value(0).toInt(), int(rows.value(1).toInt()), rows.value(2).toInt()});
    return listed;
}

// Sorted by TREE_ID, so the comparison checks which chapters are present and not the order they
// were added in.
QList<qint64> wrongAnswerTree(Database& db) {
    QList<qint64> ids;
    Query rows =
        db.query(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=3 order by TREE_ID"));
    while (rows.next())
        ids.append(rows.value(0).toInt());
    return ids;
}

// One bank for every case; each case starts from an empty paper and empty lists.
test::TempBank& emptyBank() {
    static test::TempBank bank;
    // This runs on every call, not only when the static bank is first built.
    ScratchPaper(bank.db()).clear();
    return bank;
}

} // namespace

// QCOMPARE finds this overload by argument type when a ListedQuestion comparison fails. QTest
// frees the returned string.
char* toString(const ListedQuestion& q) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(q.levelId).arg(q.levelType).arg(q.treeId));
}

class TestExamScoring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void perQuestionAndAccuracy_data();
    void perQuestionAndAccuracy();
    void scoreRowsPerType_data();
    void scoreRowsPerType();
    void scoreRowOfEveryPartInOrder();
    void wrongAnswersJoinTheListWithTheirChapter();
    void listMatchesLevelIdAndType();
    void secondPaperReplacesScoresWhileListGrows();
    void failingHandInChangesNothing();
    void answerRecording_data();
    void answerRecording();
    void answerNavigationPage_data();
    void answerNavigationPage();
    void clockCountsDownAndStops();
};

void TestExamScoring::perQuestionAndAccuracy_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("perQuestion");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("accuracy");
    // 20 / 30 = 0.666… rounds to two decimals as 0.67; 3 / 8 = 37.5% gives 38.
    QTest::newRow("20 over 30; 3 of 8 rounds up") << "20" << 30 << 0.67 << 3 << 8 << 38;
    // Together with the next two rows, this shows halves going to the even neighbour: 12.5 → 12,
    // 62.5 → 62, 87.5 → 88.
    QTest::newRow("1 of 8: a half goes to the even 12") << "20" << 30 << 0.67 << 1 << 8 << 12;
    QTest::newRow("5 of 8: 62.5 goes to 62") << "40" << 8 << 5.0 << 5 << 8 << 62;
    QTest::newRow("7 of 8: 87.5 goes to 88") << "10" << 3 << 3.33 << 7 << 8 << 88;
    // 60 / 40 = 1.5 exactly; 2 / 3 = 66.67% gives 67.
    QTest::newRow("2 of 3") << "60" << 40 << 1.5 << 2 << 3 << 67;
    QTest::newRow("all right") << "20" << 1 << 20.0 << 8 << 8 << 100;
    QTest::newRow("none answered") << "20" << 30 << 0.67 << 0 << 30 << 0;
    // A score that does not parse is taken as 20, so 20 / 30 = 0.67. A total of 0 gives an
    // accuracy of 0.
    QTest::newRow("score not a number counts as 20") << "abc" << 30 << 0.67 << 0 << 0 << 0;
    // Empty counts as 20 as well: 20 / 40 = 0.5; 1 / 2 = 50%.
    QTest::newRow("empty score counts as 20") << "" << 40 << 0.5 << 1 << 2 << 50;
    QTest::newRow("no questions: no division") << "20" << 0 << 0.0 << 0 << 0 << 0;
}

void TestExamScoring::perQuestionAndAccuracy() {
    QFETCH(QString, score);
    QFETCH(int, count);
    QFETCH(double, perQuestion);
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, accuracy);
    // QCOMPARE on doubles compares almost exactly, so 0.67 only matches if perQuestionScore really
    // rounds to two decimals.
    QCOMPARE(perQuestionScore(score, count), perQuestion);
    QCOMPARE(accuracyPercent(right, total), accuracy);
}

void TestExamScoring::scoreRowsPerType_data() {
    QTest::addColumn<QString>("score");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<double>("scoreTotal");
    QTest::addColumn<double>("expectedScore");
    QTest::addColumn<int>("accuracy");
    // SCORE is right × the rounded per-question score: 30 × 0.67 = 20.1, not 20. SCORE_TOTAL stays
    // at the configured 20.
    QTest::newRow("30 right of 30 at 0.67") << "20" << 30 << 0 << 20.0 << 20.1 << 100;
    // Accuracy is taken over all 30 questions, not the 28 answered: 25 / 30 = 83.3% gives 83, and
    // 25 × 0.67 = 16.75.
    QTest::newRow("25 right of 30") << "20" << 25 << 3 << 20.0 << 16.75 << 83;
    QTest::newRow("none answered") << "20" << 0 << 0 << 20.0 << 0.0 << 0;
    // A non-numeric score counts as 20 here too: 3 × 0.67 = 2.01; 3 / 30 = 10%.
    QTest::newRow("score not a number") << "二十" << 3 << 0 << 20.0 << 2.01 << 10;
}

// Pages beyond right + wrong stay unanswered: they count in the total only.
void TestExamScoring::scoreRowsPerType() {
    QFETCH(QString, score);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(double, scoreTotal);
    QFETCH(double, expectedScore);
    QFETCH(int, accuracy);
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    // write returns the part list that scorePaper walks. Here that is one part of 30 single-choice
    // questions.
    const auto parts = paper.write({{1, 30, score, QStringLiteral("单选题")}});
    paper.answerRange(1, right, answer_state::Right);
    // When wrong is 0, the range right + 1 … right is empty and nothing is marked.
    paper.answerRange(right + 1, right + wrong, answer_state::Wrong);

    const std::vector<KnowledgeScore> returned = scorePaper(bank.db(), parts);
    const std::vector<KnowledgeScore> stored = knowledgeScores(bank.db());
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(returned.size(), size_t(1));
    const KnowledgeScore& row = stored.front();
    QCOMPARE(row.SUBJECT_TYPE_ID, 1);
    QCOMPARE(row.SUBJECT_TYPE_TITLE, QStringLiteral("单选题"));
    QCOMPARE(row.PROBLEM_TOTAL, 30);
    QCOMPARE(row.RIGHT_TOTAL, right);
    QCOMPARE(row.SCORE_TOTAL, scoreTotal);
    QCOMPARE(row.SCORE, expectedScore);
    QCOMPARE(row.ACCURACY, accuracy);
    // Each wrong page adds one list entry.
    QCOMPARE(wrongAnswerList(bank.db()).size(), wrong);
}

// A paper of every kind: a row per part with questions, in the order of the parts, under the
// answerable code; a configured part without questions gets none.
void TestExamScoring::scoreRowOfEveryPartInOrder() {
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    // Pages run 1–5 (kind 8), 6–8, 9–12 (kind 3), and so on. Page 1 falls in the first part and
    // page 10 in the kind-3 part.
    auto parts = paper.write({{8, 5}, {1, 3}, {3, 4}, {2, 2}, {7, 3}, {6, 1}});
    TProblemTypeAndCountInfo empty;
    empty.ProblemType = 2;
    empty.ProblemCount = 0;
    // A part with no questions, put second. The expected rows have no entry for it.
    parts.insert(1, empty);
    paper.answer(1, answer_state::Right);
    paper.answer(10, answer_state::Right);
    // The comma operator runs scorePaper first, throws away its result, and keeps what
    // knowledgeScores reads from the table.
    const std::vector<KnowledgeScore> rows = (scorePaper(bank.db(), parts), knowledgeScores(bank.db()));
    QList<QList<int>> got;
    for (const KnowledgeScore& row : rows)
        got.append({row.SUBJECT_TYPE_ID, row.PROBLEM_TOTAL, row.RIGHT_TOTAL});
    // Kinds 8, 3 and 7 are stored as 98, 93 and 97; kinds 1, 2 and 6 keep their own number.
    const QList<QList<int>> expected{{98, 5, 1}, {1, 3, 0}, {93, 4, 1}, {2, 2, 0}, {97, 3, 0}, {6, 1, 0}};
    QCOMPARE(got, expected);
}

// A wrong case sub-question is listed under its own code, id and chapter; its chapter and the
// chapter's ancestors join the list tree once.
void TestExamScoring::wrongAnswersJoinTheListWithTheirChapter() {
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    auto parts = paper.write({{1, 2}});
    // These parts go under chapter 101. Their pages follow on from pages 1–2, so pages 3, 5 and 7
    // each open one of these parts.
    parts += paper.write({{3, 2}, {7, 2}, {8, 2}}, 101, 2);
    for (int page : {1, 3, 5, 7})
        paper.answer(page, answer_state::Wrong);
    scorePaper(bank.db(), parts);
    const QList<ListedQuestion> expected{{ScratchPaper::levelIdOfPage(1), 1, 100},
                                         {ScratchPaper::levelIdOfPage(3), 93, 101},
                                         {ScratchPaper::levelIdOfPage(5), 97, 101},
                                         {ScratchPaper::levelIdOfPage(7), 98, 101}};
    QCOMPARE(wrongAnswerList(bank.db()), expected);
    // Chapters 100 and 101 share ancestors 10 and 1. Each still appears once, although chapter 101
    // has three wrong questions.
    QCOMPARE(wrongAnswerTree(bank.db()), (QList<qint64>{1, 10, 100, 101}));
}

// A wrong multiple-choice question is listed even when a single-choice question with the same
// id is listed already; the same question twice is listed once.
void TestExamScoring::listMatchesLevelIdAndType() {
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    bank.db().insertRow(QStringLiteral("tbl_collect"),
                        {{QStringLiteral("LEVEL_ID"), ScratchPaper::levelIdOfPage(1)},
                         {QStringLiteral("LEVEL_TYPE"), 1},
                         {QStringLiteral("TREE_ID"), 100},
                         {QStringLiteral("FUNCTION_TYPE"), 3}});
    // A multiple-choice part whose page 1 gets the same level id as the entry added by hand above.
    auto parts = paper.write({{2, 1}});
    paper.answer(1, answer_state::Wrong);
    scorePaper(bank.db(), parts);
    // The second run finds (id, type 2) already listed and adds nothing.
    scorePaper(bank.db(), parts);
    const QList<ListedQuestion> expected{{ScratchPaper::levelIdOfPage(1), 1, 100},
                                         {ScratchPaper::levelIdOfPage(1), 2, 100}};
    QCOMPARE(wrongAnswerList(bank.db()), expected);
}

void TestExamScoring::secondPaperReplacesScoresWhileListGrows() {
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    const auto first = paper.write({{1, 3}, {2, 3}});
    paper.answer(1, answer_state::Wrong);
    scorePaper(bank.db(), first);
    // One score row for each of the two parts.
    QCOMPARE(knowledgeScores(bank.db()).size(), size_t(2));

    bank.db().exec(QStringLiteral("delete from ICOM_Person_Machine"));
    bank.db().exec(QStringLiteral("delete from ICOM_Person_Machine_Answer"));
    // The second paper is one kind-8 part under chapter 101. The first paper's rows were deleted
    // just before, so the second paper is written into empty tables.
    const auto second = paper.write({{8, 4}}, 101);
    paper.answer(2, answer_state::Wrong);
    paper.answer(3, answer_state::Right);
    scorePaper(bank.db(), second);

    const std::vector<KnowledgeScore> rows = knowledgeScores(bank.db());
    // The second paper's single row (kind 8 as 98) replaces both rows of the first paper, with
    // page 3 counted right.
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().SUBJECT_TYPE_ID, 98);
    QCOMPARE(rows.front().RIGHT_TOTAL, 1);
    // One entry from each paper: the list is kept across papers while the score rows are not.
    QCOMPARE(wrongAnswerList(bank.db()).size(), 2);
    // 100 comes from the first paper and 101 from the second.
    QCOMPARE(wrongAnswerTree(bank.db()), (QList<qint64>{1, 10, 100, 101}));
}

// A statement failing half-way (the list tree table is gone) leaves the earlier score rows and the
// wrong-answer list as they were.
void TestExamScoring::failingHandInChangesNothing() {
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    paper.addQuestionTree();
    const auto parts = paper.write({{1, 3}});
    paper.answer(1, answer_state::Right);
    // The first hand-in commits one score row with RIGHT_TOTAL 1.
    scorePaper(bank.db(), parts);
    paper.answer(2, answer_state::Wrong);
    // Without COLLECT_TREE, the wrong page 2 makes scorePaper fail partway through.
    bank.db().exec(QStringLiteral("drop table COLLECT_TREE"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, scorePaper(bank.db(), parts));
    // The failed run must not leave a transaction open on the shared connection.
    QVERIFY(!bank.db().inTransaction());
    // Puts the dropped table back so the reads below, and later tests on the shared bank, have it.
    ensureUserTables(bank.db());
    const std::vector<KnowledgeScore> rows = knowledgeScores(bank.db());
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().RIGHT_TOTAL, 1);
    // The empty list shows that no wrong-answer entry from the failed run remains.
    QVERIFY(wrongAnswerList(bank.db()).isEmpty());
}

void TestExamScoring::answerRecording_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("ifTrue");
    QTest::addColumn<QString>("stored");
    // A right verdict stores 1 and the answer in upper case.
    QTest::newRow("right") << 1 << "right"
                           << "b" << 1 << "B";
    QTest::newRow("wrong") << 2 << "error"
                           << "acd" << 2 << "ACD";
    QTest::newRow("all boxes unticked: wrong") << 2 << "error"
                                               << "" << 2 << "";
    // Going back to the matching placeholder daan is stored as a wrong answer, DAAN.
    QTest::newRow("matching list back to 答案") << 4 << "error"
                                                << "daan" << 2 << "DAAN";
    // Without a verdict IF_TRUE stays 0, but the answer text is still stored.
    QTest::newRow("no verdict: unanswered") << 3 << "none"
                                            << "A" << 0 << "A";
}

// The page of a sub-question shares its number with a material; only the sub-question changes.
void TestExamScoring::answerRecording() {
    QFETCH(int, page);
    QFETCH(QString, verdict);
    QFETCH(QString, answer);
    QFETCH(int, ifTrue);
    QFETCH(QString, stored);
    test::TempBank& bank = emptyBank();
    ScratchPaper paper(bank.db());
    // Pages 1–3 are single choice. Pages 4–5 are a matching set whose material row (LEVEL_TYPE 8)
    // shares LSID 4 with its first question.
    paper.write({{1, 3}, {8, 2}});
    QCOMPARE(AnswerScore(bank.db(), page, {verdict, answer}), std::optional<int>(ifTrue));
    Query rows = bank.db().query(QStringLiteral(
        "select LSID, LEVEL_TYPE, IF_TRUE, USER_ANSWER from ICOM_Person_Machine order by rowid"));
    while (rows.next()) {
        // The row that matches must have the page's LSID and must not be the material. Every other
        // row must keep IF_TRUE 0 and no answer.
        const bool isPage = rows.value(0).toInt() == page && rows.value(1).toInt() != 8;
        QCOMPARE(rows.value(2).toInt(), isPage ? ifTrue : 0);
        QCOMPARE(rows.value(3).toText(), isPage ? stored : QString());
    }
    // Only a recorded verdict counts as answered, so "none" leaves the count at 0.
    QCOMPARE(answeredCount(bank.db()), ifTrue == 0 ? 0 : 1);
    // Page 99 has no row, so no verdict code is returned.
    QCOMPARE(AnswerScore(bank.db(), 99, {verdict, answer}), std::nullopt);
}

void TestExamScoring::answerNavigationPage_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("page");
    // Only a number right after scbt_ is taken, with or without a trailing slash.
    QTest::newRow("as reported") << "http://scbt_12/" << 12;
    QTest::newRow("without slash") << "http://scbt_7" << 7;
    QTest::newRow("other command") << "http://stat12_5/" << 0;
    QTest::newRow("no number") << "http://scbt_/" << 0;
    QTest::newRow("not a number") << "http://scbt_1x/" << 0;
    // value_or(0) makes a refused URL and page 0 look the same, so these rows only check that no
    // usable page comes out.
    QTest::newRow("page 0") << "http://scbt_0/" << 0;
}

void TestExamScoring::answerNavigationPage() {
    QFETCH(QString, url);
    QFETCH(int, page);
    QCOMPARE(scbtPage(url).value_or(0), page);
}

void TestExamScoring::clockCountsDownAndStops() {
    QCOMPARE(ExamClock::caption(), QStringLiteral("考试总时间是150分钟，剩余时间是："));
    ExamClock clock;
    int ticks = 0;
    // tick returns true on the tick that runs the clock out. It returns false 149 times, so the
    // 150th tick brings 150 minutes down to 0.
    while (!clock.tick())
        QVERIFY2(++ticks < 1000, "the clock never ran out");
    QCOMPARE(ticks, 149);
    QCOMPARE(clock.minutesLeft(), 0);
    QVERIFY(!clock.running());
    // Once the clock has run out it stops, and further ticks neither report running out again nor
    // go below 0.
    QVERIFY(!clock.tick());

    ExamClock handedIn;
    for (int i = 0; i < 50; ++i)
        handedIn.tick();
    // After 50 ticks 100 minutes are left. stop freezes that value, and ticks after it report
    // nothing and leave it unchanged.
    handedIn.stop();
    for (int i = 0; i < 200; ++i)
        QVERIFY(!handedIn.tick());
    QCOMPARE(handedIn.minutesLeft(), 100);
}

// No GUI objects are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestExamScoring)
#include "test_examscoring.moc"
