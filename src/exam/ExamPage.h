#pragma once

#include <QString>
#include <QStringList>

namespace orlendo {

class Database;

// The body of one exam page, built from a row of ICOM_Person_Machine and its options.
struct ExamPageBody {
    bool found = false; // the selection yielded a row
    int lsid = 0;       // the page number
    int levelType = 0;
    QString body; // empty for a row of no known form
};

// Builds the page of the row selected by `sql` (one row of sSqlWherePage): single and multiple
// choice (1, 2), subjective (6), case sub-questions (93, 97) and matching sub-questions (98).
// The candidate's previous answer is pre-selected on choice pages. Once handed in, the right
// answer is shown under every question. `lstAnswerInfo` gives the letters of a matching list.
ExamPageBody SingleProblem(Database& db, const QString& sql, bool handedIn, const QStringList& lstAnswerInfo);

} // namespace orlendo
