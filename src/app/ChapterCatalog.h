#pragma once

#include "app/MainState.h"

#include <QString>

#include <functional>
#include <vector>

namespace orlendo {

class Database;

// A top-level node of the chapter tree and its second-level nodes (the chapter groups).
struct ChapterTreeSection {
    QString title;
    std::vector<TTreeNodeContent> groups;
};

// The two levels of the chapter tree for a navigation code: the bank's own
// tree for cstKaoSTK, the COLLECT_TREE rows of the review list otherwise.
std::vector<ChapterTreeSection> chapterTreeSections(Database& db, const QString& AMainFuncType);

// Question count of a bank chapter: the highest LEVEL_CODE of its stem
// table, 0 when it has no questions or its kind has no stem table.
int bankQuestionCount(Database& db, int levelType, const QString& treeId);
// The statement of that count for a kind, with the chapter's TREE_ID bound
// to its "?"; empty for a kind without a stem table.
QString questionCountStatement(int levelType);

// "第" + number + "章"
QString chapterLabel(int number);

// Entries of a review list (list code "1" to "4") that belong to one chapter.
using ReviewListCounter =
    std::function<int(const QString& listCode, const QString& levelType, const QString& treeId)>;

struct ChapterListRows {
    std::vector<TListItemContent> chapters;
    // A review-list count raised an error: the list ends there, the chapters
    // before it are kept.
    bool countFailed = false;
};

// The chapters below a chapter group, numbered over every chapter of the
// group so that a chapter keeps its number when others are left out. For
// cstKaoSTK every chapter is listed with its bank count; for a review list
// only chapters with entries, counted by `countEntries`. A failing bank
// statement throws DatabaseError.
ChapterListRows chapterListRows(Database& db, const QString& AMainFuncType, const QString& ATreeID,
                                const ReviewListCounter& countEntries);

} // namespace orlendo
