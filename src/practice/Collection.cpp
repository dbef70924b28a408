/*
 * Changes a question's collected state and reports whether it has a note, both through
 * tbl_collect, where FUNCTION_TYPE tells collection rows from note rows. toggleCollect takes the
 * direction from the caption the page showed, not from the table, and keeps the collection's list
 * tree in step inside the same transaction.
 */
#include "practice/Collection.h"

#include "practice/ListTree.h"
#include "storage/Database.h"
#include "storage/Schema.h"

namespace orlendo {

CollectChange toggleCollect(Database& db, const QString& shownCaption, const CollectedQuestion& question) {
    // Checked before the transaction is opened, so a read-only bank stops here.
    db.requireWritable();
    Transaction transaction(db);
    CollectChange change;
    // Exact match only: kUncollectCaption, an empty text or any other caption all take the
    // removing branch.
    if (shownCaption == kCollectCaption) {
        db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), question.levelId},
                                                     {QStringLiteral("LEVEL_TYPE"), question.levelType},
                                                     {QStringLiteral("TREE_ID"), question.treeId},
                                                     {QStringLiteral("FUNCTION_TYPE"), list::Collection}});
        registerInListTree(db, list::Collection, question.treeId);
        change = CollectChange::Collected;
    } else {
        // Ids are only unique within one question table: the kind keeps a collected question of
        // another table with the same LEVEL_ID in the collection.
        db.exec(
            QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=1 and LEVEL_ID=? and LEVEL_TYPE=?"),
            {question.levelId, question.levelType});
        // Runs after the delete so the chapter's remaining entries are counted without this
        // question.
        cleanUpListTree(db, list::Collection, question.treeId);
        change = CollectChange::Uncollected;
    }
    // An exception from any statement above skips this commit.
    transaction.commit();
    return change;
}

QString notesCaption(Database& db, qint64 levelId, int levelType) {
    const qint64 notes = db.scalarInt(QStringLiteral("select count(LEVEL_ID) from tbl_collect where  "
                                                     "FUNCTION_TYPE=2 and LEVEL_ID=? and LEVEL_TYPE=?"),
                                      {levelId, levelType})
                             .value_or(0);
    // Any count above zero, one note or several, gives the view caption.
    return notes != 0 ? kViewNoteCaption : kAddNoteCaption;
}

} // namespace orlendo
