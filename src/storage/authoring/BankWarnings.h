#pragma once

#include "storage/Database.h"
#include "storage/authoring/BankCheck.h"

#include <vector>

namespace orlendo::authoring {

// What gives an item away or leaves a candidate alone, per chapter, each
// warning naming the items concerned:
// - a key letter used by more than a quarter (rounded up) of the chapter's
//   single-answer items that offer at least four letters;
// - the right option the longest one in more than half of the chapter's
//   single-answer items with options;
// - an answerable item (a row without sub-questions) whose explanation is
//   empty, "略" or holds "null" (what the pages show as no explanation).
// Reads a bank on which checkBank found no problem.
std::vector<BankFinding> contentWarnings(Database& db);

} // namespace orlendo::authoring
