#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orlendo {

class Database;

// A section of the exam outline with its sub-sections, in the order of the
// outline table's rows.
struct OutlineNode {
    std::optional<qint64> id; // OUTLINE_ID; none when the row has none
    QString title;
    int level = 0; // 0 for a top-level section
    std::vector<OutlineNode> children;
};

// The outline tree from ICOM_OUTLINE_TABLE: a row is a child of the row whose
// OUTLINE_ID is its ICO_OUTLINE_ID; rows with a NULL parent are top-level.
// A row whose parent is missing (or that sits in a cycle) hangs from no
// section and is left out.
std::vector<OutlineNode> examOutlineTree(Database& db);

// The text of a section (OUTLINE_VALUE_STR of its first ICOM_OUTLINE_VALUE_TABLE
// row); empty when it has none.
QString examOutlineText(Database& db, std::optional<qint64> outlineId);

} // namespace orlendo
