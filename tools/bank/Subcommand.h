#pragma once

#include <QStringList>

#include <vector>

namespace orlendo::bank {

enum ExitCode {
    kExitOk = 0,
    kExitProblems = 1,  // the bank has problems (check), or cannot be exported completely
    kExitUsageOrIo = 2, // a wrong command line, a file that cannot be read or written, a faulty JSON file
};

// One subcommand of orlendo-bank. `run` gets the arguments after the
// subcommand's name (never --help, which the tool answers with `help`) and
// returns the exit code; it may throw UsageError, BankFileError or
// DatabaseError, which the tool reports and turns into exit code 2.
struct Subcommand {
    const char* name;
    const char* summary; // one line for the tool's --help
    const char* help;    // the subcommand's --help
    int (*run)(const QStringList& arguments);
};

// Every subcommand, in the order --help lists them.
const std::vector<Subcommand>& subcommands();

} // namespace orlendo::bank
