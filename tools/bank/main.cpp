// orlendo-bank: creates, exports, checks and synthesizes question banks.
#include "Arguments.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/Database.h"
#include "storage/authoring/InterruptCleanup.h"
#include "storage/authoring/NewBankFile.h"

#include <QCoreApplication>

#include <new>

using namespace orlendo;
using namespace orlendo::bank;

namespace {

// Searches the subcommand table in order for an exact, case-sensitive name match and gives nullptr
// when no entry matches, so callers must check before use.
const Subcommand* find(const QString& name) {
    for (const Subcommand& c : subcommands()) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

void printToolHelp() {
    printOut(QStringLiteral("Usage: orlendo-bank <command> [arguments]\n\n"
                            "Creates, exports and checks the encrypted question banks of Orlendo.\n\n"
                            "Commands:"));
    // Each name is padded to 10 columns so the summaries line up; a name of 10 or more characters
    // is not cut and pushes its summary right.
    for (const Subcommand& c : subcommands())
        printOut(QStringLiteral("  %1%2").arg(QString::fromLatin1(c.name).leftJustified(10),
                                              QString::fromUtf8(c.summary)));
    printOut(
        QStringLiteral("\n'orlendo-bank <command> --help' tells more about a command.\n"
                       "The JSON format is described in docs/bank-format.md.\n\n"
                       "Exit codes: 0 done, 1 the bank has problems, 2 wrong usage, a file that cannot be\n"
                       "read or written, or a JSON file that does not fit the format."));
}

// Looks at every position, not just the first, so a "-h" or "--help" given as the value of another
// option also shows the help instead of running the command.
bool asksForHelp(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

// Output that did not all reach standard output (disk full, closed pipe) fails the command,
// whatever it returned: a truncated document must not pass for a complete one.
int checkedExit(int code, const QString& prefix) {
    const QString failure = outputFailure();
    if (failure.isEmpty())
        return code;
    // This replaces whatever code the command returned, so even a 1 for a bank with problems
    // becomes kExitUsageOrIo.
    printErr(prefix + QStringLiteral("cannot write to standard output: ") + failure);
    return kExitUsageOrIo;
}

int runCommand(const Subcommand& command, const QStringList& arguments, const QString& prefix) {
    try {
        // Only these four exception types are caught here; each prints one message under the
        // command's prefix and falls through to kExitUsageOrIo, while any other exception leaves
        // main uncaught.
        return command.run(arguments);
    } catch (const UsageError& e) {
        printErr(prefix + e.message() +
                 QStringLiteral("\n'orlendo-bank %1 --help' tells how to use it")
                     .arg(QLatin1String(command.name)));
    } catch (const authoring::BankFileError& e) {
        printErr(prefix + e.message());
    } catch (const DatabaseError& e) {
        printErr(prefix + e.message());
    } catch (const std::bad_alloc&) {
        printErr(prefix + QStringLiteral("out of memory: the input is too large for this machine"));
    }
    return kExitUsageOrIo;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The interrupt handlers are installed before any command runs, so they cover all of its work.
    authoring::interruptCleanup::installHandlers();
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        printErr(QStringLiteral("orlendo-bank: a command is missing; 'orlendo-bank --help' lists them"));
        return kExitUsageOrIo;
    }
    QString name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        // "help render" prints the render command's own text; a second word that names no command,
        // or none at all, falls back to the tool's help, and both still exit with kExitOk.
        const Subcommand* about = arguments.size() > 1 ? find(arguments[1]) : nullptr;
        if (about)
            printOut(QString::fromUtf8(about->help));
        else
            printToolHelp();
        return checkedExit(kExitOk, QStringLiteral("orlendo-bank: "));
    }
    const Subcommand* command = find(name);
    if (!command) {
        printErr(QStringLiteral("orlendo-bank: unknown command \"%1\"; 'orlendo-bank --help' lists them")
                     .arg(name));
        return kExitUsageOrIo;
    }
    const QStringList rest = arguments.mid(1);
    const QString prefix = QStringLiteral("orlendo-bank %1: ").arg(name);
    // Help is handled before the command runs, so its run never sees --help or -h.
    if (asksForHelp(rest)) {
        printOut(QString::fromUtf8(command->help));
        return checkedExit(kExitOk, prefix);
    }
    // The command runs first and its output is checked after, so a write failure overrides the
    // command's own exit code.
    return checkedExit(runCommand(*command, rest, prefix), prefix);
}
