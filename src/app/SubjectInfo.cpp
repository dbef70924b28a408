/*
 * Reads the installed subject's title and server folder from the first row of the kemu table.
 */
#include "app/SubjectInfo.h"

#include "storage/Database.h"

namespace orlendo {

SubjectInfo readSubjectInfo(Database& db) {
    SubjectInfo info;
    Query kemu = db.query(QStringLiteral("select * from kemu "));
    // Only the first row is read; with no row, found stays false and both strings stay empty.
    if (kemu.next()) {
        info.found = true;
        info.title = kemu.value(QStringLiteral("ID")).toText();
        info.folder = kemu.value(QStringLiteral("MZ")).toText();
    }
    return info;
}

} // namespace orlendo
