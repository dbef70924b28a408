#pragma once

#include "storage/Database.h"
#include "storage/authoring/Json.h"

#include <QStringList>

namespace orlendo::authoring {

struct ExportResult {
    JsonValue document;
    // Rows the nested format has no place for (an option of a missing stem, a
    // chapter whose parent is missing ...), one line per table. When there are
    // any, the document is incomplete; `check` says what is wrong.
    QStringList unplaced;
    // Things the format leaves out on purpose (the user's own records).
    QStringList notes;
};

// Reads a bank into a document of the bank authoring format
// (docs/bank-format.md): keys in the documented order, NULL columns left out
// (written as null only where leaving the key out would make import fill in
// a value); a chapter's stems ordered by CONFIG_ID, LEVEL_CODE, LEVEL_ID,
// sibling chapters by ORDERNUMBER, TREE_ID, options by QUESTION_CODE,
// QUESTION_ID, everything else in the order it was written (rowid).
// For a bank without check problems, importing the document gives the same
// rows. Throws DatabaseError when the bank cannot be read.
ExportResult exportBank(Database& db);

} // namespace orlendo::authoring
