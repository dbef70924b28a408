#pragma once

#include "storage/Database.h"

#include <QString>

#include <vector>

namespace orlendo::authoring {

struct BankFinding {
    enum class Severity {
        Problem, // the program would fail, show wrong pages or never show some rows
        Warning, // the program works, but not as the author likely meant (e.g. a count far too high,
                 // content that gives an item away: BankWarnings.h)
        Note,    // worth knowing, harmless (e.g. user tables the program creates itself)
    };
    Severity severity;
    QString text; // one line: "TABLE: what is wrong (the rows concerned)"
};

// Everything about an open bank that the program would trip over: missing
// tables and columns, values of the wrong type, missing or repeated ids, rows
// whose parent, chapter or stem is missing, chapters of unknown kinds, loops,
// question-type configurations and exam configurations that point nowhere.
// A bank without problems exports exactly (import of the export gives the
// same rows). Rows sharing a fault are reported on one line. A bank without
// problems is then read for content warnings (contentWarnings).
std::vector<BankFinding> checkBank(Database& db);

// The same for a file, after the file's integrity check; a file that does not
// open with the key (not a database, another pass phrase) is one problem, and
// so is a damaged one, whose rows are checked as far as they can be read. A
// missing file throws DatabaseError.
std::vector<BankFinding> checkBankFile(const QString& path, const QByteArray& key = Database::kPassPhrase);

} // namespace orlendo::authoring
