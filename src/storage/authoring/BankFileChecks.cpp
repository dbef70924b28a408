#include "storage/authoring/BankFileChecks.h"

#include "storage/Schema.h"
#include "storage/authoring/ActiveMarkup.h"
#include "storage/authoring/BankRules.h"
#include "storage/authoring/SampleList.h"

#include <sqlite3.h>

#include <QStringDecoder>

#include <map>

namespace orlendo::authoring {

namespace {

BankFinding problem(const QString& text) {
    return {BankFinding::Severity::Problem, text};
}

// The decoded text is not needed; decoding is what sets the decoder's error flag.
bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

// The rows of one table column that share a fault, in the order met.
struct Faulty {
    QStringList rows;
    qint64 total = 0;
};

} // namespace

std::vector<BankFinding> checkIntegrity(Database& db) {
    QStringList damage;
    // The second pragma exists in newer SQLCipher releases only; elsewhere it yields no row.
    for (const QString& pragma :
         {QStringLiteral("PRAGMA integrity_check"), QStringLiteral("PRAGMA cipher_integrity_check")}) {
        try {
            Query q = db.query(pragma);
            while (q.next()) {
                const QString line = q.value(0).toText();
                // integrity_check gives a single row ok for a sound file; every other row
                // describes one piece of damage.
                if (line != QLatin1String("ok"))
                    damage << line;
            }
        } catch (const DatabaseError&) {
            damage << QString::fromUtf8(sqlite3_errmsg(db.handle()));
        }
    }
    if (damage.isEmpty())
        return {};
    return {problem(QStringLiteral("the file is damaged: %1").arg(sampleList(damage, -1, 3)))};
}

std::vector<BankFinding> checkTexts(Database& db) {
    std::vector<BankFinding> findings;
    for (const TableDef& table : bankTables()) {
        // User-data tables are not part of the format, so they are not checked.
        if (table.userData || !db.hasTable(table.name))
            continue;
        const QStringList present = db.columnsOf(table.name);
        const KeyColumn* keyColumn = keyColumnOf(table.name);
        // Rows are named by the table's key column when the file has it, otherwise by rowid.
        const QString key = keyColumn && present.contains(keyColumn->column, Qt::CaseInsensitive)
                                ? keyColumn->column
                                : QStringLiteral("rowid");
        for (const ColumnDef& column : table.columns) {
            if (column.type != QLatin1String("TEXT") || !present.contains(column.name, Qt::CaseInsensitive))
                continue;
            Faulty notUtf8;
            std::map<QString, Faulty> active; // by what was found
            // typeof limits the scan to values stored as text, skipping NULLs, numbers and blobs,
            // and the cast returns the stored bytes, so invalid UTF-8 can be seen.
            Query q = db.query(QStringLiteral("select %1, cast(%2 as blob) from %3 where typeof(%2) = 'text'")
                                   .arg(key, column.name, table.name));
            while (q.next()) {
                const QByteArray bytes = q.value(1).toVariant().toByteArray();
                Faulty* fault = nullptr;
                if (!isValidUtf8(bytes)) {
                    fault = &notUtf8;
                } else if (bytes.contains('<')) {
                    const QString found = findActiveMarkup(QString::fromUtf8(bytes));
                    if (!found.isEmpty())
                        fault = &active[found];
                }
                if (!fault)
                    continue;
                // At most eight sample keys are kept, while total counts every faulty row.
                if (fault->rows.size() < 8)
                    fault->rows << q.value(0).toText();
                ++fault->total;
            }
            if (notUtf8.total > 0)
                findings.push_back(
                    problem(QStringLiteral("%1: %2 holds text that is not valid UTF-8 (%3 %4)")
                                .arg(table.name, column.name, key, sampleList(notUtf8.rows, notUtf8.total))));
            for (const auto& [found, rows] : active)
                findings.push_back(problem(
                    QStringLiteral("%1: %2 holds script (%3), which the question pages would run (%4 %5)")
                        .arg(table.name, column.name, found, key, sampleList(rows.rows, rows.total))));
        }
    }
    return findings;
}

std::vector<BankFinding> checkChapterCodes(Database& db) {
    std::vector<BankFinding> findings;
    const QString tree = QStringLiteral("ICOM_QUESTION_TREE_TABLE");
    const QStringList treeColumns = db.columnsOf(tree);
    // Without TREE_ID the stems cannot be joined to their chapters, so nothing is checked.
    if (!treeColumns.contains(QStringLiteral("TREE_ID"), Qt::CaseInsensitive))
        return findings;
    // Without TREE_TITLE an empty string literal takes its place, so the query still runs.
    const QString title = treeColumns.contains(QStringLiteral("TREE_TITLE"), Qt::CaseInsensitive)
                              ? QStringLiteral("t.TREE_TITLE")
                              : QStringLiteral("''");
    for (const int kind : questionKinds()) {
        const QString stems = stemTableOf(kind);
        const QStringList columns = db.columnsOf(stems);
        if (!columns.contains(QStringLiteral("TREE_ID"), Qt::CaseInsensitive) ||
            !columns.contains(QStringLiteral("LEVEL_CODE"), Qt::CaseInsensitive))
            continue;
        // Only stems whose chapter row exists are counted. A chapter is flagged when its highest
        // LEVEL_CODE exceeds its stem count plus kLevelCodeSlack; with 3 stems, the highest code
        // must be above 3 plus kLevelCodeSlack.
        Query q =
            db.query(QStringLiteral("select s.TREE_ID, %1, max(s.LEVEL_CODE), count(*) from %2 s join %3 t "
                                    "on s.TREE_ID = t.TREE_ID group by s.TREE_ID having max(s.LEVEL_CODE) > "
                                    "count(*) + ? order by s.TREE_ID")
                         .arg(title, stems, tree),
                     {kLevelCodeSlack});
        // Result columns are TREE_ID, title, highest LEVEL_CODE and stem count; the message uses
        // the count before the highest code.
        while (q.next()) {
            findings.push_back(
                {BankFinding::Severity::Warning,
                 QStringLiteral(
                     "%1: the chapter %2 (%3) has %4 but its highest LEVEL_CODE is %5; the chapter "
                     "list shows %5 as its count and the practice window builds a status panel "
                     "for every number up to it")
                     .arg(stems, q.value(0).toText(), q.value(1).toText(), rowCount(q.value(3).toInt()),
                          q.value(2).toText())});
        }
    }
    return findings;
}

} // namespace orlendo::authoring
