#pragma once

#include <QString>

#include <vector>

namespace orlendo::authoring {

// The bank authoring format (docs/bank-format.md): which JSON key of which
// object is which column. Import and export both read these tables, so the key
// names, their types and the order export writes them in are defined once.

inline const QString kFormatName = QStringLiteral("orlendo-bank");
constexpr int kFormatVersion = 1;

enum class FieldType {
    Integer, // a JSON integer
    Text,    // a JSON text
    Number,  // any JSON number (ORDERNUMBER is REAL)
    Flag,    // true (1), false (0) or an integer (IF_RIGHT)
};

struct Field {
    QString key;
    QString column;
    FieldType type;
    bool required = false;
};

// An object of the format, stored as one row of `table`.
struct ObjectFormat {
    QString table;
    std::vector<Field> fields; // in the order export writes them
    const Field* fieldForKey(const QString& key) const;
    const Field* fieldForColumn(const QString& column) const;
};

// A top-level list of flat objects (kemu, geshu, subjectTypes, ...).
struct ListFormat {
    QString key;
    ObjectFormat object;
};

namespace key {
inline const QString format = QStringLiteral("format");
inline const QString version = QStringLiteral("version");
inline const QString outline = QStringLiteral("outline");
inline const QString tree = QStringLiteral("tree");
inline const QString children = QStringLiteral("children");
inline const QString questions = QStringLiteral("questions");
inline const QString options = QStringLiteral("options");
inline const QString outlineText = QStringLiteral("text");
} // namespace key

// Top-level flat lists in document order: kemu, geshu, subjectTypes,
// typeConfigs, examTypes, examConfigs, childSubjects.
const std::vector<ListFormat>& flatLists();

// Outline node (ICOM_OUTLINE_TABLE); its "text" goes to ICOM_OUTLINE_VALUE_TABLE
// and its "children" get ICO_OUTLINE_ID = its id.
const ObjectFormat& outlineNodeFormat();
inline const QString kOutlineValueTable = QStringLiteral("ICOM_OUTLINE_VALUE_TABLE");
inline const QString kOutlineValueColumn = QStringLiteral("OUTLINE_VALUE_STR");

// Chapter tree node (ICOM_QUESTION_TREE_TABLE); "children" get ICO_TREE_ID = its
// id, "questions" go to the stem table of its kind.
const ObjectFormat& treeNodeFormat();

// A question of the stem table `stemTable`: the keys whose column that table has.
ObjectFormat questionFormat(const QString& stemTable);
// Every question key, for telling a misplaced key from an unknown one.
const ObjectFormat& allQuestionKeys();

// An option of `optionTable`.
ObjectFormat optionFormat(const QString& optionTable);

} // namespace orlendo::authoring
