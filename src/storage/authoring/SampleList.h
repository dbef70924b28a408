#pragma once

#include <QStringList>

namespace orlendo::authoring {

// "5, 6, 7" or "5, 6, 7, 8, 9, 10, 11, 12 and 40 more": the first few of many
// row keys in one message line.
QString sampleList(const QStringList& items, qsizetype total = -1, qsizetype shown = 8);

// "1 row", "2 rows".
QString rowCount(qint64 rows);

} // namespace orlendo::authoring
