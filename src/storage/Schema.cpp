/*
 * Describes every table a question bank file is expected to hold, as a name, a column list and a
 * flag for the tables the program writes itself, and turns that description into SQL. makeTables
 * builds the list once behind bankTables, which findTable, createSchema and ensureUserTables read.
 * stemTableOf and optionTableOf map a question kind to its stem and option tables.
 * notAQuestionBank uses them with questionKinds to tell a bank from another SQLite file without
 * writing to it. ensureIndexes adds indexes from kIndexes only where the open file has the table
 * and all the listed columns, so it can also run on a partial bank.
 */
#include "storage/Schema.h"

#include "storage/Database.h"

namespace orlendo {

namespace {

// Builds a stem table's columns in a fixed order: LEVEL_ID and TREE_ID, then SUBJECT_ID unless
// turned off, then LEVEL_VALUE through CONFIG_ID, then UPPER_LEVEL_ID, LEVEL_TYPE and the ANSWER
// pair as the flags ask. For example, stemColumns(true, true, true) gives eleven columns and
// stemColumns(false, false, false) gives seven.
std::vector<ColumnDef> stemColumns(bool upperLevel, bool levelType, bool answer, bool subject = true) {
    std::vector<ColumnDef> c{{"LEVEL_ID", "INTEGER"}, {"TREE_ID", "INTEGER"}};
    if (subject)
        c.push_back({"SUBJECT_ID", "INTEGER"});
    c.insert(c.end(), {{"LEVEL_VALUE", "TEXT"},
                       {"LEVEL_CODE", "INTEGER"},
                       {"EXPLAIN_VALUE", "TEXT"},
                       {"CONFIG_ID", "INTEGER"}});
    if (upperLevel)
        c.push_back({"UPPER_LEVEL_ID", "INTEGER"});
    if (levelType)
        c.push_back({"LEVEL_TYPE", "INTEGER"});
    if (answer) {
        c.push_back({"ANSWER", "TEXT"});
        c.push_back({"ANSWER_COUNT", "INTEGER"});
    }
    return c;
}

// Option rows belong to a stem through LEVEL_ID. The same five columns serve the four option
// tables and ICOM_Person_Machine_Answer.
std::vector<ColumnDef> optionColumns() {
    return {{"QUESTION_ID", "INTEGER"},
            {"LEVEL_ID", "INTEGER"},
            {"QUESTION_CODE", "TEXT"},
            {"QUESTION_VALUE", "TEXT"},
            {"IF_RIGHT", "INTEGER"}};
}

// The order of this list is the order in which createSchema creates the tables and the checker
// reports them. The third field is set only on the user-record tables further down.
std::vector<TableDef> makeTables() {
    std::vector<TableDef> t;
    t.push_back({"ICOM_QUESTION_TREE_TABLE",
                 {{"TREE_ID", "INTEGER"},
                  {"ICO_TREE_ID", "INTEGER"},
                  {"TREE_TITLE", "TEXT"},
                  {"SUBJECT_ID", "INTEGER"},
                  {"LEVEL_TYPE", "INTEGER"},
                  {"ORDERNUMBER", "REAL"},
                  {"CHILD_VALUE", "INTEGER"}}});
    // Single- and multiple-choice stems get no UPPER_LEVEL_ID, so they are flat, and the checker
    // treats each of their rows as top-level.
    t.push_back({"ICOM_RADIO_LEVEL_TABLE", stemColumns(false, false, false)});
    t.push_back({"ICOM_CHECK_LEVEL_TABLE", stemColumns(false, false, false)});
    // Case-analysis, past-exam, main, B and GB stems nest rows through UPPER_LEVEL_ID. Only the
    // past-exam, B and GB tables also store ANSWER and ANSWER_COUNT.
    t.push_back({"ICOM_ALL_LEVEL_TABLE", stemColumns(true, true, false)});
    t.push_back({"ICOM_EXERCISE_LEVEL_TABLE", stemColumns(true, true, true)});
    t.push_back({"ICOM_MAIN_LEVEL_TABLE", stemColumns(true, false, false)});
    t.push_back({"ICOM_B_RADIO_LEVEL_TABLE", stemColumns(true, false, true)});
    // The fourth argument drops SUBJECT_ID, which makes this the only stem table without that
    // column.
    t.push_back({"ICOM_GB_RADIO_LEVEL_TABLE", stemColumns(true, false, true, false)});
    // These four option tables share one layout. Subjective, Matching and English stems have no
    // option table here.
    for (const char* name : {"ICOM_RADIO_QUESTION_TABLE", "ICOM_CHECK_QUESTION_TABLE",
                             "ICOM_ALL_QUESTION_TABLE", "ICOM_EXERCISE_QUESTION_TABLE"})
        t.push_back({name, optionColumns()});
    t.push_back({"ICOM_SUBJECT_TYPE_TABLE",
                 {{"SUBJECT_TYPE_ID", "INTEGER"},
                  {"SUBJECT_TYPE_TITLE", "TEXT"},
                  {"UP_SUBJECT_TYPE_ID", "INTEGER"}}});
    t.push_back({"ICOM_SUBJECT_TYPE_CONFIG", {{"CONFIG_ID", "INTEGER"}, {"SUBJECT_TYPE_ID", "INTEGER"}}});
    t.push_back({"QBEX_EXAM_TYPE", {{"EXAM_TYPE_ID", "INTEGER"}, {"EXAM_TYPE_NAME", "TEXT"}}});
    t.push_back({"QBEX_EXAM_CONFIG",
                 {{"EXAM_ID", "INTEGER"},
                  {"EXAM_TYPE_ID", "INTEGER"},
                  {"CHILD_VALUE", "INTEGER"},
                  {"CONFIG_ID", "INTEGER"},
                  {"EXAM_NUMBER", "INTEGER"},
                  {"SCROE", "INTEGER"}}});
    t.push_back({"QBEX_CHILD_SUBJECT",
                 {{"CHILD_ID", "INTEGER"},
                  {"SUBJECT_ID", "INTEGER"},
                  {"CHILD_NAME", "TEXT"},
                  {"CHILD_VALUE", "INTEGER"}}});
    t.push_back({"ICOM_OUTLINE_TABLE",
                 {{"OUTLINE_ID", "INTEGER"}, {"ICO_OUTLINE_ID", "INTEGER"}, {"OUTLINE_TITLE", "TEXT"}}});
    t.push_back({"ICOM_OUTLINE_VALUE_TABLE", {{"OUTLINE_ID", "INTEGER"}, {"OUTLINE_VALUE_STR", "TEXT"}}});
    t.push_back({"kemu", {{"ID", "TEXT"}, {"MZ", "TEXT"}}});
    t.push_back({"geshu", {{"ID", "INTEGER"}}});

    // Tables of the user's own records.
    t.push_back({"tbl_collect",
                 {{"LEVEL_ID", "INTEGER"},
                  {"LEVEL_TYPE", "INTEGER"},
                  {"TREE_ID", "INTEGER"},
                  {"FUNCTION_TYPE", "INTEGER"},
                  {"NOTES", "TEXT"}},
                 true});
    t.push_back({"COLLECT_TREE",
                 {{"TREE_ID", "INTEGER"},
                  {"ICO_TREE_ID", "INTEGER"},
                  {"SUBJECT_ID", "INTEGER"},
                  {"TREE_TITLE", "TEXT"},
                  {"LEVEL_TYPE", "INTEGER"},
                  {"FUNCTION_TYPE", "INTEGER"}},
                 true});
    // The feedback table holds ten integer flag columns between the LEVEL_ID/LEVEL_TYPE pair and
    // the free-text FEEDBACK_CONTENT.
    std::vector<ColumnDef> feedback{{"LEVEL_ID", "INTEGER"}, {"LEVEL_TYPE", "INTEGER"}};
    for (const char* flag :
         {"IMAGE_NOT_SHOW", "NOT_IN_OUTLINE", "NOT_IN_SUBJECT", "OLD_PROBLEM", "ERROR_WORD", "TRAIN_NOT_STEM",
          "TRAIN_NOT_IMAGE", "TRAIN_NOT_ANSWER", "TRAIN_ERROR_WORD", "REPEAT_PROBLEM"})
        feedback.push_back({flag, "INTEGER"});
    feedback.push_back({"FEEDBACK_CONTENT", "TEXT"});
    t.push_back({"TBL_ERROR_FEEDBACK", feedback, true});
    t.push_back({"TBL_SETDATE", {{"ID", "INTEGER"}, {"KAOSDATE", "DATETIME"}}, true});
    t.push_back({"TBL_KNOWLEDGE_SCORE",
                 {{"SUBJECT_TYPE_ID", "INTEGER"},
                  {"SUBJECT_TYPE_TITLE", "TEXT"},
                  {"PROBLEM_TOTAL", "INTEGER"},
                  {"RIGHT_TOTAL", "INTEGER"},
                  {"SCORE_TOTAL", "REAL"},
                  {"SCORE", "REAL"},
                  {"ACCURACY", "REAL"}},
                 true});
    // This table has the only column with an extra clause. createStatement appends that clause,
    // giving "IF_TRUE INTEGER DEFAULT 0".
    t.push_back({"ICOM_Person_Machine",
                 {{"LEVEL_ID", "INTEGER"},
                  {"SUBJECT_ID", "INTEGER"},
                  {"TREE_ID", "INTEGER"},
                  {"UPPER_LEVEL_ID", "INTEGER"},
                  {"LEVEL_VALUE", "TEXT"},
                  {"LEVEL_CODE", "INTEGER"},
                  {"EXPLAIN_VALUE", "TEXT"},
                  {"ANSWER", "TEXT"},
                  {"LEVEL_TYPE", "INTEGER"},
                  {"LSID", "INTEGER"},
                  {"SERINO", "TEXT"},
                  {"ISFROMEXERCISETABLE", "INTEGER"},
                  {"USER_ANSWER", "TEXT"},
                  {"IF_TRUE", "INTEGER", "DEFAULT 0"},
                  {"CONFIG_ID", "INTEGER"}},
                 true});
    t.push_back({"ICOM_Person_Machine_Answer", optionColumns(), true});
    return t;
}

// Indexes for the lookups every page and list runs per chapter or per question.
// The stem tables' (TREE_ID, LEVEL_CODE) also answer a chapter's highest
// LEVEL_CODE (its count in the chapter list) without reading its rows.
struct IndexDef {
    // Matched against sqlite_master names case-insensitively by ensureIndexes.
    const char* table;
    // Comma-separated with no spaces. ensureIndexes splits it on ',' and uses the parts both for
    // the column list and for the index name.
    const char* columns;
};
// Each entry becomes its own index, created only when its table and every listed column exist.
// Several entries may name the same table with different column lists.
constexpr IndexDef kIndexes[] = {
    {"ICOM_QUESTION_TREE_TABLE", "TREE_ID"},
    {"ICOM_QUESTION_TREE_TABLE", "ICO_TREE_ID"},
    {"ICOM_RADIO_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_RADIO_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_CHECK_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_CHECK_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_ALL_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_ALL_LEVEL_TABLE", "UPPER_LEVEL_ID"},
    {"ICOM_ALL_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_EXERCISE_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_EXERCISE_LEVEL_TABLE", "UPPER_LEVEL_ID"},
    {"ICOM_EXERCISE_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_MAIN_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_MAIN_LEVEL_TABLE", "UPPER_LEVEL_ID"},
    {"ICOM_MAIN_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_B_RADIO_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_B_RADIO_LEVEL_TABLE", "UPPER_LEVEL_ID"},
    {"ICOM_B_RADIO_LEVEL_TABLE", "LEVEL_ID"},
    {"ICOM_GB_RADIO_LEVEL_TABLE", "TREE_ID,LEVEL_CODE"},
    {"ICOM_GB_RADIO_LEVEL_TABLE", "UPPER_LEVEL_ID"},
    {"ICOM_GB_RADIO_LEVEL_TABLE", "LEVEL_ID"},
    // The exam draw reads the ids of a pool (the source, the chapters and the
    // configurations chosen) from these alone, never the rows themselves.
    {"ICOM_RADIO_LEVEL_TABLE", "TREE_ID,CONFIG_ID"},
    {"ICOM_CHECK_LEVEL_TABLE", "TREE_ID,CONFIG_ID"},
    {"ICOM_MAIN_LEVEL_TABLE", "TREE_ID,CONFIG_ID"},
    {"ICOM_ALL_LEVEL_TABLE", "UPPER_LEVEL_ID,LEVEL_TYPE,TREE_ID,CONFIG_ID"},
    {"ICOM_B_RADIO_LEVEL_TABLE", "UPPER_LEVEL_ID,TREE_ID,CONFIG_ID"},
    {"ICOM_RADIO_QUESTION_TABLE", "LEVEL_ID"},
    {"ICOM_CHECK_QUESTION_TABLE", "LEVEL_ID"},
    {"ICOM_ALL_QUESTION_TABLE", "LEVEL_ID"},
    {"ICOM_EXERCISE_QUESTION_TABLE", "LEVEL_ID"},
    {"ICOM_OUTLINE_VALUE_TABLE", "OUTLINE_ID"},
    {"tbl_collect", "FUNCTION_TYPE,LEVEL_ID"},
    {"tbl_collect", "LEVEL_ID"},
    {"COLLECT_TREE", "FUNCTION_TYPE,TREE_ID"},
    {"ICOM_Person_Machine_Answer", "LEVEL_ID"},
};

} // namespace

// Any kind other than the seven yields an empty string rather than an error. hasStemTable and the
// checker rely on that emptiness.
QString stemTableOf(int levelType) {
    switch (levelType) {
    case kind::Single:
        return QStringLiteral("ICOM_RADIO_LEVEL_TABLE");
    case kind::Multiple:
        return QStringLiteral("ICOM_CHECK_LEVEL_TABLE");
    case kind::CaseAnalysis:
        return QStringLiteral("ICOM_ALL_LEVEL_TABLE");
    case kind::PastExam:
        return QStringLiteral("ICOM_EXERCISE_LEVEL_TABLE");
    case kind::Subjective:
        return QStringLiteral("ICOM_MAIN_LEVEL_TABLE");
    case kind::Matching:
        return QStringLiteral("ICOM_B_RADIO_LEVEL_TABLE");
    case kind::English:
        return QStringLiteral("ICOM_GB_RADIO_LEVEL_TABLE");
    default:
        return {};
    }
}

// Only four kinds have an option table. Subjective, Matching, English and unknown kinds return
// empty, and the checker's option step stops on that.
QString optionTableOf(int levelType) {
    switch (levelType) {
    case kind::Single:
        return QStringLiteral("ICOM_RADIO_QUESTION_TABLE");
    case kind::Multiple:
        return QStringLiteral("ICOM_CHECK_QUESTION_TABLE");
    case kind::CaseAnalysis:
        return QStringLiteral("ICOM_ALL_QUESTION_TABLE");
    case kind::PastExam:
        return QStringLiteral("ICOM_EXERCISE_QUESTION_TABLE");
    default:
        return {};
    }
}

bool hasStemTable(int levelType) {
    // True exactly for the seven kinds in questionKinds.
    return !stemTableOf(levelType).isEmpty();
}

// The order in which notAQuestionBank probes for stem tables and the checker walks them.
QList<int> questionKinds() {
    return {kind::Single,     kind::Multiple, kind::CaseAnalysis, kind::PastExam,
            kind::Subjective, kind::Matching, kind::English};
}

// Names come out in declaration order, matching the order of the CREATE statement.
QStringList TableDef::columnNames() const {
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

// Built on the first call and kept for the rest of the run. A function-local static is initialised
// only once, even if several threads make the first call together. Pointers handed out by
// findTable stay valid because the vector is const.
const std::vector<TableDef>& bankTables() {
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

// Linear, case-insensitive search, so "icom_radio_level_table" finds ICOM_RADIO_LEVEL_TABLE.
// Returns nullptr when no described table has that name.
const TableDef* findTable(const QString& name) {
    for (const TableDef& t : bankTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// An empty result means the file is a bank. The tree table must exist, and the first stem table
// found in questionKinds order is enough. Only when none of the seven exists is the single-choice
// table named as the example.
QString notAQuestionBank(Database& db) {
    const QString tree = QStringLiteral("ICOM_QUESTION_TREE_TABLE");
    if (!db.hasTable(tree))
        return QStringLiteral("不是题库文件（没有题目表 %1）").arg(tree);
    for (const int kind : questionKinds()) {
        if (db.hasTable(stemTableOf(kind)))
            return {};
    }
    return QStringLiteral("不是题库文件（没有试题表，如 %1）").arg(stemTableOf(kind::Single));
}

// Each column becomes "name type" plus " extra" when an extra clause is set. IF NOT EXISTS leaves
// an existing table untouched, even one whose columns differ from the description.
static QString createStatement(const TableDef& table) {
    QStringList cols;
    for (const ColumnDef& c : table.columns)
        cols << (c.name + QLatin1Char(' ') + c.type +
                 (c.extra.isEmpty() ? QString() : QLatin1Char(' ') + c.extra));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(table.name, cols.join(QStringLiteral(", ")));
}

// Indexes come after all tables because ensureIndexes skips any table not yet listed in
// sqlite_master.
void createSchema(Database& db) {
    for (const TableDef& t : bankTables())
        db.exec(createStatement(t));
    ensureIndexes(db);
}

// Creates only the user-record tables that are absent. Tables supplied by an author are never
// added or altered here.
void ensureUserTables(Database& db) {
    for (const TableDef& t : bankTables()) {
        if (t.userData && !db.hasTable(t.name))
            db.exec(createStatement(t));
    }
}

void ensureIndexes(Database& db) {
    QStringList present;
    {
        // Table names are lowered once so the lookup below ignores case. The block ends this query
        // before any index statement runs.
        Query q = db.query(QStringLiteral("select lower(name) from sqlite_master where type='table'"));
        while (q.next())
            present << q.value(0).toText();
    }
    for (const IndexDef& index : kIndexes) {
        const QString table = QString::fromLatin1(index.table);
        if (!present.contains(table.toLower()))
            continue;
        // For example, "TREE_ID,LEVEL_CODE" becomes two names, each checked against the table's
        // live columns ignoring case. If any one is missing, that index is skipped instead of
        // failing.
        const QStringList wanted = QString::fromLatin1(index.columns).split(QLatin1Char(','));
        const QStringList have = db.columnsOf(table);
        bool complete = true;
        for (const QString& column : wanted)
            complete = complete && have.contains(column, Qt::CaseInsensitive);
        if (!complete)
            continue;
        // The name comes from the table and its columns, for example
        // orl_icom_radio_level_table_tree_id_level_code. A rerun therefore meets IF NOT EXISTS and
        // creates nothing new.
        QString name = QStringLiteral("orl_%1_%2").arg(table, wanted.join(QLatin1Char('_'))).toLower();
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                    .arg(name, table, wanted.join(QLatin1Char(','))));
    }
}

} // namespace orlendo
