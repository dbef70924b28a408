#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orlendo {

class Database;

// Question kinds (LEVEL_TYPE of a chapter) and list codes (FUNCTION_TYPE).
namespace kind {
constexpr int Single = 1;
constexpr int Multiple = 2;
constexpr int CaseAnalysis = 3;
constexpr int PastExam = 4;
constexpr int Subjective = 6;
constexpr int Matching = 8;
constexpr int English = 9;
} // namespace kind

namespace list {
constexpr int Collection = 1;
constexpr int Notes = 2;
constexpr int WrongAnswers = 3;
constexpr int SearchResults = 4;
} // namespace list

constexpr int kRootId = -1; // ICO_TREE_ID / UPPER_LEVEL_ID / UP_SUBJECT_TYPE_ID of a top-level row

// Stem table of a question kind; empty for a kind without one (0, 5, 7, ...).
QString stemTableOf(int levelType);
// Option table of a question kind; empty for kinds answered by letter or free text.
QString optionTableOf(int levelType);
bool hasStemTable(int levelType);
QList<int> questionKinds(); // 1, 2, 3, 4, 6, 8, 9

struct ColumnDef {
    QString name;
    QString type;       // declared type: INTEGER, TEXT, REAL or DATETIME
    QString extra = {}; // e.g. "DEFAULT 0"
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    bool userData = false; // written by the program (collection, notes, exam...), not by authors
    QStringList columnNames() const;
};

// Every table the program reads or writes, with the columns it uses.
const std::vector<TableDef>& bankTables();
const TableDef* findTable(const QString& name);

// Why the open file is not a question bank, or empty when it is one: a bank
// has the chapter tree and at least one question (stem) table. Only reads, so
// an empty or foreign file is never changed by asking.
QString notAQuestionBank(Database& db);

// Creates every table (for a new bank).
void createSchema(Database& db);
// Adds the user-data tables a bank lacks (a bank from an author may ship without them).
void ensureUserTables(Database& db);
// Makes sure the indexes the program's statements rely on exist, on the tables present.
void ensureIndexes(Database& db);

} // namespace orlendo
