/*
 * Counts a bank's chapters, stem rows and option rows and formats them as one summary line. It
 * loops over every question kind, summing counts from each kind's stem table and, where the kind
 * has one, its option table. It also collects the kinds for an IN clause that limits the chapter
 * count.
 */
#include "BankSummary.h"

#include "storage/Database.h"
#include "storage/Schema.h"

namespace orlendo::bank {

QString describeBank(Database& db) {
    QStringList kinds;
    qint64 stems = 0;
    qint64 options = 0;
    for (const int kind : questionKinds()) {
        // A count query that yields no value adds 0.
        stems += db.scalarInt(QStringLiteral("select count(*) from %1").arg(stemTableOf(kind))).value_or(0);
        if (!optionTableOf(kind).isEmpty())
            options +=
                db.scalarInt(QStringLiteral("select count(*) from %1").arg(optionTableOf(kind))).value_or(0);
        kinds << QString::number(kind);
    }
    // The kinds are joined with commas, so kinds 1 and 2 give "LEVEL_TYPE in (1,2)".
    const qint64 chapters = db.scalarInt(QStringLiteral("select count(*) from ICOM_QUESTION_TREE_TABLE where "
                                                        "LEVEL_TYPE in (%1)")
                                             .arg(kinds.join(QLatin1Char(','))))
                                .value_or(0);
    return QStringLiteral("%1 chapters, %2 question rows, %3 options").arg(chapters).arg(stems).arg(options);
}

} // namespace orlendo::bank
