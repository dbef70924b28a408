/*
 * Implements `export`, which prints a bank as authoring-format JSON on standard output. exportBank
 * turns the opened database into a document plus notes and a list of unplaced rows. Notes go to
 * standard error in every case. Any unplaced row stops the export with exit 1 before anything is
 * printed. Otherwise the document goes through the checked standard output, whose failure gives
 * exit 2.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/BankExport.h"

#include <QFileInfo>

namespace orlendo::bank {

using namespace authoring;

const char kExportHelp[] = R"help(Usage: orlendo-bank export BANK

Prints BANK as JSON in the authoring format (docs/bank-format.md) on standard
output, UTF-8. 'orlendo-bank create' of that output gives a bank with the same
rows. The user's own records (collection, notes, exam scores) are not part of
the format; a note on standard error says when some were left out.

If some rows have no place in the nested format (an option whose stem is
missing, a chapter whose parent is missing ...), nothing is printed: the rows
are listed on standard error and 'orlendo-bank check BANK' says what is wrong.

Exit codes: 0 printed; 1 the bank has rows that cannot be exported; 2 wrong
usage, or BANK cannot be opened or read.)help";

int runExport(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments, {{QStringLiteral("BANK")}, {}, {}, {}});
    const QString bank = args.positional(QStringLiteral("BANK"));
    // A missing BANK gets its own message and exit code 2 before any attempt to open it.
    if (!QFileInfo::exists(bank)) {
        printErr(QStringLiteral("orlendo-bank export: %1 does not exist").arg(bank));
        return kExitUsageOrIo;
    }
    const auto db = Database::open(bank);
    const ExportResult result = exportBank(*db);
    for (const QString& note : result.notes)
        printErr(QStringLiteral("note: ") + note);
    // Even one unplaced row means no JSON is printed, so output is either a complete export or
    // nothing.
    if (!result.unplaced.isEmpty()) {
        for (const QString& line : result.unplaced)
            printErr(line);
        printErr(
            QStringLiteral("orlendo-bank export: %1 cannot be exported completely, so nothing was printed; "
                           "'orlendo-bank check %1' says what is wrong")
                .arg(bank));
        return kExitProblems;
    }
    // A failed or short write is kept by standardOutput(); outputFailure() then holds the cause.
    if (!writeJson(result.document, standardOutput()))
        return kExitUsageOrIo; // the tool reports the failed write
    return kExitOk;
}

} // namespace orlendo::bank
