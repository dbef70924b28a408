#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/BankCheck.h"

#include <QFileInfo>

namespace orlendo::bank {

using namespace authoring;

const char kCheckHelp[] = R"help(Usage: orlendo-bank check BANK

Lists every problem of BANK, one line each ("problem: TABLE: what is wrong
(the rows concerned)"), and notes worth knowing ("note: ..."):
  - the file does not open (not a bank, another pass phrase)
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

Exit codes: 0 no problems (notes may be listed); 1 problems found; 2 wrong
usage, or BANK does not exist or cannot be read.)help";

int runCheck(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments, {{QStringLiteral("BANK")}, {}, {}, {}});
    const QString bank = args.positional(QStringLiteral("BANK"));
    if (!QFileInfo::exists(bank)) {
        printErr(QStringLiteral("orlendo-bank check: %1 does not exist").arg(bank));
        return kExitUsageOrIo;
    }
    int problems = 0;
    int notes = 0;
    for (const BankFinding& f : checkBankFile(bank)) {
        const bool problem = f.severity == BankFinding::Severity::Problem;
        (problem ? problems : notes)++;
        printOut((problem ? QStringLiteral("problem: ") : QStringLiteral("note: ")) + f.text);
    }
    printOut(problems == 0
                 ? QStringLiteral("%1: no problems").arg(bank)
                 : QStringLiteral("%1: %2 problem%3").arg(bank).arg(problems).arg(problems == 1 ? "" : "s"));
    return problems == 0 ? kExitOk : kExitProblems;
}

} // namespace orlendo::bank
