#include "app/ExamCountdown.h"

#include "storage/Database.h"

namespace orlendo {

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

int homeCountdownDays(Database& db, const QDateTime& now) {
    const QDateTime examDate = storedExamDate(db);
    return examCountdownDays(examDate.isValid() ? examDate : now, now);
}

} // namespace orlendo
