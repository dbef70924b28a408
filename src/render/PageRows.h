#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

#include "storage/Database.h"

namespace orlendo {

// One row of a stem table as the renderers read it. Columns a table lacks
// read as empty text (LEVEL_TYPE, ANSWER ...) or as NULL (UPPER_LEVEL_ID).
struct StemRow {
    QString LEVEL_ID;
    QString LEVEL_CODE;
    QString LEVEL_VALUE;
    QString EXPLAIN_VALUE;
    QString CONFIG_ID;
    QString UPPER_LEVEL_ID;
    bool upperLevelIsNull = true;
    QString LEVEL_TYPE;
    QString ANSWER;
    qint64 ANSWER_COUNT = 0; // NULL reads as 0

    // A case text, passage or group heading: UPPER_LEVEL_ID is -1.
    bool isTopLevel() const;
};

// One row of an option table.
struct OptionRow {
    QString QUESTION_ID;
    QString QUESTION_CODE;
    QString QUESTION_VALUE;
    bool right = false; // IF_RIGHT is 1
};

// An id or code from our own rows, bound in place of the decimal text the
// statements would otherwise splice: the integer when the text is one, the
// text itself otherwise (it then matches nothing instead of becoming SQL).
QVariant idValue(const QString& id);

// Runs the statements of one page. "select *" keeps the bank's own column
// order, so the positions of the columns read are looked up once per
// statement text and page. While it lives, the page's reads form one read
// transaction (unless the caller has one open): the page shows one state of
// the bank, and the file is locked once instead of once per statement.
class PageRows {
public:
    explicit PageRows(Database& db);
    PageRows(const PageRows&) = delete;
    PageRows& operator=(const PageRows&) = delete;

    Database& db() const { return m_db; }
    std::vector<StemRow> stems(const QString& sql, const QVariantList& binds);
    std::optional<StemRow> firstStem(const QString& sql, const QVariantList& binds);
    std::vector<OptionRow> options(const QString& sql, const QString& levelId);
    // Number of rows the statement yields.
    int countRows(const QString& sql, const QVariantList& binds);

private:
    QVector<int> positions(const Query& query, const QString& sql, const char* const* names, int count);
    StemRow readStem(const Query& query, const QVector<int>& at) const;

    Database& m_db;
    std::optional<Transaction>
        m_readTransaction; // ends without writes, so rolling back is the same as committing
    QHash<QString, QVector<int>> m_positions;
};

} // namespace orlendo
