/*
 * Checks an open question bank against the schema the program reads and reports each fault as a
 * Problem or a Note finding. Checker::run must start with tablesAndColumns, which fills the
 * table-to-columns map. Every later step queries that map through has() and skips checks whose
 * tables or columns are absent. Most row checks are SQL queries yielding (row key, offending
 * value) pairs ordered by value, which grouped turns into one message line per offending value.
 * checkBank adds the text and chapter-code checks, and content warnings only when no Problem was
 * found. checkBankFile wraps this with opening the file and an integrity check.
 */
#include "storage/authoring/BankCheck.h"

#include "storage/Schema.h"
#include "storage/authoring/BankFileChecks.h"
#include "storage/authoring/BankRules.h"
#include "storage/authoring/BankWarnings.h"
#include "storage/authoring/SampleList.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>

namespace orlendo::authoring {

namespace {

// Table names the checks test with has(). The SQL strings below spell the same names out
// literally.
const QString kTree = QStringLiteral("ICOM_QUESTION_TREE_TABLE");
const QString kTypeConfig = QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG");
const QString kSubjectType = QStringLiteral("ICOM_SUBJECT_TYPE_TABLE");
const QString kExamType = QStringLiteral("QBEX_EXAM_TYPE");
const QString kExamConfig = QStringLiteral("QBEX_EXAM_CONFIG");
const QString kOutline = QStringLiteral("ICOM_OUTLINE_TABLE");
const QString kOutlineValue = QStringLiteral("ICOM_OUTLINE_VALUE_TABLE");

// Lines about one rule beyond this many are summed up in one more line.
constexpr int kLinesPerRule = 20;

// A NULL shows as the word NULL. The message lambdas below compare against that word to choose
// their wording.
QString valueText(const Column& c) {
    return c.isNull() ? QStringLiteral("NULL") : c.toText();
}

// Collects findings in the order the steps run. run moves them out, so each Checker serves a
// single run.
class Checker {
public:
    explicit Checker(Database& db) : m_db(db) {}

    std::vector<BankFinding> run() {
        // This step must come first, because every later step relies on the map it fills.
        tablesAndColumns();
        valueTypes();
        keys();
        tree();
        for (const int kind : questionKinds())
            stems(kind);
        typesAndExams();
        outline();
        // An empty kemu is only a Note, so on its own it never keeps checkBank from adding content
        // warnings.
        if (has(QStringLiteral("kemu")) && count(QStringLiteral("select count(*) from kemu")) == 0)
            note(QStringLiteral("kemu: no row, so the title bar shows no subject"));
        return std::move(m_findings);
    }

private:
    void problem(const QString& text) { m_findings.push_back({BankFinding::Severity::Problem, text}); }
    void note(const QString& text) { m_findings.push_back({BankFinding::Severity::Note, text}); }

    // A query that returns no value counts as zero.
    qint64 count(const QString& sql) { return m_db.scalarInt(sql).value_or(0); }

    // Tables are looked up by the upper-cased name used when filling the map. Columns are compared
    // ignoring case. With no columns given, only the table's existence is tested.
    bool has(const QString& table, const QStringList& columns = {}) {
        const auto it = m_columns.constFind(table.toUpper());
        if (it == m_columns.constEnd())
            return false;
        for (const QString& c : columns) {
            if (!it->contains(c, Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

    // The column that names a row of `table` in messages.
    QString keyName(const QString& table) {
        // Falls back to SQLite's rowid when no key column is described for the table or the file
        // lacks it, so every message can still name its rows.
        const KeyColumn* key = keyColumnOf(table);
        return key && has(table, {key->column}) ? key->column : QStringLiteral("rowid");
    }

    // Runs `sql`, which yields (row key, offending value) ordered by value,
    // and reports one line per offending value: message(value) followed by
    // the rows that have it. "{key}" in `sql` stands for the table's key column.
    void grouped(const QString& table, const QString& sql,
                 const std::function<QString(const QString&)>& message) {
        const QString key = keyName(table);
        QString current;
        QStringList rows;
        bool any = false;
        int lines = 0;
        int extraLines = 0;
        // Emits the pending value's line. After kLinesPerRule lines, further values only add to
        // extraLines for the closing summary.
        auto flush = [&] {
            if (!any)
                return;
            if (lines++ < kLinesPerRule)
                problem(QStringLiteral("%1: %2 (%3 %4)").arg(table, message(current), key, sampleList(rows)));
            else
                ++extraLines;
        };
        // The key column is spliced in before the query runs, so each query needs only the
        // placeholder.
        Query q = m_db.query(QString(sql).replace(QStringLiteral("{key}"), key));
        while (q.next()) {
            const QString value = valueText(q.value(1));
            // any separates the very first row from a value that equals the initial empty string.
            // For example, rows ordered as (3,'real'), (5,'text'), (9,'text') give two lines: real
            // with row 3, and text with rows 5 and 9. This relies on every query ordering by
            // value.
            if (!any || value != current) {
                flush();
                current = value;
                rows.clear();
                any = true;
            }
            rows << valueText(q.value(0));
        }
        // The last group has no following value to trigger its flush.
        flush();
        if (extraLines > 0)
            problem(QStringLiteral("%1: %2 more lines like the ones above").arg(table).arg(extraLines));
    }

    void tablesAndColumns() {
        Query q = m_db.query(QStringLiteral("select name from sqlite_master where type='table'"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toText();
        // Columns are read for every table in the file, described or not, keyed by the upper-cased
        // table name.
        for (const QString& t : tables)
            m_columns.insert(t.toUpper(), m_db.columnsOf(t));

        // Missing user-record tables are only Notes because the program creates them. Extra tables
        // and extra columns are never reported.
        for (const TableDef& def : bankTables()) {
            if (!has(def.name)) {
                if (def.userData)
                    note(QStringLiteral(
                             "%1: the table of the user's own records is missing; the program creates it "
                             "at start")
                             .arg(def.name));
                else
                    problem(QStringLiteral("%1: the table is missing").arg(def.name));
                continue;
            }
            for (const ColumnDef& c : def.columns) {
                if (!has(def.name, {c.name}))
                    problem(QStringLiteral("%1: the column %2 is missing").arg(def.name, c.name));
            }
        }
    }

    // Identifiers are spliced into SQL and page element ids as decimal text,
    // so a text in an integer column breaks statements; the format can only
    // carry the type a column is declared with.
    void valueTypes() {
        for (const TableDef& def : bankTables()) {
            // User-record tables are skipped, so only author-supplied data is type-checked.
            if (def.userData || !has(def.name))
                continue;
            for (const ColumnDef& c : def.columns) {
                if (!has(def.name, {c.name}))
                    continue;
                // TEXT and DATETIME columns may hold text or NULL, INTEGER columns integers or
                // NULL, and REAL columns integers, reals or NULL. For example, an INTEGER TREE_ID
                // stored as the text '12' has typeof 'text' and is reported.
                QString allowed = QStringLiteral("'null','text'");
                QString expected = QStringLiteral("texts");
                if (c.type == QLatin1String("INTEGER")) {
                    allowed = QStringLiteral("'null','integer'");
                    expected = QStringLiteral("integers");
                } else if (c.type == QLatin1String("REAL")) {
                    allowed = QStringLiteral("'null','integer','real'");
                    expected = QStringLiteral("numbers");
                }
                // Grouped by typeof, so each column gets one line per wrong storage type found.
                grouped(
                    def.name,
                    QStringLiteral("select %1, typeof(%2) from %3 where typeof(%2) not in (%4) order by 2, 1")
                        .arg(QStringLiteral("{key}"), c.name, def.name, allowed),
                    [&](const QString& type) {
                        return QStringLiteral("%1 holds %2 values where it should hold %3")
                            .arg(c.name, type, expected);
                    });
            }
        }
    }

    void keys() {
        for (const KeyColumn& k : keyColumns()) {
            if (!has(k.table, {k.column}))
                continue;
            // A required key gets a single count of its NULL rows. Any key may be NULL without a
            // duplicate report, since duplicates are counted only among non-NULL values.
            if (k.required) {
                const qint64 nulls =
                    count(QStringLiteral("select count(*) from %1 where %2 is null").arg(k.table, k.column));
                if (nulls > 0)
                    problem(
                        QStringLiteral("%1: %2 without %3 (NULL)").arg(k.table, rowCount(nulls), k.column));
            }
            // Lists each non-NULL value used by more than one row, for example "7 (2 rows)" when
            // two rows share LEVEL_ID 7.
            Query q =
                m_db.query(QStringLiteral("select %2, count(*) from %1 where %2 is not null group by %2 "
                                          "having count(*) > 1 order by %2")
                               .arg(k.table, k.column));
            QStringList repeated;
            while (q.next())
                repeated << QStringLiteral("%1 (%2 rows)").arg(q.value(0).toText()).arg(q.value(1).toInt());
            if (!repeated.isEmpty())
                problem(QStringLiteral("%1: %2 values are used by more than one row: %3")
                            .arg(k.table, k.column, sampleList(repeated)));
        }
    }

    // Rows of a table linked to their parents, with the level of each (see levelsOf).
    struct Levels {
        QStringList names; // the id of each row as shown in messages
        std::vector<int> levels;
    };
    Levels levels(const QString& table, const QString& id, const QString& parent) {
        // Reads every (id, parent) pair in query order, normalised through idKey. names keeps each
        // raw id at the same index, and a parent of -1 marks a root.
        Levels result;
        std::vector<QString> ids;
        std::vector<QString> parents;
        Query q = m_db.query(QStringLiteral("select %1, %2 from %3").arg(id, parent, table));
        while (q.next()) {
            ids.push_back(idKey(q.value(0).toVariant()));
            parents.push_back(idKey(q.value(1).toVariant()));
            result.names << valueText(q.value(0));
        }
        result.levels = levelsOf(ids, parents, idKey(qint64(kRootId)));
        return result;
    }

    // Rows in or below a loop of parent links: no top-level row leads to them.
    void loops(const QString& table, const QString& id, const QString& parentName, const Levels& linked) {
        QStringList looping;
        // A negative level marks a row that cannot be traced up to a top-level row. Only those
        // rows are listed.
        for (size_t i = 0; i < linked.levels.size(); ++i) {
            if (linked.levels[i] < 0)
                looping << linked.names[qsizetype(i)];
        }
        if (!looping.isEmpty())
            problem(
                QStringLiteral("%1: following %2 from these rows runs round in a loop and never reaches a "
                               "top-level row (%3 %4)")
                    .arg(table, parentName, id, sampleList(looping)));
    }
    // Convenience form that reads the parent links before reporting loops.
    void loops(const QString& table, const QString& id, const QString& parent, const QString& parentName) {
        loops(table, id, parentName, levels(table, id, parent));
    }

    void tree() {
        const QStringList columns{QStringLiteral("TREE_ID"), QStringLiteral("ICO_TREE_ID"),
                                  QStringLiteral("LEVEL_TYPE")};
        // Without all three columns none of the tree checks can run.
        if (!has(kTree, columns))
            return;
        // Only values outside 0 to 9 are reported here. The message explains that 0, 5 and 7 are
        // nodes without questions.
        grouped(kTree,
                QStringLiteral(
                    "select {key}, LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE is not null "
                    "and LEVEL_TYPE not in (0,1,2,3,4,5,6,7,8,9) order by 2, 1"),
                [](const QString& kind) {
                    return QStringLiteral(
                               "kind (LEVEL_TYPE) %1 is unknown; chapters are of kind 1, 2, 3, 4, 6, 8 "
                               "or 9, and 0, 5 or 7 for nodes without questions")
                        .arg(kind);
                });
        // A NULL parent and each dangling parent id are reported on separate lines, because
        // grouping follows the parent value.
        grouped(
            kTree,
            QStringLiteral(
                "select {key}, ICO_TREE_ID from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID is null or "
                "(ICO_TREE_ID <> -1 and ICO_TREE_ID not in (select TREE_ID from "
                "ICOM_QUESTION_TREE_TABLE where TREE_ID is not null)) order by 2, 1"),
            [](const QString& parent) {
                return parent == QLatin1String("NULL")
                           ? QStringLiteral("ICO_TREE_ID is NULL; -1 marks a top-level node")
                           : QStringLiteral("the parent node (ICO_TREE_ID) %1 does not exist").arg(parent);
            });
        loops(kTree, QStringLiteral("TREE_ID"), QStringLiteral("ICO_TREE_ID"), QStringLiteral("ICO_TREE_ID"));
    }

    void stems(int kind) {
        const QString s = stemTableOf(kind);
        // A kind whose stem table lacks LEVEL_ID or TREE_ID is skipped entirely, including its
        // option table.
        if (!has(s, {QStringLiteral("LEVEL_ID"), QStringLiteral("TREE_ID")}))
            return;
        const bool nested = has(s, {QStringLiteral("UPPER_LEVEL_ID")});
        // In a flat table the condition "1" makes every row top-level for the CONFIG_ID and
        // LEVEL_TYPE checks below.
        const QString topLevel = nested ? QStringLiteral("UPPER_LEVEL_ID = -1") : QStringLiteral("1");

        if (has(kTree, {QStringLiteral("TREE_ID"), QStringLiteral("LEVEL_TYPE")})) {
            grouped(s,
                    QStringLiteral("select %1, TREE_ID from %2 where TREE_ID is null or TREE_ID not in "
                                   "(select TREE_ID from ICOM_QUESTION_TREE_TABLE where TREE_ID is not null) "
                                   "order by 2, 1")
                        .arg(QStringLiteral("{key}"), s),
                    [](const QString& chapter) {
                        return QStringLiteral("the chapter (TREE_ID) %1 is not in ICOM_QUESTION_TREE_TABLE")
                            .arg(chapter);
                    });
            // Reports stems whose chapter has a different kind or a NULL kind, with text such as
            // "12 is of kind 2". Stems whose TREE_ID matches no chapter drop out of the join and
            // are left to the previous check.
            grouped(s,
                    QStringLiteral(
                        "select s.%1, t.TREE_ID || ' is of kind ' || ifnull(t.LEVEL_TYPE, 'NULL') from %2 "
                        "s join ICOM_QUESTION_TREE_TABLE t on s.TREE_ID = t.TREE_ID where t.LEVEL_TYPE "
                        "is null or t.LEVEL_TYPE <> %3 order by 2, 1")
                        .arg(QStringLiteral("{key}"), s)
                        .arg(kind),
                    [kind](const QString& chapter) {
                        return QStringLiteral(
                                   "holds questions of kind %1, but the chapter %2, so the program never "
                                   "shows them")
                            .arg(kind)
                            .arg(chapter);
                    });
        }
        if (nested) {
            grouped(s,
                    QStringLiteral("select %1, UPPER_LEVEL_ID from %2 where UPPER_LEVEL_ID is null or "
                                   "(UPPER_LEVEL_ID <> -1 and UPPER_LEVEL_ID not in (select LEVEL_ID from %2 "
                                   "where LEVEL_ID is not null)) order by 2, 1")
                        .arg(QStringLiteral("{key}"), s),
                    [](const QString& parent) {
                        return parent == QLatin1String("NULL")
                                   ? QStringLiteral("UPPER_LEVEL_ID is NULL; -1 marks a top-level row")
                                   : QStringLiteral(
                                         "the parent row (UPPER_LEVEL_ID) %1 of these sub-questions does "
                                         "not exist")
                                         .arg(parent);
                    });
            // "is not" treats two NULLs as equal and NULL as different from any number. So a child
            // with a NULL TREE_ID under a parent that has a chapter is caught as well.
            grouped(s,
                    QStringLiteral("select c.%1, c.UPPER_LEVEL_ID from %2 c join %2 p on c.UPPER_LEVEL_ID = "
                                   "p.LEVEL_ID where c.TREE_ID is not p.TREE_ID order by 2, 1")
                        .arg(QStringLiteral("{key}"), s),
                    [](const QString& parent) {
                        return QStringLiteral(
                                   "these sub-questions are in another chapter than their parent row %1")
                            .arg(parent);
                    });
            depthAndLoops(kind);
        }
        if (has(kTypeConfig, {QStringLiteral("CONFIG_ID")}) && has(s, {QStringLiteral("CONFIG_ID")})) {
            // A NULL CONFIG_ID is reported only on top-level rows, so sub-questions may leave it
            // empty. A non-NULL CONFIG_ID must exist in ICOM_SUBJECT_TYPE_CONFIG on any row.
            grouped(s,
                    QStringLiteral(
                        "select %1, CONFIG_ID from %2 where (CONFIG_ID is null and %3) or (CONFIG_ID is "
                        "not null and CONFIG_ID not in (select CONFIG_ID from ICOM_SUBJECT_TYPE_CONFIG "
                        "where CONFIG_ID is not null)) order by 2, 1")
                        .arg(QStringLiteral("{key}"), s, topLevel),
                    [](const QString& config) {
                        return config == QLatin1String("NULL")
                                   ? QStringLiteral(
                                         "top-level rows without CONFIG_ID: their page heading cannot be "
                                         "looked up")
                                   : QStringLiteral(
                                         "the question type configuration (CONFIG_ID) %1 is not in "
                                         "ICOM_SUBJECT_TYPE_CONFIG")
                                         .arg(config);
                    });
        }
        if (has(s, {QStringLiteral("ANSWER_COUNT")})) {
            // NULL counts are accepted. Only a value outside 0 to kMaxAnswerCount is reported.
            grouped(s,
                    QStringLiteral("select %1, ANSWER_COUNT from %2 where ANSWER_COUNT is not null and not "
                                   "(ANSWER_COUNT between 0 and %3) order by 2, 1")
                        .arg(QStringLiteral("{key}"), s)
                        .arg(kMaxAnswerCount),
                    [](const QString& n) {
                        return QStringLiteral("ANSWER_COUNT %1 is outside 0 to %2 (letters A to J)")
                            .arg(n)
                            .arg(kMaxAnswerCount);
                    });
        }
        // Only top-level case texts are held to LEVEL_TYPE 0 or 1.
        if (kind == kind::CaseAnalysis && has(s, {QStringLiteral("LEVEL_TYPE")})) {
            grouped(s,
                    QStringLiteral(
                        "select %1, LEVEL_TYPE from %2 where %3 and LEVEL_TYPE is not null and LEVEL_TYPE "
                        "not in (0, 1) order by 2, 1")
                        .arg(QStringLiteral("{key}"), s, topLevel),
                    [](const QString& t) {
                        return QStringLiteral(
                                   "case texts of type (LEVEL_TYPE) %1: 0 (single-choice sub-questions) "
                                   "or 1 (multiple choice) is expected")
                            .arg(t);
                    });
        }
        if (kind == kind::PastExam && has(s, {QStringLiteral("LEVEL_TYPE")})) {
            grouped(
                s,
                QStringLiteral("select %1, LEVEL_TYPE from %2 where %3 and LEVEL_TYPE is not null and not "
                               "(LEVEL_TYPE between 0 and 8) order by 2, 1")
                    .arg(QStringLiteral("{key}"), s, topLevel),
                [](const QString& t) {
                    return QStringLiteral("row form (LEVEL_TYPE) %1 is unknown (0 to 8)").arg(t);
                });
        }
        // Option checks run only for kinds whose stem table passed the LEVEL_ID and TREE_ID test
        // at the top.
        options(kind);
    }

    void depthAndLoops(int kind) {
        const QString s = stemTableOf(kind);
        const QString id = QStringLiteral("LEVEL_ID");
        const QString parent = QStringLiteral("UPPER_LEVEL_ID");
        const Levels linked = levels(s, id, parent);
        loops(s, id, parent, linked);
        QStringList tooDeep;
        for (size_t i = 0; i < linked.levels.size(); ++i) {
            // questionLevels gives the allowed depth for the kind, and rows deeper than that are
            // listed. Rows caught in loops have negative levels, so they are never counted as too
            // deep.
            if (linked.levels[i] > questionLevels(kind))
                tooDeep << linked.names[qsizetype(i)];
        }
        if (!tooDeep.isEmpty())
            problem(QStringLiteral(
                        "%1: these rows lie deeper than the %2 levels kind %3 questions have (LEVEL_ID %4)")
                        .arg(s)
                        .arg(questionLevels(kind))
                        .arg(kind)
                        .arg(sampleList(tooDeep)));
    }

    void options(int kind) {
        const QString o = optionTableOf(kind);
        if (o.isEmpty() || !has(o, {QStringLiteral("LEVEL_ID")}))
            return;
        // Reports options whose LEVEL_ID is NULL or names no row in the stem table of the same
        // kind.
        grouped(
            o,
            QStringLiteral("select %1, LEVEL_ID from %2 where LEVEL_ID is null or LEVEL_ID not in (select "
                           "LEVEL_ID from %3 where LEVEL_ID is not null) order by 2, 1")
                .arg(QStringLiteral("{key}"), o, stemTableOf(kind)),
            [&](const QString& stem) {
                return QStringLiteral("options of the stem (LEVEL_ID) %1, which is not in %2")
                    .arg(stem, stemTableOf(kind));
            });
    }

    void typesAndExams() {
        if (has(kSubjectType, {QStringLiteral("SUBJECT_TYPE_ID"), QStringLiteral("UP_SUBJECT_TYPE_ID")})) {
            // A NULL parent or a dangling one is reported. -1 is accepted as the top-level mark.
            grouped(
                kSubjectType,
                QStringLiteral(
                    "select {key}, UP_SUBJECT_TYPE_ID from ICOM_SUBJECT_TYPE_TABLE where UP_SUBJECT_TYPE_ID "
                    "is null or (UP_SUBJECT_TYPE_ID <> -1 and UP_SUBJECT_TYPE_ID not in (select "
                    "SUBJECT_TYPE_ID from ICOM_SUBJECT_TYPE_TABLE where SUBJECT_TYPE_ID is not null)) "
                    "order by 2, 1"),
                [](const QString& parent) {
                    return parent == QLatin1String("NULL")
                               ? QStringLiteral(
                                     "UP_SUBJECT_TYPE_ID is NULL; -1 marks a top-level question type")
                               : QStringLiteral(
                                     "the parent question type (UP_SUBJECT_TYPE_ID) %1 does not exist")
                                     .arg(parent);
                });
        }
        // Reused by the exam checks below, which need both tables.
        const bool types = has(kSubjectType, {QStringLiteral("SUBJECT_TYPE_ID")});
        const bool configs =
            has(kTypeConfig, {QStringLiteral("CONFIG_ID"), QStringLiteral("SUBJECT_TYPE_ID")});
        if (types && configs) {
            grouped(
                kTypeConfig,
                QStringLiteral(
                    "select {key}, SUBJECT_TYPE_ID from ICOM_SUBJECT_TYPE_CONFIG where SUBJECT_TYPE_ID is "
                    "null or SUBJECT_TYPE_ID not in (select SUBJECT_TYPE_ID from "
                    "ICOM_SUBJECT_TYPE_TABLE where SUBJECT_TYPE_ID is not null) order by 2, 1"),
                [](const QString& type) {
                    return QStringLiteral(
                               "the question type (SUBJECT_TYPE_ID) %1 is not in ICOM_SUBJECT_TYPE_TABLE")
                        .arg(type);
                });
        }
        // Every exam check needs both columns, so without them the method stops here.
        if (!has(kExamConfig, {QStringLiteral("EXAM_TYPE_ID"), QStringLiteral("CONFIG_ID")}))
            return;
        // An empty exam configuration is a Problem, not a Note, so it also keeps content warnings
        // from running.
        if (count(QStringLiteral("select count(*) from QBEX_EXAM_CONFIG")) == 0)
            problem(QStringLiteral("QBEX_EXAM_CONFIG: no row, so the program starts with the message "
                                   "\"错误信息：考试类型配置表中没有数据\" and offers no exam"));
        if (has(kExamType, {QStringLiteral("EXAM_TYPE_ID")})) {
            grouped(kExamConfig,
                    QStringLiteral(
                        "select {key}, EXAM_TYPE_ID from QBEX_EXAM_CONFIG where EXAM_TYPE_ID is null or "
                        "EXAM_TYPE_ID not in (select EXAM_TYPE_ID from QBEX_EXAM_TYPE where EXAM_TYPE_ID "
                        "is not null) order by 2, 1"),
                    [](const QString& type) {
                        return QStringLiteral("the exam type (EXAM_TYPE_ID) %1 is not in QBEX_EXAM_TYPE")
                            .arg(type);
                    });
        }
        if (configs) {
            grouped(kExamConfig,
                    QStringLiteral(
                        "select {key}, CONFIG_ID from QBEX_EXAM_CONFIG where CONFIG_ID is null or CONFIG_ID "
                        "not in (select CONFIG_ID from ICOM_SUBJECT_TYPE_CONFIG where CONFIG_ID is not "
                        "null) order by 2, 1"),
                    [](const QString& config) {
                        return QStringLiteral("the question type configuration (CONFIG_ID) %1 is not in "
                                              "ICOM_SUBJECT_TYPE_CONFIG")
                            .arg(config);
                    });
        }
        if (configs && types) {
            // Joins exam configurations to their type configuration and reports those whose
            // question type is NULL or absent. Configurations missing from
            // ICOM_SUBJECT_TYPE_CONFIG drop out of the join and are reported by the previous
            // check.
            grouped(kExamConfig,
                    QStringLiteral(
                        "select e.{key}, c.CONFIG_ID || ' (SUBJECT_TYPE_ID ' || ifnull(c.SUBJECT_TYPE_ID, "
                        "'NULL') || ')' from QBEX_EXAM_CONFIG e join ICOM_SUBJECT_TYPE_CONFIG c on "
                        "e.CONFIG_ID = c.CONFIG_ID where c.SUBJECT_TYPE_ID is null or c.SUBJECT_TYPE_ID "
                        "not in (select SUBJECT_TYPE_ID from ICOM_SUBJECT_TYPE_TABLE where "
                        "SUBJECT_TYPE_ID is not null) order by 2, 1"),
                    [](const QString& config) {
                        return QStringLiteral(
                                   "the question type of configuration %1 is missing, so the exam set-up "
                                   "leaves this part out")
                            .arg(config);
                    });
        }
    }

    void outline() {
        if (has(kOutline, {QStringLiteral("OUTLINE_ID"), QStringLiteral("ICO_OUTLINE_ID")})) {
            // Unlike in the chapter tree, a NULL ICO_OUTLINE_ID is not reported here, because it
            // is how a top-level node is stored.
            grouped(
                kOutline,
                QStringLiteral(
                    "select {key}, ICO_OUTLINE_ID from ICOM_OUTLINE_TABLE where ICO_OUTLINE_ID is not "
                    "null and ICO_OUTLINE_ID not in (select OUTLINE_ID from ICOM_OUTLINE_TABLE where "
                    "OUTLINE_ID is not null) order by 2, 1"),
                [](const QString& parent) {
                    return QStringLiteral("the parent node (ICO_OUTLINE_ID) %1 does not exist").arg(parent);
                });
            // A top-level outline node has no parent (NULL) rather than -1.
            loops(kOutline, QStringLiteral("OUTLINE_ID"), QStringLiteral("ifnull(ICO_OUTLINE_ID, -1)"),
                  QStringLiteral("ICO_OUTLINE_ID"));
        }
        if (has(kOutline, {QStringLiteral("OUTLINE_ID")}) &&
            has(kOutlineValue, {QStringLiteral("OUTLINE_ID")})) {
            // Section texts with a NULL OUTLINE_ID are not reported, only those naming a node that
            // does not exist.
            grouped(kOutlineValue,
                    QStringLiteral(
                        "select {key}, OUTLINE_ID from ICOM_OUTLINE_VALUE_TABLE where OUTLINE_ID is not "
                        "null and OUTLINE_ID not in (select OUTLINE_ID from ICOM_OUTLINE_TABLE where "
                        "OUTLINE_ID is not null) order by 2, 1"),
                    [](const QString& node) {
                        return QStringLiteral("the section text of outline node %1, which does not exist")
                            .arg(node);
                    });
        }
    }

    Database& m_db;
    QHash<QString, QStringList> m_columns; // upper-case table name -> its columns
    std::vector<BankFinding> m_findings;
};

} // namespace

std::vector<BankFinding> checkBank(Database& db) {
    std::vector<BankFinding> findings = Checker(db).run();
    // checkTexts and checkChapterCodes run on every call, after the Checker, whatever it found.
    for (auto&& more : {checkTexts(db), checkChapterCodes(db)})
        findings.insert(findings.end(), more.begin(), more.end());
    // Notes do not count here. Only a Problem finding holds back the content warnings.
    const bool problems = std::any_of(findings.begin(), findings.end(), [](const BankFinding& f) {
        return f.severity == BankFinding::Severity::Problem;
    });
    if (!problems) {
        std::vector<BankFinding> warnings = contentWarnings(db);
        findings.insert(findings.end(), warnings.begin(), warnings.end());
    }
    return findings;
}

std::vector<BankFinding> checkBankFile(const QString& path, const QByteArray& key) {
    // A missing path raises an exception instead of a finding. A file that exists but cannot be
    // opened yields a single Problem finding, and nothing else is checked.
    if (!QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("%1: the file does not exist").arg(path));
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, key);
    } catch (const DatabaseError& e) {
        return {
            {BankFinding::Severity::Problem, QStringLiteral("cannot open the bank: %1").arg(e.message())}};
    }
    // Integrity findings come first and are kept even if the row checks fail.
    std::vector<BankFinding> findings = checkIntegrity(*db);
    try {
        const std::vector<BankFinding> rows = checkBank(*db);
        findings.insert(findings.end(), rows.begin(), rows.end());
    } catch (const DatabaseError&) {
        findings.push_back({BankFinding::Severity::Problem,
                            QStringLiteral("the rows cannot all be read: %1").arg(db->lastErrorMessage())});
    }
    return findings;
}

} // namespace orlendo::authoring
