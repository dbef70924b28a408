#pragma once

// What the render, count and preview commands share: the list code and kind
// options, and the chapter looked up. A bank that cannot be opened ends each
// of them through Database::open's error: the tool prints it and exits with 2.

#include "Arguments.h"

#include "render/RenderContext.h"
#include "storage/Database.h"

#include <QString>

#include <QStringList>

#include <memory>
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

// What render and count are asked for: the bank, the chapter of --tree, the
// list code of --function and the kind (--kind, or the chapter's own), with
// a running number that starts at 0 as when the practice window opens.
struct ChapterRequest {
    std::unique_ptr<Database> db;
    BankChapter chapter;
    QString functionType;
    int levelType = 0;
    QStringList lstAnswerInfo;
    int nOrderNum = 0;

    RenderContext renderContext() { return RenderContext{*db, lstAnswerInfo, functionType, nOrderNum}; }
};
// Opens the bank and finds the chapter; when --tree names no chapter, says so
// and gives nothing (the command then exits with kExitUsageOrIo).
std::unique_ptr<ChapterRequest> openChapterRequest(const Arguments& args, const QString& command);

} // namespace orlendo::bank
