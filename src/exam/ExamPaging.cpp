/*
 * Counts the answerable rows and turns that count into a number of pages.
 */
#include "exam/ExamPaging.h"

#include "exam/ExamPaper.h"
#include "storage/Database.h"

namespace orlendo {

int ExamPaging::Pub_TotalRec(Database& db) {
    return int(db.scalarInt(sSqlRecCount).value_or(0));
}

int ExamPaging::Pub_TotalPage(Database& db) const {
    // Integer division: e.g. 100 rows at one per page give 100 pages.
    return PageCount > 0 ? Pub_TotalRec(db) / PageCount : 0;
}

} // namespace orlendo
