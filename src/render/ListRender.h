#pragma once

#include <QString>

namespace orlendo {

// The list statements match a tbl_collect row by its chapter as well as by
// LEVEL_ID: the stem tables number their rows independently, so a LEVEL_ID
// alone may name a listed question of another kind.

// What a review-list renderer gives back: in count-only mode the number of
// rows its list statement yields and no body; otherwise the body fragment
// (count 0).
struct ListRender {
    int count = 0;
    QString body;
};

} // namespace orlendo
