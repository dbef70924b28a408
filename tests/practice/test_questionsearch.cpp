/*
 * Tests the question search: when a request is refused, how text matches, and how hits are stored
 * as FUNCTION_TYPE 4 rows in tbl_collect, with their chapters and those chapters' ancestors in
 * COLLECT_TREE. It also covers stopping through the SearchControl callbacks, splitting the work
 * onto a second connection, and SearchJob, which searches on a thread with a connection it opens
 * itself. One TempBank, built from kBank plus one extra nested row, serves every case. init clears
 * only the two list tables, so each case starts without a stored list but with the same questions.
 * The one case that adds questions deletes them again before it checks anything.
 */
#include "practice/QuestionSearch.h"
#include "practice/SearchJob.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <atomic>
#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// One section with a chapter of each searched kind. The word 青霉素 stands in single-choice
// question 1 (stem) and 3 (an option), multiple-choice question 21, two sub-questions of case
// 30 and in the text of case 34, and in a past-exam row nested two levels below row 40.
const QByteArray kBank = R"json({
  "format": "orlendo-bank", "version": 1,
  "tree": [
    { "id": 1, "title": "药学专业知识（一）", "subject": 1, "kind": 0, "order": 1, "children": [
      { "id": 10, "title": "第一章 抗生素", "kind": 0, "order": 1, "children": [
        { "id": 101, "title": "最佳选择题", "kind": 1, "order": 1, "questions": [
          { "id": 1, "text": "青霉素的作用机制是", "options": [ { "code": "A", "text": "抑制细胞壁" } ] },
          { "id": 2, "text": "头孢菌素的作用机制是", "options": [ { "code": "A", "text": "抑制细胞壁" } ] },
          { "id": 3, "text": "下列属于β-内酰胺类的是", "options": [ { "code": "A", "text": "青霉素G" } ] },
          { "id": 4, "text": "含量为100%的溶液", "options": [ { "code": "A", "text": "甲" } ] },
          { "id": 5, "text": "含量为1000的溶液", "options": [ { "code": "A", "text": "乙" } ] },
          { "id": 6, "text": "患者说：'我头痛'", "options": [ { "code": "A", "text": "丙" } ] },
          { "id": 7, "text": "路径C:\\药\\房", "options": [ { "code": "A", "text": "丁" } ] },
          { "id": 8, "text": "编号1_0的批次", "options": [ { "code": "A", "text": "戊" } ] } ] } ] },
      { "id": 11, "title": "第二章 其他题型", "kind": 0, "order": 2, "children": [
        { "id": 111, "title": "多项选择题", "kind": 2, "order": 1, "questions": [
          { "id": 21, "text": "关于青霉素正确的是", "options": [ { "code": "A", "text": "甲" } ] },
          { "id": 22, "text": "关于红霉素正确的是", "options": [ { "code": "A", "text": "乙" } ] } ] },
        { "id": 112, "title": "综合分析选择题", "kind": 3, "order": 2, "questions": [
          { "id": 30, "type": 0, "text": "患者，男，45岁，肺炎。", "children": [
            { "id": 31, "type": 0, "text": "首选青霉素的理由", "options": [ { "code": "A", "text": "甲" } ] },
            { "id": 32, "type": 0, "text": "青霉素过敏时改用", "options": [ { "code": "A", "text": "乙" } ] },
            { "id": 33, "type": 0, "text": "疗程为", "options": [ { "code": "A", "text": "丙" } ] } ] },
          { "id": 34, "type": 0, "text": "患者对青霉素过敏。", "children": [
            { "id": 35, "type": 0, "text": "可选用", "options": [ { "code": "A", "text": "丁" } ] } ] } ] },
        { "id": 113, "title": "历年真题", "kind": 4, "order": 3, "questions": [
          { "id": 40, "type": 6, "text": "一、简答", "children": [
            { "id": 41, "type": 6, "text": "（一）抗生素" } ] } ] } ] } ] }
  ]
})json";

// Rows come back in rowid order, which is the order they were stored, so the tests can check the
// order of the hits as well as their ids.
QList<qint64> searchEntries(Database& db) {
    QList<qint64> ids;
    Query rows =
        db.query(QStringLiteral("select LEVEL_ID from tbl_collect where FUNCTION_TYPE=4 order by rowid"));
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

// Sorted by tree id, so these comparisons check which chapters and ancestors are present but not
// the order they were written in.
QList<qint64> searchTree(Database& db) {
    QList<qint64> ids;
    Query rows =
        db.query(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=4 order by TREE_ID"));
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

// The search list as stored: level id, kind and chapter of each entry, in order.
QStringList searchList(Database& db) {
    QStringList entries;
    Query rows = db.query(QStringLiteral(
        "select LEVEL_ID, LEVEL_TYPE, TREE_ID from tbl_collect where FUNCTION_TYPE=4 order by rowid"));
    while (rows.next())
        entries << QStringLiteral("%1/%2/%3").arg(rows.value(0).toInt()).arg(rows.value(1).toInt()).arg(
                       rows.value(2).toInt());
    return entries;
}

// Used where the whole bank is searched. Multiple comes first, so its hits lead the stored list,
// and the bare 7 is searched next to CaseAnalysis as well.
const QList<int> kEveryKind{kind::Multiple, kind::Single, kind::CaseAnalysis, kind::PastExam,
                            kind::Subjective, 7, kind::Matching, kind::English};

} // namespace

class TestQuestionSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void refusesWithoutKindOrWithShortText_data();
    void refusesWithoutKindOrWithShortText();
    void textMatchesItselfOnly_data();
    void textMatchesItselfOnly();
    void kindsAreSearchedInTheOrderGivenIntoOneList();
    void subQuestionsAreStoredAsTheirCase();
    void nestedPastExamRowIsStoredAsItsTopMostAncestor();
    void kindWithoutStatementIsSkipped();
    void newSearchReplacesThePreviousList();
    void cancelledSearchLeavesThePreviousList_data();
    void cancelledSearchLeavesThePreviousList();
    void longStatementStopsWhenCancelled();
    void secondConnectionFindsTheSame_data();
    void secondConnectionFindsTheSame();
    void cancelledSearchOnTwoConnectionsLeavesThePreviousList();
    void jobSearchesOnAConnectionOfItsOwn();

private:
    std::unique_ptr<TempBank> m_bank;
};

void TestQuestionSearch::initTestCase() {
    m_bank = std::make_unique<TempBank>(kBank);
    // A third level below the past-exam group: 42 under 41 under 40.
    m_bank->db().insertRow(QStringLiteral("ICOM_EXERCISE_LEVEL_TABLE"),
                           {{QStringLiteral("LEVEL_ID"), 42},
                            {QStringLiteral("UPPER_LEVEL_ID"), 41},
                            {QStringLiteral("TREE_ID"), 113},
                            {QStringLiteral("LEVEL_TYPE"), 6},
                            {QStringLiteral("LEVEL_VALUE"), QStringLiteral("简述青霉素的不良反应")}});
}

// Only the two list tables are emptied, so questions and the nested row from initTestCase remain
// for every case.
void TestQuestionSearch::init() {
    Database& db = m_bank->db();
    db.exec(QStringLiteral("delete from tbl_collect"));
    db.exec(QStringLiteral("delete from COLLECT_TREE"));
}

void TestQuestionSearch::refusesWithoutKindOrWithShortText_data() {
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusal");
    const QList<int> one{kind::Single};
    QTest::newRow("no kind") << QList<int>{} << QStringLiteral("青霉素") << int(SearchRefusal::NoKind);
    QTest::newRow("no kind, short text")
        << QList<int>{} << QStringLiteral("青") << int(SearchRefusal::NoKind);
    QTest::newRow("two characters padded")
        << one << QStringLiteral("  青霉 \u3000") << int(SearchRefusal::TextTooShort);
    QTest::newRow("empty") << one << QString() << int(SearchRefusal::TextTooShort);
    QTest::newRow("three characters") << one << QStringLiteral(" 青霉素 ") << int(SearchRefusal::None);
    QTest::newRow("three latin") << one << QStringLiteral("abc") << int(SearchRefusal::None);
}

void TestQuestionSearch::refusesWithoutKindOrWithShortText() {
    QFETCH(QList<int>, kinds);
    QFETCH(QString, text);
    QFETCH(int, refusal);
    // Both sides are compared as int because the data column holds the enum as an int.
    QCOMPARE(int(searchRefusal(kinds, text)), refusal);
}

// Search text is matched literally. Under LIKE rules "100%" would also match question 5's "1000",
// and "1_0" would match question 4's "100" and question 5's "1000", so expecting only 4 and only 8
// shows that % and _ are not treated as wildcards.
void TestQuestionSearch::textMatchesItselfOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("found");
    QTest::newRow("stem or option") << QStringLiteral("青霉素") << QList<qint64>{1, 3};
    QTest::newRow("percent is a character") << QStringLiteral("100%") << QList<qint64>{4};
    QTest::newRow("underscore is a character") << QStringLiteral("1_0") << QList<qint64>{8};
    QTest::newRow("quote") << QStringLiteral("'我头") << QList<qint64>{6};
    QTest::newRow("backslash") << QStringLiteral("\\药\\") << QList<qint64>{7};
    QTest::newRow("no hit") << QStringLiteral("万古霉素") << QList<qint64>{};
}

void TestQuestionSearch::textMatchesItselfOnly() {
    QFETCH(QString, text);
    QFETCH(QList<qint64>, found);
    Database& db = m_bank->db();
    // Only the single-choice kind is searched, so every hit lies in chapter 101.
    const SearchOutcome outcome = searchQuestions(db, {kind::Single}, text);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.hits, int(found.size()));
    QCOMPARE(searchEntries(db), found);
    // The chapter and its two ancestors, when anything was found.
    QCOMPARE(searchTree(db), found.isEmpty() ? QList<qint64>{} : (QList<qint64>{1, 10, 101}));
}

// Multiple is given first, so its hit 21 is stored before 1 and 3 in one list. Each row keeps its
// own kind and chapter, and the tree holds both chapters with their ancestors, root 1 appearing
// once.
void TestQuestionSearch::kindsAreSearchedInTheOrderGivenIntoOneList() {
    Database& db = m_bank->db();
    searchQuestions(db, {kind::Multiple, kind::Single}, QStringLiteral("青霉素"));
    QCOMPARE(searchEntries(db), (QList<qint64>{21, 1, 3}));
    Query kinds = db.query(QStringLiteral("select LEVEL_TYPE, TREE_ID from tbl_collect where FUNCTION_TYPE=4 "
                                          "order by rowid"));
    QStringList seen;
    while (kinds.next())
        seen << kinds.value(0).toText() + QLatin1Char('/') + kinds.value(1).toText();
    QCOMPARE(seen, (QStringList{"2/111", "1/101", "1/101"}));
    QCOMPARE(searchTree(db), (QList<qint64>{1, 10, 11, 101, 111}));
}

void TestQuestionSearch::subQuestionsAreStoredAsTheirCase() {
    Database& db = m_bank->db();
    // Case 30 through its sub-questions 31 and 32, case 34 through its own text; kinds 3 and 7
    // search the same table, so ticking both finds nothing twice.
    searchQuestions(db, {kind::CaseAnalysis, 7}, QStringLiteral("青霉素"));
    QCOMPARE(searchEntries(db), (QList<qint64>{30, 34}));
    // Both cases are stored as kind 3 even though 7 was also ticked.
    QCOMPARE(db.scalarInt(QStringLiteral("select count(*) from tbl_collect where LEVEL_TYPE=3")), 2);
}

// The phrase appears only in row 42, which sits two levels below row 40. The entry is stored as
// 40, and the tree gets chapter 113 with its ancestors 11 and 1.
void TestQuestionSearch::nestedPastExamRowIsStoredAsItsTopMostAncestor() {
    Database& db = m_bank->db();
    searchQuestions(db, {kind::PastExam}, QStringLiteral("不良反应"));
    QCOMPARE(searchEntries(db), QList<qint64>{40});
    QCOMPARE(searchTree(db), (QList<qint64>{1, 11, 113}));
}

// Kinds 5 and 0 are searched by no statement, so they add no hits and no steps. The two hits are
// questions 1 and 3 from the single-choice kind.
void TestQuestionSearch::kindWithoutStatementIsSkipped() {
    Database& db = m_bank->db();
    int total = 0;
    SearchControl control;
    control.progressed = [&total](int, int all) { total = all; };
    const SearchOutcome outcome =
        searchQuestions(db, {5, kind::Single, 0}, QStringLiteral("青霉素"), control);
    QCOMPARE(outcome.hits, 2);
    QCOMPARE(total, 2); // one statement and the storing
}

// A new search replaces only the FUNCTION_TYPE 4 rows. The earlier list and its chapters 10 and
// 101 leave the tree, while the hand-made FUNCTION_TYPE 1 row stays.
void TestQuestionSearch::newSearchReplacesThePreviousList() {
    Database& db = m_bank->db();
    // An entry of another list stays untouched.
    db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), 2},
                                                 {QStringLiteral("LEVEL_TYPE"), 1},
                                                 {QStringLiteral("TREE_ID"), 101},
                                                 {QStringLiteral("FUNCTION_TYPE"), 1}});
    searchQuestions(db, {kind::Single}, QStringLiteral("青霉素"));
    searchQuestions(db, {kind::Multiple}, QStringLiteral("红霉素"));
    QCOMPARE(searchEntries(db), QList<qint64>{22});
    QCOMPARE(searchTree(db), (QList<qint64>{1, 11, 111}));
    QCOMPARE(db.scalarInt(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1")), 1);
}

// Multiple and CaseAnalysis give two statements and then the storing step, so a cancel at 0 stops
// before any query, at 1 between the two queries and at 2 before storing.
void TestQuestionSearch::cancelledSearchLeavesThePreviousList_data() {
    QTest::addColumn<int>("cancelAtStep"); // steps reported before the cancel
    QTest::newRow("before the first statement") << 0;
    QTest::newRow("between two statements") << 1;
    QTest::newRow("after the statements") << 2;
}

void TestQuestionSearch::cancelledSearchLeavesThePreviousList() {
    QFETCH(int, cancelAtStep);
    Database& db = m_bank->db();
    searchQuestions(db, {kind::Single}, QStringLiteral("青霉素"));

    int steps = 0;
    SearchControl control;
    // Both lambdas share steps by reference, so the cancel check turns true as soon as enough
    // progress has been reported.
    control.cancelled = [&] { return steps >= cancelAtStep; };
    control.progressed = [&](int, int) { ++steps; };
    const SearchOutcome outcome =
        searchQuestions(db, {kind::Multiple, kind::CaseAnalysis}, QStringLiteral("青霉素"), control);
    QVERIFY(outcome.cancelled);
    // Stopped while the new list is being written.
    QVERIFY(!storeSearchResult(db, {{22, kind::Multiple, 111}}, [] { return true; }));
    // The list from the first search and its tree outlive every point of cancelling, and no
    // transaction is left open.
    QCOMPARE(searchEntries(db), (QList<qint64>{1, 3}));
    QCOMPARE(searchTree(db), (QList<qint64>{1, 10, 101}));
    QVERIFY(!db.inTransaction());
}

// Adds 3000 multiple-choice rows inside one transaction so the statement runs long enough to be
// stopped from inside. They are deleted before the checks so that later cases see the original
// bank.
void TestQuestionSearch::longStatementStopsWhenCancelled() {
    Database& db = m_bank->db();
    searchQuestions(db, {kind::Single}, QStringLiteral("青霉素"));
    {
        Transaction transaction(db);
        for (int id = 1000; id < 4000; ++id)
            db.insertRow(QStringLiteral("ICOM_CHECK_LEVEL_TABLE"),
                         {{QStringLiteral("LEVEL_ID"), id},
                          {QStringLiteral("TREE_ID"), 111},
                          {QStringLiteral("LEVEL_VALUE"), QStringLiteral("一道很长的多项选择题题干")}});
        transaction.commit();
    }
    // The first look is before the statement; the next comes from inside it.
    int looks = 0;
    bool progressed = false;
    SearchControl control;
    // The first call returns false, and every later call returns true.
    control.cancelled = [&looks] { return ++looks > 1; };
    control.progressed = [&progressed](int, int) { progressed = true; };
    const SearchOutcome outcome = searchQuestions(db, {kind::Multiple}, QStringLiteral("青霉素"), control);
    db.exec(QStringLiteral("delete from ICOM_CHECK_LEVEL_TABLE where LEVEL_ID>=1000"));

    QVERIFY(outcome.cancelled);
    // No step is reported, because the only statement was stopped before it finished.
    QVERIFY(!progressed);
    QCOMPARE(searchEntries(db), (QList<qint64>{1, 3}));
    // The connection works on after the stop.
    QCOMPARE(searchQuestions(db, {kind::Multiple}, QStringLiteral("红霉素")).hits, 1);
}

// Each text runs twice: once with a working second connection, and once where opening it throws,
// which must leave the search to finish on the first connection with the same results.
void TestQuestionSearch::secondConnectionFindsTheSame_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("openFails");
    for (const bool openFails : {false, true}) {
        const char* how = openFails ? ", second connection fails" : "";
        QTest::addRow("stems, options, cases, nested rows%s", how) << QStringLiteral("青霉素") << openFails;
        QTest::addRow("options only%s", how) << QStringLiteral("抑制细胞壁") << openFails;
        QTest::addRow("top-most ancestor%s", how) << QStringLiteral("不良反应") << openFails;
        QTest::addRow("percent sign%s", how) << QStringLiteral("100%") << openFails;
        QTest::addRow("no hit%s", how) << QStringLiteral("万古霉素") << openFails;
    }
}

void TestQuestionSearch::secondConnectionFindsTheSame() {
    QFETCH(QString, text);
    QFETCH(bool, openFails);
    Database& db = m_bank->db();
    // A baseline list from one connection, which the second run is compared against entry by
    // entry.
    searchQuestions(db, kEveryKind, text);
    const QStringList alone = searchList(db);

    // Atomic because the opener may be called from a thread other than the test's.
    std::atomic_int opened{0};
    SearchControl control;
    control.openSecondConnection = [&]() -> std::unique_ptr<Database> {
        ++opened;
        if (openFails)
            throw DatabaseError(QStringLiteral("no second connection"));
        return Database::open(m_bank->path());
    };
    const SearchOutcome outcome = searchQuestions(db, kEveryKind, text, control);
    QVERIFY(!outcome.cancelled);
    // The opener is asked for exactly once per search, whether it returns a connection or throws.
    QCOMPARE(opened.load(), 1);
    // The list must match exactly, so dividing the work between two connections may not change the
    // ids, kinds, chapters or order.
    QCOMPARE(searchList(db), alone);
    QCOMPARE(outcome.hits, int(alone.size()));
}

// Only the first cancel check returns false, whichever thread asks first, so the search stops
// early on both connections and the earlier list 1, 3 stays.
void TestQuestionSearch::cancelledSearchOnTwoConnectionsLeavesThePreviousList() {
    Database& db = m_bank->db();
    searchQuestions(db, {kind::Single}, QStringLiteral("青霉素"));
    std::atomic_int looks{0}; // asked from both threads
    SearchControl control;
    control.cancelled = [&looks] { return ++looks > 1; };
    control.openSecondConnection = [this] { return Database::open(m_bank->path()); };
    QVERIFY(searchQuestions(db, kEveryKind, QStringLiteral("红霉素"), control).cancelled);
    QCOMPARE(searchEntries(db), (QList<qint64>{1, 3}));
    QVERIFY(!db.inTransaction());
}

// SearchJob opens its own connection from the path, and its committed list is then read through
// the test's connection. start refuses while a search runs. onFinished reports Completed,
// Cancelled or Failed on the test's thread.
void TestQuestionSearch::jobSearchesOnAConnectionOfItsOwn() {
    Database& db = m_bank->db();
    SearchJob job(m_bank->path());
    QList<SearchJobResult> finished;
    QList<QPair<int, int>> progressed;
    const QThread* reportedOn = nullptr;
    job.onFinished = [&](const SearchJobResult& result) {
        finished << result;
        reportedOn = QThread::currentThread();
    };
    job.onProgress = [&](int done, int total) { progressed << qMakePair(done, total); };

    QVERIFY(job.start({kind::Single, kind::Multiple}, QStringLiteral("青霉素")));
    QVERIFY(!job.start({kind::Single}, QStringLiteral("红霉素"))); // one at a time
    // qWaitFor runs the event loop, which lets the job's results reach this thread. It gives up
    // after 20 seconds.
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    QCOMPARE(reportedOn, QThread::currentThread());
    QCOMPARE(int(finished.first().end), int(SearchJobResult::End::Completed));
    QCOMPARE(finished.first().hits, 3);
    // Two statements, one per kind, plus the storing step give a total of 3, reported once per
    // step.
    QCOMPARE(progressed, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    QVERIFY(!job.isRunning());
    QCOMPARE(searchEntries(db), (QList<qint64>{1, 3, 21})); // seen by this connection

    finished.clear();
    QVERIFY(job.start({kind::Multiple}, QStringLiteral("红霉素")));
    // Cancelling straight after start must end as Cancelled and keep the list from the first run
    // unchanged.
    job.cancel();
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    QCOMPARE(int(finished.first().end), int(SearchJobResult::End::Cancelled));
    QCOMPARE(searchEntries(db), (QList<qint64>{1, 3, 21}));

    finished.clear();
    // A path that does not exist still lets start succeed; the failure arrives through onFinished,
    // with an error that names the path.
    SearchJob wrongFile(m_bank->path() + QStringLiteral(".missing"));
    wrongFile.onFinished = [&](const SearchJobResult& result) { finished << result; };
    QVERIFY(wrongFile.start({kind::Single}, QStringLiteral("青霉素")));
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    QCOMPARE(int(finished.first().end), int(SearchJobResult::End::Failed));
    QVERIFY(finished.first().error.contains(QStringLiteral(".missing")));
}

QTEST_GUILESS_MAIN(TestQuestionSearch)
#include "test_questionsearch.moc"
