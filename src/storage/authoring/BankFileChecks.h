#pragma once

#include "storage/authoring/BankCheck.h"

#include <vector>

namespace orlendo::authoring {

// Checks of `orlendo-bank check` that look at the file and the texts rather
// than at how the rows link up (those are in BankCheck.cpp).

// SQLite's own integrity check and, where the cipher offers one, the check
// of every page's authentication: a damaged file is a problem.
std::vector<BankFinding> checkIntegrity(Database& db);

// Every text of the bank's own tables: text that is not valid UTF-8, and
// markup that would run in a page (see findActiveMarkup), one line per table
// column and fault with the rows concerned.
std::vector<BankFinding> checkTexts(Database& db);

// Chapters whose highest LEVEL_CODE lies far above the number of their
// question rows: the chapter list shows that code as the count and the
// practice window builds one status panel per number. A warning.
std::vector<BankFinding> checkChapterCodes(Database& db);

// How far the highest LEVEL_CODE of a chapter may lie above its number of rows
// before checkChapterCodes warns.
constexpr qint64 kLevelCodeSlack = 100;

} // namespace orlendo::authoring
