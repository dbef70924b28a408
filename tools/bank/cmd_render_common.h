#pragma once

// What the render, count and preview commands share: the list code and kind
// options, and the chapter looked up. A bank that cannot be opened ends each
// of them through Database::open's error: the tool prints it and exits with 2.

#include "Arguments.h"

#include "storage/Database.h"

#include <QString>

#include <optional>

namespace orlendo::bank {

// The list code of `option`: "9" the question bank, "1" to "4" the review lists.
QString listCodeOption(const Arguments& args, const QString& option, const QString& fallback);

// A question kind given as a whole number.
int kindOption(const Arguments& args, const QString& option, int fallback);

// A chapter of the bank: a node of the third level of the chapter tree, the
// level whose nodes the chapter list shows.
struct BankChapter {
    QString treeId;
    int levelType = 0;
};
std::optional<BankChapter> findChapter(Database& db, const QString& treeId);

// Message and exit code for a tree id that is not a chapter of the bank.
int notAChapter(const QString& command, const QString& treeId, const QString& bank);

} // namespace orlendo::bank
