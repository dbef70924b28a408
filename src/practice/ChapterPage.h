#pragma once

#include <QString>

#include <functional>

namespace orlendo {

class Database;

// The chapter a practice window shows, as the main window's chapter list hands it over.
struct ChapterPageRequest {
    QString functionType; // "9" the question bank; "1" to "4" a review list
    int levelType = 0;    // the chapter's question kind
    QString treeId;       // the chapter
};

// Builds the body fragment of a chapter's practice page. Review-list pages number their
// questions on from nOrderNum, which the renderer advances.
using ChapterPageRenderer =
    std::function<QString(Database& db, const ChapterPageRequest& chapter, int& nOrderNum)>;

} // namespace orlendo
