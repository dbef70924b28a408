#pragma once

#include <QString>

namespace orlendo {

class Database;

// The installed subject: the first row of kemu.
struct SubjectInfo {
    bool found = false; // the table has a row
    QString title;      // ID: the title-bar text
    QString folder;     // MZ: the subject's folder on the update server
};

SubjectInfo readSubjectInfo(Database& db);

} // namespace orlendo
