// orlendo-bank: creates, exports, checks and synthesizes question banks.
#include "Arguments.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/Database.h"
#include "storage/authoring/NewBankFile.h"

#include <QCoreApplication>

using namespace orlendo;
using namespace orlendo::bank;

namespace {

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
    for (const Subcommand& c : subcommands())
        printOut(QStringLiteral("  %1%2").arg(QString::fromLatin1(c.name).leftJustified(10),
                                              QString::fromUtf8(c.summary)));
    printOut(
        QStringLiteral("\n'orlendo-bank <command> --help' tells more about a command.\n"
                       "The JSON format is described in docs/bank-format.md.\n\n"
                       "Exit codes: 0 done, 1 the bank has problems, 2 wrong usage, a file that cannot be\n"
                       "read or written, or a JSON file that does not fit the format."));
}

bool asksForHelp(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        printErr(QStringLiteral("orlendo-bank: a command is missing; 'orlendo-bank --help' lists them"));
        return kExitUsageOrIo;
    }
    QString name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        const Subcommand* about = arguments.size() > 1 ? find(arguments[1]) : nullptr;
        if (about)
            printOut(QString::fromUtf8(about->help));
        else
            printToolHelp();
        return kExitOk;
    }
    const Subcommand* command = find(name);
    if (!command) {
        printErr(QStringLiteral("orlendo-bank: unknown command \"%1\"; 'orlendo-bank --help' lists them")
                     .arg(name));
        return kExitUsageOrIo;
    }
    const QStringList rest = arguments.mid(1);
    if (asksForHelp(rest)) {
        printOut(QString::fromUtf8(command->help));
        return kExitOk;
    }
    const QString prefix = QStringLiteral("orlendo-bank %1: ").arg(name);
    try {
        return command->run(rest);
    } catch (const UsageError& e) {
        printErr(prefix + e.message() +
                 QStringLiteral("\n'orlendo-bank %1 --help' tells how to use it").arg(name));
    } catch (const authoring::BankFileError& e) {
        printErr(prefix + e.message());
    } catch (const DatabaseError& e) {
        printErr(prefix + e.message());
    }
    return kExitUsageOrIo;
}
