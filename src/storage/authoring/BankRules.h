#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace orlendo::authoring {

// Rules about a bank's rows that the importer, the exporter and the check share.

// A column whose values identify the rows of its table. Import rejects a value
// given twice; check also reports NULL where the column is `required`.
struct KeyColumn {
    QString table;
    QString column;
    bool required;
};
const std::vector<KeyColumn>& keyColumns();
const KeyColumn* keyColumnOf(const QString& table); // nullptr for a table without one

// Chapter kinds (LEVEL_TYPE of ICOM_QUESTION_TREE_TABLE) the program knows:
// 0 to 9, where 0, 5 and 7 are nodes without questions. NULL is taken as such a node.
bool isKnownChapterKind(qint64 kind);
// A kind whose chapters hold questions: 1, 2, 3, 4, 6, 8 or 9.
bool isQuestionKind(qint64 kind);

// Levels a question of a chapter kind may have: 1 (no sub-questions) for single
// and multiple choice, 3 for English (passage, question, item), 2 for the other kinds.
int questionLevels(int kind);

// Identity of an id value for matching rows the way SQL's "=" does: 5 and 5.0
// are the same id, a text is never a number, NULL (empty key) matches nothing.
QString idKey(const QVariant& value);

// Levels of rows linked to their parents (ICO_TREE_ID, UPPER_LEVEL_ID ...),
// given as id keys: 1 for a row whose parent is `rootKey`, one more per step
// below; 0 when the chain ends at a parent that does not exist; -1 when it runs
// round in a loop. A parent id given to several rows means the first of them.
std::vector<int> levelsOf(const std::vector<QString>& ids, const std::vector<QString>& parents,
                          const QString& rootKey);

// Letters a letter-answered row may offer (ANSWER_COUNT): A to J.
constexpr int kMaxAnswerCount = 10;

} // namespace orlendo::authoring
