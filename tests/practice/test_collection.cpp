/*
 * Tests the collection and notes list code against a temporary encrypted bank. registerInListTree
 * copies a question-tree node and its ancestors into COLLECT_TREE, tagged with a list. It stops at
 * a node already registered for that list or at one missing from the question tree, and it returns
 * the number of rows it added. toggleCollect adds or removes tbl_collect entries by caption and
 * prunes list-tree rows left without content. notesCaption picks a caption by whether a notes
 * entry exists. All cases share one bank, init clears its user tables, and question ids are chosen
 * so that id / 10 is their chapter.
 */
#include "practice/Collection.h"
#include "practice/ListTree.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace orlendo;
using IdList = QList<qint64>;

namespace {

// Two roots. Root 1: section 10 with chapters 100 and 101, section 11 with chapter 110.
// Root 2: section 20 with chapter 200. Chapters hold single-choice questions.
void addQuestionTree(Database& db) {
    // A parent of -1 marks a root. Only chapters (id >= 100) get the Single level type; roots and
    // sections get 0.
    const struct {
        qint64 id, parent;
        const char* title;
    } nodes[] = {{1, -1, "药学专业知识（一）"}, {10, 1, "第一篇 药剂学"}, {100, 10, "第一章 绪论"},
                 {101, 10, "第二章 片剂"},      {11, 1, "第二篇 药理学"}, {110, 11, "第一章 总论"},
                 {2, -1, "药事管理与法规"},     {20, 2, "第一篇 法规"},   {200, 20, "第一章 药品管理法"}};
    // All nine nodes are committed together in one transaction.
    Transaction transaction(db);
    for (const auto& node : nodes)
        db.insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                     {{QStringLiteral("TREE_ID"), node.id},
                      {QStringLiteral("ICO_TREE_ID"), node.parent},
                      {QStringLiteral("TREE_TITLE"), QString::fromUtf8(node.title)},
                      {QStringLiteral("SUBJECT_ID"), 7},
                      {QStringLiteral("LEVEL_TYPE"), node.id >= 100 ? kind::Single : 0}});
    transaction.commit();
}

// Ids come back in ascending order, not path order, so a root, section and chapter compare as {1,
// 10, 100}.
IdList treeRows(Database& db, int functionType) {
    IdList ids;
    Query rows =
        db.query(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=? order by TREE_ID"),
                 {functionType});
    while (rows.next())
        ids.append(rows.value(0).toInt());
    return ids;
}

// Counts only Collection entries (FUNCTION_TYPE=1) for one id and kind. value_or(0) turns a
// missing value into zero.
qint64 collected(Database& db, qint64 levelId, int levelType) {
    return db
        .scalarInt(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1 and LEVEL_ID=? and "
                                  "LEVEL_TYPE=?"),
                   {levelId, levelType})
        .value_or(0);
}

// Question ids are chosen so that id / 10 is the chapter (1001 lies in chapter 100).
CollectedQuestion question(qint64 levelId) {
    // For example, 1011 maps to chapter 101 and 2001 to chapter 200.
    return {levelId, kind::Single, levelId / 10};
}

} // namespace

class TestCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void registrationStopsAtRegisteredNode_data();
    void registrationStopsAtRegisteredNode();
    void registrationKeepsListsApart();
    void registrationStopsAtNodeMissingFromTree();

    void uncollectCleansUpToNodeWithChildren_data();
    void uncollectCleansUpToNodeWithChildren();

    void collectWritesTheEntry();
    void uncollectKeepsSameIdOfAnotherKind();
    void failingStatementChangesNothing();
    void notesCaptionFollowsNotes();

private:
    // Held by pointer so it can be built in initTestCase and destroyed in cleanupTestCase.
    std::unique_ptr<test::TempBank> m_bank;
    Database& db() { return m_bank->db(); }
};

// One bank for all cases (making an encrypted bank costs a key derivation); each case starts
// with empty lists and the question tree of addQuestionTree().
void TestCollection::initTestCase() {
    m_bank = std::make_unique<test::TempBank>();
    addQuestionTree(db());
}

void TestCollection::cleanupTestCase() {
    m_bank.reset();
}

void TestCollection::init() {
    // Must run before the deletes below, which would fail on a missing table.
    ensureUserTables(db()); // a case drops COLLECT_TREE
    db().exec(QStringLiteral("delete from tbl_collect"));
    db().exec(QStringLiteral("delete from COLLECT_TREE"));
    // Removes the orphan nodes added by registrationStopsAtNodeMissingFromTree, so every other
    // case sees only addQuestionTree's nodes.
    db().exec(QStringLiteral("delete from ICOM_QUESTION_TREE_TABLE where TREE_ID in (31, 310)"));
}

void TestCollection::registrationStopsAtRegisteredNode_data() {
    QTest::addColumn<IdList>("registeredBefore"); // chapters registered first, in order
    QTest::addColumn<qint64>("chapter");
    // Expected return value: how many rows the call created.
    QTest::addColumn<int>("added");
    QTest::addColumn<IdList>("rowsAfter");

    QTest::newRow("first chapter: chapter, section, root")
        << IdList{} << qint64(100) << 3 << IdList{1, 10, 100};
    QTest::newRow("same chapter again") << IdList{100} << qint64(100) << 0 << IdList{1, 10, 100};
    QTest::newRow("sibling chapter") << IdList{100} << qint64(101) << 1 << IdList{1, 10, 100, 101};
    // Chapter 110 needs its section 11 added, while root 1 already exists, giving 2 rows.
    QTest::newRow("chapter of another section")
        << IdList{100} << qint64(110) << 2 << IdList{1, 10, 11, 100, 110};
    // Nothing under root 2 is registered yet, so the chapter, section and root are all added.
    QTest::newRow("chapter under another root")
        << IdList{100} << qint64(200) << 3 << IdList{1, 2, 10, 20, 100, 200};
}

void TestCollection::registrationStopsAtRegisteredNode() {
    QFETCH(IdList, registeredBefore);
    QFETCH(qint64, chapter);
    QFETCH(int, added);
    QFETCH(IdList, rowsAfter);

    for (qint64 before : registeredBefore)
        registerInListTree(db(), list::Collection, before);
    QCOMPARE(registerInListTree(db(), list::Collection, chapter), added);
    QCOMPARE(treeRows(db(), list::Collection), rowsAfter);

    // Each row is a copy of its question-tree node, tagged with the list.
    Query row = db().query(QStringLiteral("select * from COLLECT_TREE where TREE_ID=10 and FUNCTION_TYPE=1"));
    QVERIFY(row.next());
    QCOMPARE(row.value(QStringLiteral("ICO_TREE_ID")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("SUBJECT_ID")).toInt(), 7);
    QCOMPARE(row.value(QStringLiteral("TREE_TITLE")).toText(), QStringLiteral("第一篇 药剂学"));
    // The level type is copied unchanged, so the section keeps 0.
    QCOMPARE(row.value(QStringLiteral("LEVEL_TYPE")).toInt(), 0);
}

void TestCollection::registrationKeepsListsApart() {
    registerInListTree(db(), list::Collection, 100);
    // Registering the same chapter for Notes makes three fresh rows, because registration looks
    // only at rows of its own list.
    QCOMPARE(registerInListTree(db(), list::Notes, 100), 3);
    QCOMPARE(treeRows(db(), list::Notes), (IdList{1, 10, 100}));
    QCOMPARE(treeRows(db(), list::Collection), (IdList{1, 10, 100}));
}

// Node 31 points to parent 3, which does not exist. The walk adds 310 and 31, then stops, so it
// returns 2.
void TestCollection::registrationStopsAtNodeMissingFromTree() {
    // A section whose parent row is missing: no row is made up for the absent node.
    db().insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                   {{QStringLiteral("TREE_ID"), 31},
                    {QStringLiteral("ICO_TREE_ID"), 3},
                    {QStringLiteral("TREE_TITLE"), QStringLiteral("孤立")}});
    db().insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                   {{QStringLiteral("TREE_ID"), 310}, {QStringLiteral("ICO_TREE_ID"), 31}});
    QCOMPARE(registerInListTree(db(), list::Collection, 310), 2);
    QCOMPARE(treeRows(db(), list::Collection), (IdList{31, 310}));
}

void TestCollection::uncollectCleansUpToNodeWithChildren_data() {
    QTest::addColumn<IdList>("collectedQuestions");
    QTest::addColumn<qint64>("uncollect");
    QTest::addColumn<IdList>("rowsAfter");

    // Uncollecting removes the chapter's row only when no other entry remains under it. The
    // removal climbs upward while the parent is left without children.
    QTest::newRow("another question of the chapter stays collected")
        << IdList{1001, 1002} << qint64(1001) << IdList{1, 10, 100};
    QTest::newRow("sibling chapter keeps the section")
        << IdList{1001, 1011} << qint64(1001) << IdList{1, 10, 101};
    QTest::newRow("other section keeps the root") << IdList{1001, 1101} << qint64(1001) << IdList{1, 11, 110};
    QTest::newRow("last question of the only chapter") << IdList{1001} << qint64(1001) << IdList{};
    QTest::newRow("other root untouched") << IdList{1001, 2001} << qint64(1001) << IdList{2, 20, 200};
}

void TestCollection::uncollectCleansUpToNodeWithChildren() {
    QFETCH(IdList, collectedQuestions);
    QFETCH(qint64, uncollect);
    QFETCH(IdList, rowsAfter);

    for (qint64 id : collectedQuestions)
        QCOMPARE(toggleCollect(db(), kCollectCaption, question(id)), CollectChange::Collected);
    // Notes of the same chapter live in their own list tree and stay.
    registerInListTree(db(), list::Notes, uncollect / 10);

    // The caption passed in selects the action: kCollectCaption adds and kUncollectCaption
    // removes, as the returned CollectChange shows.
    QCOMPARE(toggleCollect(db(), kUncollectCaption, question(uncollect)), CollectChange::Uncollected);
    QCOMPARE(collected(db(), uncollect, kind::Single), 0);
    for (qint64 id : collectedQuestions)
        if (id != uncollect)
            QCOMPARE(collected(db(), id, kind::Single), 1);
    QCOMPARE(treeRows(db(), list::Collection), rowsAfter);
    // The Notes tree still holds root, section and chapter; pruning touches only the Collection
    // list.
    QCOMPARE(treeRows(db(), list::Notes).size(), 3);
}

void TestCollection::collectWritesTheEntry() {
    // The entry stores the given kind and chapter, marks the Collection list, and leaves NOTES
    // null.
    toggleCollect(db(), kCollectCaption, {1001, kind::Multiple, 100});
    Query row = db().query(QStringLiteral("select * from tbl_collect"));
    QVERIFY(row.next());
    QCOMPARE(row.value(QStringLiteral("LEVEL_ID")).toInt(), 1001);
    QCOMPARE(row.value(QStringLiteral("LEVEL_TYPE")).toInt(), kind::Multiple);
    QCOMPARE(row.value(QStringLiteral("TREE_ID")).toInt(), 100);
    QCOMPARE(row.value(QStringLiteral("FUNCTION_TYPE")).toInt(), list::Collection);
    QVERIFY(row.value(QStringLiteral("NOTES")).isNull());
    QVERIFY(!row.next());
}

void TestCollection::uncollectKeepsSameIdOfAnotherKind() {
    toggleCollect(db(), kCollectCaption, {1001, kind::Single, 100});
    toggleCollect(db(), kCollectCaption, {1001, kind::CaseAnalysis, 101});
    // Uncollect matches on both id and kind. The CaseAnalysis entry under chapter 101 keeps 1, 10
    // and 101, while 100 is pruned.
    toggleCollect(db(), kUncollectCaption, {1001, kind::Single, 100});
    QCOMPARE(collected(db(), 1001, kind::Single), 0);
    QCOMPARE(collected(db(), 1001, kind::CaseAnalysis), 1);
    QCOMPARE(treeRows(db(), list::Collection), (IdList{1, 10, 101}));
}

void TestCollection::failingStatementChangesNothing() {
    // With COLLECT_TREE gone, registration fails. The expected DatabaseError must leave
    // tbl_collect without the new entry.
    db().exec(QStringLiteral("drop table COLLECT_TREE"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, toggleCollect(db(), kCollectCaption, question(1001)));
    QCOMPARE(db().scalarInt(QStringLiteral("select count(*) from tbl_collect")), 0);
}

void TestCollection::notesCaptionFollowsNotes() {
    QCOMPARE(notesCaption(db(), 1001, kind::Single), kAddNoteCaption);
    // Even an empty NOTES text counts as a note, which switches the caption to kViewNoteCaption.
    db().insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), 1001},
                                                   {QStringLiteral("LEVEL_TYPE"), kind::Single},
                                                   {QStringLiteral("TREE_ID"), 100},
                                                   {QStringLiteral("FUNCTION_TYPE"), list::Notes},
                                                   {QStringLiteral("NOTES"), QString()}});
    QCOMPARE(notesCaption(db(), 1001, kind::Single), kViewNoteCaption);
    QCOMPARE(notesCaption(db(), 1002, kind::Single), kAddNoteCaption);
    // The same id in another question table is another question.
    QCOMPARE(notesCaption(db(), 1001, kind::Multiple), kAddNoteCaption);
}

// No GUI is involved, so a core application is enough.
QTEST_GUILESS_MAIN(TestCollection)
#include "test_collection.moc"
