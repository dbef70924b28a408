#pragma once

#include <QDateTime>

namespace orlendo {

class Database;

// Days left until the exam: whole 24-hour periods between the two moments,
// fractions dropped; negative once the exam date has passed.
int examCountdownDays(const QDateTime& examDate, const QDateTime& now);

// The exam date the user set (KAOSDATE of the first TBL_SETDATE row);
// invalid when none is stored or it cannot be read.
QDateTime storedExamDate(Database& db);

// Stores `examDate` (midnight) as the one exam date, row ID 1 of TBL_SETDATE: the first row
// is changed when there is one, otherwise one is added. Throws DatabaseError.
void saveExamDate(Database& db, const QDate& examDate);

// The countdown the home page shows: to the stored date, 0 without one.
int homeCountdownDays(Database& db, const QDateTime& now);

} // namespace orlendo
