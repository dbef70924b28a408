/*
 * Reads, writes and counts down to the exam date kept in the first TBL_SETDATE row;
 * homeCountdownDays joins the read to the day count.
 */
#include "app/ExamCountdown.h"

#include "storage/Database.h"

namespace orlendo {

// Truncates toward zero on both sides: 36 hours ahead gives 1, 36 hours past gives -1, and
// anything under a day either way gives 0.
int examCountdownDays(const QDateTime& examDate, const QDateTime& now) {
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    const qint64 seconds = now.secsTo(examDate);
    const int days = int(qAbs(seconds) / kSecondsPerDay);
    return seconds >= 0 ? days : -days;
}

QDateTime storedExamDate(Database& db) {
    Query query = db.query(QStringLiteral("select * from TBL_SETDATE"));
    return query.next() ? query.value(QStringLiteral("KAOSDATE")).toDateTime() : QDateTime();
}

// The write check runs before the transaction opens; the row count decides between an update and
// an insert.
void saveExamDate(Database& db, const QDate& examDate) {
    db.requireWritable();
    Transaction unit(db);
    const ColumnValues values{{QStringLiteral("KAOSDATE"), QDateTime(examDate, QTime(0, 0))},
                              {QStringLiteral("ID"), 1}};
    if (db.scalarInt(QStringLiteral("select count(*) from TBL_SETDATE")).value_or(0) > 0)
        db.updateRows(QStringLiteral("TBL_SETDATE"), values,
                      QStringLiteral("rowid = (select min(rowid) from TBL_SETDATE)"));
    else
        db.insertRow(QStringLiteral("TBL_SETDATE"), values);
    unit.commit();
}

int homeCountdownDays(Database& db, const QDateTime& now) {
    const QDateTime examDate = storedExamDate(db);
    // A missing or unreadable date falls back to now, which counts as 0 days.
    return examCountdownDays(examDate.isValid() ? examDate : now, now);
}

} // namespace orlendo
