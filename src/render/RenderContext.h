#pragma once

#include <QString>
#include <QStringList>

namespace orlendo {

class Database;

// What a renderer reads besides the chapter it renders. The caller owns all of
// it: the practice window builds one per page, the chapter list one per count,
// the bank tool one per command.
struct RenderContext {
    Database& db;
    // Letter lists of the drop-downs: entry n offers the letters A to the n-th letter.
    const QStringList& lstAnswerInfo;
    // "9" question bank; "1" to "4" the review lists (the FUNCTION_TYPE of their rows).
    QString main_function_type;
    // Running question number of review pages: each numbered question of a
    // review page adds one and shows the new value. Count-only mode leaves it alone.
    int& nOrderNum;
};

} // namespace orlendo
