/*
 * Formats message fragments: a comma list of the first few items with a count of the rest, and a
 * row count worded singular or plural.
 */
#include "storage/authoring/SampleList.h"

namespace orlendo::authoring {

QString sampleList(const QStringList& items, qsizetype total, qsizetype shown) {
    if (total < 0)
        total = items.size();
    QString text = items.mid(0, shown).join(QStringLiteral(", "));
    const qsizetype listed = qMin(shown, items.size());
    // E.g. 50 items with shown 8: eight are listed, then " and 42 more".
    if (total > listed)
        text += QStringLiteral(" and %1 more").arg(total - listed);
    return text;
}

QString rowCount(qint64 rows) {
    return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
}

} // namespace orlendo::authoring
