/*
 * Reads question stems and options for one page. Columns are looked up by name once per statement
 * text and then cached. While a PageRows lives, every read runs inside one read transaction unless
 * the caller already opened one. The stems and options functions run a statement, look up column
 * positions on the first row, and copy each row into a StemRow or OptionRow. A column the result
 * lacks gets position below zero and reads as empty text, or as NULL for UPPER_LEVEL_ID and 0 for
 * ANSWER_COUNT.
 */
#include "render/PageRows.h"

#include "storage/Database.h"
#include "storage/Schema.h"

#include <iterator>

namespace orlendo {

namespace {

// Order of the entries of a stem statement's positions.
enum StemColumn {
    // The enumerator values index both kStemColumns and the cached position vectors, so the two
    // must stay in the same order.
    LevelId,
    LevelCode,
    LevelValue,
    ExplainValue,
    ConfigId,
    UpperLevelId,
    LevelType,
    Answer,
    AnswerCount
};
const char* const kStemColumns[] = {"LEVEL_ID",      "LEVEL_CODE", "LEVEL_VALUE",
                                    "EXPLAIN_VALUE", "CONFIG_ID",  "UPPER_LEVEL_ID",
                                    "LEVEL_TYPE",    "ANSWER",     "ANSWER_COUNT"};

// The same pairing of enum order with name array as the stem columns, for option tables.
enum OptionColumn { QuestionId, QuestionCode, QuestionValue, IfRight };
const char* const kOptionColumns[] = {"QUESTION_ID", "QUESTION_CODE", "QUESTION_VALUE", "IF_RIGHT"};

QString textAt(const Query& query, int index) {
    // A negative position, meaning the column is missing, reads as empty text without touching the
    // query.
    return index < 0 ? QString() : query.value(index).toText();
}

} // namespace

PageRows::PageRows(Database& db) : m_db(db) {
    // Opens a transaction only when none is open, so a caller's transaction is left to the caller.
    if (!m_db.inTransaction())
        m_readTransaction.emplace(m_db);
}

bool StemRow::isTopLevel() const {
    // A NULL parent is never top level; non-numeric text converts to 0 and is compared as such.
    return !upperLevelIsNull && UPPER_LEVEL_ID.trimmed().toLongLong() == kRootId;
}

QVariant idValue(const QString& id) {
    bool ok = false;
    const qint64 value = id.trimmed().toLongLong(&ok);
    // " 42 " binds as the integer 42; "abc" binds as the text "abc".
    return ok ? QVariant::fromValue(value) : QVariant(id);
}

QVector<int> PageRows::positions(const Query& query, const QString& sql, const char* const* names,
                                 int count) {
    // Keyed by statement text alone, so one statement used with different binds shares one lookup.
    auto it = m_positions.find(sql);
    if (it == m_positions.end()) {
        QVector<int> at(count, -1);
        for (int i = 0; i < count; ++i)
            at[i] = query.columnIndex(QLatin1String(names[i]));
        it = m_positions.insert(sql, at);
    }
    return *it;
}

StemRow PageRows::readStem(const Query& query, const QVector<int>& at) const {
    StemRow row;
    row.LEVEL_ID = textAt(query, at[LevelId]);
    row.LEVEL_CODE = textAt(query, at[LevelCode]);
    row.LEVEL_VALUE = textAt(query, at[LevelValue]);
    row.EXPLAIN_VALUE = textAt(query, at[ExplainValue]);
    row.CONFIG_ID = textAt(query, at[ConfigId]);
    // Without an UPPER_LEVEL_ID column the row keeps upperLevelIsNull true, so it is never top
    // level.
    if (at[UpperLevelId] >= 0) {
        const Column upper = query.value(at[UpperLevelId]);
        row.upperLevelIsNull = upper.isNull();
        row.UPPER_LEVEL_ID = upper.toText();
    }
    row.LEVEL_TYPE = textAt(query, at[LevelType]);
    row.ANSWER = textAt(query, at[Answer]);
    if (at[AnswerCount] >= 0)
        row.ANSWER_COUNT = query.value(at[AnswerCount]).toInt();
    return row;
}

std::vector<StemRow> PageRows::stems(const QString& sql, const QVariantList& binds) {
    std::vector<StemRow> rows;
    Query query = m_db.query(sql, binds);
    QVector<int> at;
    while (query.next()) {
        // Positions are looked up on the first row only, so a statement that returns no rows never
        // enters the cache.
        if (at.isEmpty())
            at = positions(query, sql, kStemColumns, int(std::size(kStemColumns)));
        rows.push_back(readStem(query, at));
    }
    return rows;
}

std::optional<StemRow> PageRows::firstStem(const QString& sql, const QVariantList& binds) {
    Query query = m_db.query(sql, binds);
    if (!query.next())
        return std::nullopt;
    // Only the first row is read; later rows are ignored.
    return readStem(query, positions(query, sql, kStemColumns, int(std::size(kStemColumns))));
}

std::vector<OptionRow> PageRows::options(const QString& sql, const QString& levelId) {
    std::vector<OptionRow> rows;
    Query query = m_db.query(sql, {idValue(levelId)});
    QVector<int> at;
    while (query.next()) {
        if (at.isEmpty())
            at = positions(query, sql, kOptionColumns, int(std::size(kOptionColumns)));
        OptionRow row;
        row.QUESTION_ID = textAt(query, at[QuestionId]);
        row.QUESTION_CODE = textAt(query, at[QuestionCode]);
        row.QUESTION_VALUE = textAt(query, at[QuestionValue]);
        // A missing IF_RIGHT column marks every option as not right.
        row.right = at[IfRight] >= 0 && query.value(at[IfRight]).toInt() == 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

int PageRows::countRows(const QString& sql, const QVariantList& binds) {
    Query query = m_db.query(sql, binds);
    int count = 0;
    // Counts by stepping through every row rather than asking the database for a count.
    while (query.next())
        ++count;
    return count;
}

} // namespace orlendo
