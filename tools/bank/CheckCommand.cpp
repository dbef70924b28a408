/*
 * Implements the check subcommand. It parses one positional and the --strict flag, rejects a bank
 * path that does not exist, prints each finding from checkBankFile with a severity prefix, and
 * ends with a summary line. Problems and warnings are counted while printing; notes are printed
 * but never counted. --strict changes only the exit code, not what is printed.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/BankCheck.h"

#include <QFileInfo>

namespace orlendo::bank {

using namespace authoring;

// The subcommand's usage text, kept as a raw string so its line breaks and indents print as
// written.
const char kCheckHelp[] = R"help(Usage: orlendo-bank check BANK [--strict]

Lists every problem of BANK, one line each ("problem: TABLE: what is wrong
(the rows concerned)"), notes worth knowing ("note: ...") and, for a bank
without problems, warnings about its content ("warning: ..."):
  - the file does not open (not a bank, another pass phrase)
  - the file is damaged (SQLite's integrity check, and the cipher's check of
    every page where the installed SQLCipher offers it); the rows are then
    checked as far as they can be read
  - missing tables and columns (missing tables of the user's own records are
    only a note: the program creates them at start)
  - values of the wrong type (a text where an id belongs), missing or
    repeated ids
  - chapters of unknown kinds, chapters whose parent is missing, loops
  - stems whose chapter is missing or of another kind, sub-questions whose
    parent row is missing or in another chapter, nesting too deep
  - options of missing stems
  - question type configurations of stems and exam configurations that are
    missing, exam configurations of missing exam types
  - outline nodes and section texts whose node is missing
  - texts that are not valid UTF-8, and texts holding script (script
    elements, on... event attributes, javascript: addresses, frames, objects,
    embeds), which the question pages would run
  - warning: chapters whose highest LEVEL_CODE lies far above their number of
    questions (the chapter list shows that code as the count)

Warnings, per chapter, name the items concerned:
  - a key letter used by more than a quarter (rounded up) of the chapter's
    single-answer items that offer four letters or more
  - the right option the longest in more than half of the single-answer items
  - answerable items without an explanation (empty, "略" or "null")

Options:
  --strict   warnings count as problems for the exit code

Exit codes: 0 no problems (notes and warnings may be listed); 1 problems
found, or warnings with --strict; 2 wrong usage, or BANK does not exist or
cannot be read.)help";

int runCheck(const QStringList& arguments) {
    // The four lists are, in ArgumentSpec order, positionals, value options, flags and required
    // options; a UsageError from parsing is not caught here.
    const Arguments args =
        parseArguments(arguments, {{QStringLiteral("BANK")}, {}, {QStringLiteral("--strict")}, {}});
    const QString bank = args.positional(QStringLiteral("BANK"));
    // Only existence is checked before the bank is handed to checkBankFile.
    if (!QFileInfo::exists(bank)) {
        printErr(QStringLiteral("orlendo-bank check: %1 does not exist").arg(bank));
        return kExitUsageOrIo;
    }
    int problems = 0;
    int warnings = 0;
    for (const BankFinding& f : checkBankFile(bank)) {
        switch (f.severity) {
        case BankFinding::Severity::Problem:
            ++problems;
            printOut(QStringLiteral("problem: ") + f.text);
            break;
        case BankFinding::Severity::Warning:
            ++warnings;
            printOut(QStringLiteral("warning: ") + f.text);
            break;
        case BankFinding::Severity::Note:
            printOut(QStringLiteral("note: ") + f.text);
            break;
        }
    }
    // Adds an "s" for any count but one: 1 problem, 0 problems, 3 warnings.
    auto counted = [](int n, const char* what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what)).arg(n == 1 ? "" : "s");
    };
    // Example: 1 problem and 3 warnings give "bank.db: 1 problem, 3 warnings"; no problems and no
    // warnings give "bank.db: no problems".
    QString summary = problems == 0 ? QStringLiteral("%1: no problems").arg(bank)
                                    : QStringLiteral("%1: %2").arg(bank, counted(problems, "problem"));
    if (warnings > 0)
        summary += QStringLiteral(", ") + counted(warnings, "warning");
    printOut(summary);
    // Warnings alone fail only with --strict; any problem fails.
    const bool failed = problems > 0 || (warnings > 0 && args.flag(QStringLiteral("--strict")));
    return failed ? kExitProblems : kExitOk;
}

} // namespace orlendo::bank
