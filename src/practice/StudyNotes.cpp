/*
 * Reads and writes the study note of one question in tbl_collect. loadNote returns NOTES of the
 * first matching row by rowid. saveNote updates every row of the question, or inserts one when
 * none matched, then registers the chapter in the notes list tree. All of this runs inside one
 * transaction that commits only at the end.
 */
#include "practice/StudyNotes.h"

#include "practice/ListTree.h"
#include "storage/Database.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {
// Shared by the read and the update so both match the same rows; its placeholders take levelId,
// then levelType.
const QString kNoteOfQuestion = QStringLiteral("FUNCTION_TYPE=2 and LEVEL_ID=? and LEVEL_TYPE=?");
} // namespace

QString loadNote(Database& db, const NoteTarget& target) {
    Query row = db.query(QStringLiteral("select NOTES from tbl_collect where ") + kNoteOfQuestion +
                             QStringLiteral(" order by rowid"),
                         {target.levelId, target.levelType});
    // No row gives a null QString, which callers see as an empty note.
    return row.next() ? row.value(0).toText() : QString();
}

void saveNote(Database& db, const NoteTarget& target, const QString& text) {
    const QString stored = text.isNull() ? QStringLiteral("") : text; // an empty note is text, not NULL
    Transaction transaction(db);
    // Every row of the question gets the text, so whichever is read back shows the latest note.
    const int changed =
        db.updateRows(QStringLiteral("tbl_collect"),
                      {{QStringLiteral("NOTES"), stored}, {QStringLiteral("TREE_ID"), target.treeId}},
                      kNoteOfQuestion, {target.levelId, target.levelType});
    // Zero changed rows means the question has no note yet, so exactly one row is added.
    if (changed == 0)
        db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), target.levelId},
                                                     {QStringLiteral("LEVEL_TYPE"), target.levelType},
                                                     {QStringLiteral("TREE_ID"), target.treeId},
                                                     {QStringLiteral("NOTES"), stored},
                                                     {QStringLiteral("FUNCTION_TYPE"), list::Notes}});
    registerInListTree(db, list::Notes, target.treeId);
    // Any throw before this line leaves the transaction uncommitted and passes the error on.
    transaction.commit();
}

} // namespace orlendo
