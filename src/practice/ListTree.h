#pragma once

#include <QtGlobal>

namespace orlendo {

class Database;

// Each review list (collection, notes, wrong answers, search results; FUNCTION_TYPE 1 to 4)
// shows a tree built from its COLLECT_TREE rows: every chapter that holds an entry of the list,
// with the chapter's parent and grandparent, copied from ICOM_QUESTION_TREE_TABLE.

// Adds the chapter and its two ancestors to the list tree of `functionType`, walking up from
// the chapter and stopping at the first node the list already has (its ancestors are then
// there too) or at a node missing from the question tree. Returns the rows added.
int registerInListTree(Database& db, int functionType, qint64 chapterTreeId);

// After an entry of the chapter was removed: deletes the chapter's row when the chapter has no
// entries of the list left, then its parent's and grandparent's rows while they have no
// children left in the list tree. Never looks above the third level nor at other lists.
// Returns the rows deleted.
int cleanUpListTree(Database& db, int functionType, qint64 chapterTreeId);

} // namespace orlendo
