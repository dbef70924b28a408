// Notes and local error reports: what the notes and feedback windows store.

#include "practice/Collection.h"
#include "practice/ErrorFeedback.h"
#include "practice/StudyNotes.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using IdList = QList<qint64>;

namespace {

// Root 1 with section 10 and its chapters 100 and 101.
void addQuestionTree(Database& db) {
    // Root 1 has parent -1. The notes tree expectations below rely on this shape: saving in
    // chapter 100 must add 100, 10 and 1.
    const struct { qint64 id, parent; } nodes[] = {{1, -1}, {10, 1}, {100, 10}, {101, 10}};
    for (const auto& node : nodes)
        db.insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                     {{QStringLiteral("TREE_ID"), node.id},
                      {QStringLiteral("ICO_TREE_ID"), node.parent},
                      {QStringLiteral("TREE_TITLE"), QStringLiteral("节点")},
                      {QStringLiteral("LEVEL_TYPE"), kind::Single}});
}

// Lists the tree ids that notes put into COLLECT_TREE, that is the FUNCTION_TYPE 2 rows, in
// ascending order, so duplicates and missing ancestors both show up.
IdList notesTree(Database& db) {
    IdList ids;
    Query rows =
        db.query(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=2 order by TREE_ID"));
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

// Gives -1 when no value comes back, so a failed count can never pass a comparison with 0 or 1.
qint64 count(Database& db, const QString& sql) {
    return db.scalarInt(sql).value_or(-1);
}

// Every ticked index must lie below kFeedbackFlagCount, and unticked flags keep their default.
// Example: {1, 9} sets only flags 1 and 9.
FeedbackReport report(qint64 levelId, std::initializer_list<int> ticked, const QString& content) {
    FeedbackReport r;
    r.levelId = levelId;
    r.levelType = kind::Single;
    for (int flag : ticked)
        r.flags[flag] = true;
    r.content = content;
    return r;
}

} // namespace

// Every case shares one TempBank. init empties the three user tables first, so a case sees only
// the question tree from initTestCase plus what it saves itself.
class TestNotesAndFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The bank and its question tree are built once, and init never clears the tree.
    void initTestCase() {
        m_bank = std::make_unique<test::TempBank>();
        addQuestionTree(db());
    }
    void init() {
        // Runs before the deletes so all three tables exist when they are emptied.
        ensureUserTables(db()); // one case drops a table
        for (const char* table : {"tbl_collect", "COLLECT_TREE", "TBL_ERROR_FEEDBACK"})
            db().exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
    }

    // Each row lists texts saved in turn to one target; the stored text must be the last of them,
    // even an empty one.
    void aNoteIsOneRowWithTheLatestText_data() {
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("once") << QStringList{QStringLiteral("先记一笔")};
        QTest::newRow("twice, latest wins")
            << QStringList{QStringLiteral("旧的"), QStringLiteral("新的 it's")};
        QTest::newRow("emptied note is kept") << QStringList{QStringLiteral("旧的"), QString()};
        QTest::newRow("empty from the start") << QStringList{QString()};
    }
    void aNoteIsOneRowWithTheLatestText() {
        QFETCH(QStringList, saved);
        const NoteTarget target{1001, kind::Single, 100};
        // A target with nothing saved loads as an empty string.
        QCOMPARE(loadNote(db(), target), QString());
        for (const QString& text : saved)
            saveNote(db(), target, text);
        // Repeated saves update one row instead of adding one.
        QCOMPARE(count(db(), QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=2")), 1);
        QCOMPARE(loadNote(db(), target), saved.last());
        // An empty note is stored as text, not NULL, as the emptied and the empty-from-the-start
        // rows show.
        QCOMPARE(count(db(), QStringLiteral("select count(*) from tbl_collect where NOTES is null")), 0);
        // After any save, even of empty text, the caption for that question is the view caption.
        QCOMPARE(notesCaption(db(), 1001, kind::Single), kViewNoteCaption);
        // Chapter 100 and its ancestors 10 and 1 appear once each, however often the note is
        // saved.
        QCOMPARE(notesTree(db()), (IdList{1, 10, 100}));
    }

    // A note is found by id, kind and chapter, so id 1001 under two kinds gives two separate
    // notes.
    void notesOfTheSameIdInOtherTablesStayApart() {
        saveNote(db(), {1001, kind::Single, 100}, QStringLiteral("单选"));
        saveNote(db(), {1001, kind::Multiple, 100}, QStringLiteral("多选"));
        QCOMPARE(loadNote(db(), {1001, kind::Single, 100}), QStringLiteral("单选"));
        QCOMPARE(loadNote(db(), {1001, kind::Multiple, 100}), QStringLiteral("多选"));
    }

    // Chapter 101 shares 10 and 1 with chapter 100, so only 101 is added to the tree.
    void aSiblingChapterAddsOnlyItself() {
        saveNote(db(), {1001, kind::Single, 100}, QStringLiteral("a"));
        saveNote(db(), {1011, kind::Single, 101}, QStringLiteral("b"));
        QCOMPARE(notesTree(db()), (IdList{1, 10, 100, 101}));
    }

    // With COLLECT_TREE gone, the tree step of saveNote throws. The note update made in the same
    // save must roll back with it, so the old text remains and no transaction is left open.
    void aFailingSaveLeavesTheEarlierNote() {
        const NoteTarget target{1001, kind::Single, 100};
        saveNote(db(), target, QStringLiteral("旧的"));
        db().exec(QStringLiteral("drop table COLLECT_TREE"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 saveNote(db(), {1001, kind::Single, 100}, QStringLiteral("新的")));
        QCOMPARE(loadNote(db(), target), QStringLiteral("旧的"));
        QVERIFY(!db().inTransaction());
    }

    void aNoteSavedInsideAnotherUnitOfWorkNests() {
        // A caller with a transaction of its own keeps control of it.
        {
            Transaction outer(db());
            saveNote(db(), {1001, kind::Single, 100}, QStringLiteral("x"));
            // saveNote neither commits nor ends the caller's transaction.
            QVERIFY(db().inTransaction());
        } // rolled back, the note with it
        // Both tables are empty, so nothing saveNote wrote escaped the outer rollback.
        QCOMPARE(count(db(), QStringLiteral("select count(*) from tbl_collect")), 0);
        QCOMPARE(count(db(), QStringLiteral("select count(*) from COLLECT_TREE")), 0);
    }

    // Content counts only when it has a non-blank character. The full-width blank U+3000 counts as
    // blank, and leading blanks before real text are allowed.
    void explanationNeedsMoreThanBlanks_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks and line breaks") << QStringLiteral("  \n\t ") << false;
        QTest::newRow("full-width blank") << QStringLiteral("\u3000") << false;
        QTest::newRow("leading blanks") << QStringLiteral("  选项B有误") << true;
    }
    void explanationNeedsMoreThanBlanks() {
        QFETCH(QString, content);
        QFETCH(bool, accepted);
        QCOMPARE(hasExplanation(content), accepted);
    }

    // Reports are keyed by level id and kind. The second report for 1001 replaces the first
    // entirely, so flags 0 and 4 do not survive.
    void aReportIsOneRowPerQuestionWithTheLatestValues() {
        QVERIFY(!loadFeedback(db(), 1001, kind::Single));
        saveFeedbackLocally(db(), report(1001, {0, 4}, QStringLiteral("  图片看不到")));
        saveFeedbackLocally(db(), report(1001, {1, 9}, QStringLiteral("  it's 'quoted'")));
        saveFeedbackLocally(db(), report(1002, {}, QStringLiteral("另一题")));
        QCOMPARE(count(db(), QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where LEVEL_ID=1001")),
                 1);
        const std::optional<FeedbackReport> stored = loadFeedback(db(), 1001, kind::Single);
        QVERIFY(stored);
        QCOMPARE(stored->content, QStringLiteral("  it's 'quoted'")); // as typed, leading blanks too
        for (int i = 0; i < kFeedbackFlagCount; ++i)
            QCOMPARE(stored->flags[i], i == 1 || i == 9);
        // Packs three flag columns into one number: REPEAT_PROBLEM as ones, NOT_IN_OUTLINE as tens
        // and IMAGE_NOT_SHOW as hundreds. 11 means flags 9 and 1 are set, and the zero hundreds
        // digit shows that flag 0 from the first report was cleared.
        QCOMPARE(count(db(), QStringLiteral(
                                 "select REPEAT_PROBLEM + NOT_IN_OUTLINE * 10 + IMAGE_NOT_SHOW * 100 from "
                                 "TBL_ERROR_FEEDBACK where LEVEL_ID=1001")),
                 11);
        QVERIFY(!loadFeedback(db(), 1001, kind::Multiple)); // identified by id and kind
    }

private:
    // Valid only after initTestCase has created the bank.
    Database& db() { return m_bank->db(); }
    std::unique_ptr<test::TempBank> m_bank;
};

QTEST_GUILESS_MAIN(TestNotesAndFeedback)
#include "test_notesandfeedback.moc"
