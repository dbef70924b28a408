#pragma once

#include <QString>

namespace orlendo {

class Database;

// The question a note belongs to. A note is an entry of the study-notes list (FUNCTION_TYPE 2):
// one tbl_collect row per question, matched by LEVEL_ID and LEVEL_TYPE because each question table
// numbers its LEVEL_IDs on its own.
struct NoteTarget {
    qint64 levelId = 0;
    int levelType = 0; // the chapter's question kind
    qint64 treeId = 0; // the chapter
};

// The note saved for the question; empty when there is none.
QString loadNote(Database& db, const NoteTarget& target);

// Stores `text` as it stands (an empty note is kept too: it stays in the notes list) over any
// earlier note of the question, and registers the chapter in the notes list tree. One transaction:
// a failing statement leaves the earlier note and the tree as they were (the error is passed on).
void saveNote(Database& db, const NoteTarget& target, const QString& text);

} // namespace orlendo
