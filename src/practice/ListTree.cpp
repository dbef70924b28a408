/*
 * Builds and prunes the per-list copies of the question tree in COLLECT_TREE, three levels deep:
 * chapter, parent, grandparent. Both walks start at a chapter and climb through ICO_TREE_ID taken
 * from ICOM_QUESTION_TREE_TABLE, one level per step. Registering stops where the list's tree
 * already has the node; cleaning up stops at the first node that is still needed.
 */
#include "practice/ListTree.h"

#include "storage/Database.h"

#include <optional>

namespace orlendo {

namespace {

constexpr int kTreeLevels = 3; // chapter, its parent, its grandparent

struct QuestionTreeNode {
    qint64 parent = 0;
    QVariant subjectId;
    QVariant title;
    QVariant levelType;
};

// Reads a node of the question tree; nullopt when no row has that id. Its ICO_TREE_ID is taken as
// the parent for the climb.
std::optional<QuestionTreeNode> questionTreeNode(Database& db, qint64 treeId) {
    Query row = db.query(QStringLiteral("select * from ICOM_QUESTION_TREE_TABLE where tree_id=?"), {treeId});
    if (!row.next())
        return std::nullopt;
    // The other columns stay raw variants so they are copied into COLLECT_TREE as stored, NULLs
    // included.
    return QuestionTreeNode{row.value(QStringLiteral("ICO_TREE_ID")).toInt(),
                            row.value(QStringLiteral("SUBJECT_ID")).toVariant(),
                            row.value(QStringLiteral("TREE_TITLE")).toVariant(),
                            row.value(QStringLiteral("LEVEL_TYPE")).toVariant()};
}

// A count query that yields no value counts as zero.
qint64 count(Database& db, const QString& sql, int functionType, qint64 treeId) {
    return db.scalarInt(sql, {functionType, treeId}).value_or(0);
}

} // namespace

int registerInListTree(Database& db, int functionType, qint64 chapterTreeId) {
    int added = 0;
    qint64 current = chapterTreeId;
    // Example: chapter C with parent P and grandparent G, where the list already has P. The loop
    // inserts C, then finds P present, stops and returns 1.
    for (int level = 0; level < kTreeLevels; ++level) {
        if (count(
                db,
                QStringLiteral("select count(tree_id) from COLLECT_TREE where FUNCTION_TYPE=? and tree_id=?"),
                functionType, current) != 0)
            break;
        const std::optional<QuestionTreeNode> node = questionTreeNode(db, current);
        if (!node)
            break;
        db.insertRow(QStringLiteral("COLLECT_TREE"), {{QStringLiteral("TREE_ID"), current},
                                                      {QStringLiteral("ICO_TREE_ID"), node->parent},
                                                      {QStringLiteral("SUBJECT_ID"), node->subjectId},
                                                      {QStringLiteral("TREE_TITLE"), node->title},
                                                      {QStringLiteral("LEVEL_TYPE"), node->levelType},
                                                      {QStringLiteral("FUNCTION_TYPE"), functionType}});
        ++added;
        // Carries on from the parent; after three levels the loop ends whatever the parent is.
        current = node->parent;
    }
    return added;
}

int cleanUpListTree(Database& db, int functionType, qint64 chapterTreeId) {
    int deleted = 0;
    qint64 current = chapterTreeId;
    // Example: chapter C with no entries left, whose parent P still has another child. C's row
    // goes, P is counted as still having a child, and the result is 1.
    for (int level = 0; level < kTreeLevels; ++level) {
        // The chapter stays while it has entries; an upper node while it has child nodes.
        const QString remaining =
            level == 0 ? QStringLiteral(
                             " select count(tree_id) from tbl_collect where FUNCTION_TYPE=? and  tree_id=?")
                       : QStringLiteral(" select count(ICO_TREE_ID) from COLLECT_TREE where  FUNCTION_TYPE=? "
                                        "and ICO_TREE_ID=?");
        // Level 0 counts the chapter's entries in tbl_collect; higher levels count COLLECT_TREE
        // rows that name the node as their parent.
        if (count(db, remaining, functionType, current) != 0)
            break;
        db.exec(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=? and  tree_id=?"),
                {functionType, current});
        // changes() gives the rows removed by the last delete, so duplicate rows of one node count
        // once each.
        deleted += db.scalarInt(QStringLiteral("select changes()")).value_or(0);
        // The delete only touched COLLECT_TREE, so the parent is still read from the question tree
        // afterwards.
        const std::optional<QuestionTreeNode> node = questionTreeNode(db, current);
        if (!node)
            break;
        current = node->parent;
    }
    return deleted;
}

} // namespace orlendo
