/*
 * Tests the chapter catalog on one temporary bank built from kBank. It covers the section and
 * group tree of the bank and of the collection, notes and error lists, which come from
 * COLLECT_TREE rows marked by FUNCTION_TYPE. It also covers chapter rows with their numbering and
 * counts, per-kind counts from stem tables, and the query plan of the count statement. Last, it
 * checks how counts from a callback filter the review lists or cut them short.
 */
#include "app/ChapterCatalog.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Two sections stored out of display order; the first has two chapter groups,
// the group "第一章" holds chapters of several kinds.
const QByteArray kBank = R"json({
  "format": "orlendo-bank", "version": 1,
  "tree": [
    { "id": 2, "title": "药学专业知识（二）", "subject": 2, "kind": 0, "order": 2, "children": [
      { "id": 21, "title": "第一章 抗感染药物", "subject": 2, "kind": 0, "order": 1 } ] },
    { "id": 1, "title": "药学专业知识（一）", "subject": 1, "kind": 0, "order": 1, "children": [
      { "id": 12, "title": "第二章 药物分析", "subject": 1, "kind": 0, "order": 2 },
      { "id": 11, "title": "第一章 药物剂型", "subject": 1, "kind": 0, "order": 1, "children": [
        { "id": 113, "title": "配伍选择题", "kind": 8, "order": 3, "questions": [
          { "code": 1, "text": "题组一", "answer": "A", "answerCount": 4 },
          { "code": 5, "text": "题组二", "answer": "B", "answerCount": 4 } ] },
        { "id": 111, "title": "最佳选择题", "kind": 1, "order": 1, "questions": [
          { "code": 1, "text": "一" }, { "code": 2, "text": "二" }, { "code": 3, "text": "三" } ] },
        { "id": 112, "title": "多项选择题", "kind": 2, "order": 2 },
        { "id": 114, "title": "本章说明", "kind": 0, "order": 4 } ] } ] }
  ]
})json";

// Adds one COLLECT_TREE row: ICO_TREE_ID is the parent node and FUNCTION_TYPE the list code, with
// subject and level fixed at 1 and 0.
void addListNode(Database& db, int treeId, int parentId, const QString& title, int functionType) {
    db.insertRow(QStringLiteral("COLLECT_TREE"), {{QStringLiteral("TREE_ID"), treeId},
                                                  {QStringLiteral("ICO_TREE_ID"), parentId},
                                                  {QStringLiteral("SUBJECT_ID"), 1},
                                                  {QStringLiteral("TREE_TITLE"), title},
                                                  {QStringLiteral("LEVEL_TYPE"), 0},
                                                  {QStringLiteral("FUNCTION_TYPE"), functionType}});
}

// Keeps the rows' order, so comparing these lists checks both the labels and their sequence.
QStringList labelsOf(const ChapterListRows& rows) {
    QStringList labels;
    for (const TListItemContent& chapter : rows.chapters)
        labels << chapter.FChapters;
    return labels;
}

QStringList countsOf(const ChapterListRows& rows) {
    QStringList counts;
    for (const TListItemContent& chapter : rows.chapters)
        counts << chapter.FProblemCount;
    return counts;
}

} // namespace

class TestChapterCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bankTreeHasSectionsAndGroupsInOrder();
    void listTreeHasOnlyTheRowsOfItsCode();
    void bankChaptersAreNumberedAndCounted();
    void countOfEachKindComesFromItsStemTable_data();
    void countOfEachKindComesFromItsStemTable();
    void countsReadAnIndexNotTheQuestions_data();
    void countsReadAnIndexNotTheQuestions();
    void reviewListLeavesOutEmptyChaptersKeepingTheirNumbers();
    void failingReviewCountEndsTheListKeepingWhatCameBefore();

private:
    // One bank for the whole run (making an encrypted bank is slow); tests only add rows of their own.
    std::unique_ptr<TempBank> m_bank;
};

void TestChapterCatalog::initTestCase() {
    m_bank = std::make_unique<TempBank>(kBank);
    // Every stem table holds a row of chapter 500; only the kind's own table decides its count.
    for (int kind : questionKinds()) {
        // LEVEL_CODE 40 + kind gives each stem table its own highest code for tree 500; for
        // example kind 1 is stored with 41, which the count test then expects.
        m_bank->db().insertRow(stemTableOf(kind), {{QStringLiteral("LEVEL_ID"), 9000 + kind},
                                                   {QStringLiteral("LEVEL_CODE"), 40 + kind},
                                                   {QStringLiteral("TREE_ID"), 500}});
    }
}

void TestChapterCatalog::bankTreeHasSectionsAndGroupsInOrder() {
    TempBank& bank = *m_bank;
    // Section 2 is stored before section 1 but has order 2, so the result follows "order": section
    // 1 first, then its groups 11 and 12.
    const std::vector<ChapterTreeSection> sections = chapterTreeSections(bank.db(), cstKaoSTK);
    QCOMPARE(sections.size(), size_t(2));
    QCOMPARE(sections[0].title, QStringLiteral("药学专业知识（一）"));
    QCOMPARE(sections[1].title, QStringLiteral("药学专业知识（二）"));
    QCOMPARE(sections[0].groups.size(), size_t(2));
    const TTreeNodeContent& first = sections[0].groups[0];
    QCOMPARE(first.FTreeTitle, QStringLiteral("第一章 药物剂型"));
    // Ids come back as text, and the parent id of a group is its section's id.
    QCOMPARE(first.FTreeID, QStringLiteral("11"));
    QCOMPARE(first.FICO_TreeID, QStringLiteral("1"));
    QCOMPARE(first.FSubjectID, QStringLiteral("1"));
    QCOMPARE(first.FLevelType, QStringLiteral("0"));
    // Bank tree nodes have no function type; nodes read from a list tree carry their list code, as
    // the next test shows.
    QVERIFY(first.FFunctionType.isEmpty());
    QCOMPARE(sections[0].groups[1].FTreeID, QStringLiteral("12"));
    QCOMPARE(sections[1].groups[0].FTreeID, QStringLiteral("21"));
}

void TestChapterCatalog::listTreeHasOnlyTheRowsOfItsCode() {
    TempBank& bank = *m_bank;
    Database& db = bank.db();
    // Node 2 has no child under the collection code, so its section is listed with no groups.
    addListNode(db, 1, kRootId, QStringLiteral("药学专业知识（一）"), list::Collection);
    addListNode(db, 11, 1, QStringLiteral("第一章 药物剂型"), list::Collection);
    addListNode(db, 2, kRootId, QStringLiteral("药学专业知识（二）"), list::Collection);
    // The same nodes registered for the notes list belong to that list only.
    addListNode(db, 1, kRootId, QStringLiteral("药学专业知识（一）"), list::Notes);
    addListNode(db, 12, 1, QStringLiteral("第二章 药物分析"), list::Notes);

    const std::vector<ChapterTreeSection> collection = chapterTreeSections(db, cstMyShouCang);
    // The collection code picks nodes 1, 11 and 2 only: two sections, the first holding group 11.
    QCOMPARE(collection.size(), size_t(2));
    QCOMPARE(collection[0].groups.size(), size_t(1));
    QCOMPARE(collection[0].groups[0].FTreeID, QStringLiteral("11"));
    // The group carries the code it was stored under, which here reads as "1".
    QCOMPARE(collection[0].groups[0].FFunctionType, QStringLiteral("1"));
    QVERIFY(collection[1].groups.empty());

    const std::vector<ChapterTreeSection> notes = chapterTreeSections(db, cstStudyNotes);
    // The notes code picks nodes 1 and 12 only, so one section holds group 12. The error list has
    // no rows and yields no sections.
    QCOMPARE(notes.size(), size_t(1));
    QCOMPARE(notes[0].groups.size(), size_t(1));
    QCOMPARE(notes[0].groups[0].FTreeID, QStringLiteral("12"));
    QVERIFY(chapterTreeSections(db, cstErrorProblem).empty());
}

void TestChapterCatalog::bankChaptersAreNumberedAndCounted() {
    TempBank& bank = *m_bank;
    // Group 11's children come back by "order" as 111, 112, 113, 114. Their labels number them by
    // position, whatever their ids.
    const ChapterListRows rows = chapterListRows(bank.db(), cstKaoSTK, QStringLiteral("11"), {});
    QCOMPARE(labelsOf(rows), (QStringList{"第1章", "第2章", "第3章", "第4章"}));
    // Highest LEVEL_CODE, not the number of rows; no questions or no stem table: 0.
    QCOMPARE(countsOf(rows), (QStringList{"3", "0", "5", "0"}));
    // Tree id, title and kind of each chapter come from its node; 111 is kind 1.
    QCOMPARE(rows.chapters[0].FTreeID, QStringLiteral("111"));
    QCOMPARE(rows.chapters[0].FTreeTitle, QStringLiteral("最佳选择题"));
    QCOMPARE(rows.chapters[0].FLevelType, QStringLiteral("1"));
    QCOMPARE(rows.chapters[2].FLevelType, QStringLiteral("8"));
    QVERIFY(!rows.countFailed);
    // Group 12 has no children, so its list is empty.
    QVERIFY(chapterListRows(bank.db(), cstKaoSTK, QStringLiteral("12"), {}).chapters.empty());
}

void TestChapterCatalog::countOfEachKindComesFromItsStemTable_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    for (int kind : questionKinds())
        QTest::addRow("kind %d", kind) << kind << 40 + kind;
    QTest::newRow("kind 0, no stem table") << 0 << 0;
    QTest::newRow("kind 5, no stem table") << 5 << 0;
    QTest::newRow("kind 7, no stem table") << 7 << 0;
}

void TestChapterCatalog::countOfEachKindComesFromItsStemTable() {
    QFETCH(int, kind);
    QFETCH(int, expected);
    QCOMPARE(bankQuestionCount(m_bank->db(), kind, QStringLiteral("500")), expected);
    QCOMPARE(bankQuestionCount(m_bank->db(), kind, QStringLiteral("501")), 0);
}

void TestChapterCatalog::countsReadAnIndexNotTheQuestions_data() {
    QTest::addColumn<int>("kind");
    for (int kind : questionKinds())
        QTest::addRow("kind %d", kind) << kind;
}

// A chapter list of 100 chapters of 1,000 questions stays fast only while
// each count is answered from the index alone.
void TestChapterCatalog::countsReadAnIndexNotTheQuestions() {
    QFETCH(int, kind);
    // Prefixing the count statement with "explain query plan" makes SQLite describe the statement
    // instead of running it; 500 is bound as the tree id.
    Query plan =
        m_bank->db().query(QStringLiteral("explain query plan ") + questionCountStatement(kind), {500});
    QVERIFY(plan.next());
    const QString detail = plan.value(QStringLiteral("detail")).toText();
    // The first plan row must name a covering index; the detail is printed when it does not.
    QVERIFY2(detail.contains(QStringLiteral("COVERING INDEX")), qPrintable(detail));
}

void TestChapterCatalog::reviewListLeavesOutEmptyChaptersKeepingTheirNumbers() {
    TempBank& bank = *m_bank;
    QStringList asked;
    // The callback is asked once per chapter, in order, with the list code, the chapter's kind and
    // its tree id. Here 111 answers 2, 114 answers −1 and the others answer 0.
    const ChapterListRows rows =
        chapterListRows(bank.db(), cstMyShouCang, QStringLiteral("11"),
                        [&asked](const QString& listCode, const QString& levelType, const QString& treeId) {
                            asked << listCode + QLatin1Char('/') + levelType + QLatin1Char('/') + treeId;
                            if (treeId == QLatin1String("111"))
                                return 2;
                            if (treeId == QLatin1String("114"))
                                return -1; // a kind without a list renderer is listed with -1
                            return 0;
                        });
    // Every chapter is asked about, each with the collection's code "1" and its own kind.
    QCOMPARE(asked, (QStringList{"1/1/111", "1/2/112", "1/8/113", "1/0/114"}));
    // 112 and 113 answer 0 and are dropped. The kept chapters still carry their position numbers 1
    // and 4, not 1 and 2.
    QCOMPARE(labelsOf(rows), (QStringList{"第1章", "第4章"}));
    QCOMPARE(countsOf(rows), (QStringList{"2", "-1"}));
}

void TestChapterCatalog::failingReviewCountEndsTheListKeepingWhatCameBefore() {
    TempBank& bank = *m_bank;
    // 111 and 112 answer 1, and 113 throws. The list stops at 113, and 114 is never asked about or
    // listed.
    const ChapterListRows rows =
        chapterListRows(bank.db(), cstErrorProblem, QStringLiteral("11"),
                        [](const QString&, const QString&, const QString& treeId) -> int {
                            if (treeId == QLatin1String("113"))
                                throw DatabaseError(QStringLiteral("no such table"));
                            return 1;
                        });
    // countFailed tells the caller the list was cut short rather than complete.
    QVERIFY(rows.countFailed);
    QCOMPARE(labelsOf(rows), (QStringList{"第1章", "第2章"}));
}

QTEST_GUILESS_MAIN(TestChapterCatalog)
#include "test_chaptercatalog.moc"
