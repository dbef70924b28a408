#include "Arguments.h"
#include "BankSummary.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/BankImport.h"

#include <QFile>

namespace orlendo::bank {

using namespace authoring;

const char kCreateHelp[] = R"help(Usage: orlendo-bank create BANK --from FILE.json [--force]

Creates the encrypted bank BANK from FILE.json (format: docs/bank-format.md).
The whole file is checked first; every fault is reported on its own line as
  FILE.json:LINE:COLUMN: $.tree[0].children[2].questions[5].code: what is wrong
and then nothing is written. The bank is built in a temporary file beside
BANK and renamed into place at the end, so BANK is never left half written.

Options:
  --from FILE.json  the bank in the JSON authoring format (UTF-8)
  --force           replace BANK if it exists (without it, an existing BANK is
                    left untouched and the command fails)

Exit codes: 0 created; 2 wrong usage, FILE.json unreadable or faulty, BANK
exists (without --force) or cannot be written.)help";

namespace {
constexpr int kFaultsShown = 200;
}

int runCreate(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments, {{QStringLiteral("BANK")},
                                                      {QStringLiteral("--from")},
                                                      {QStringLiteral("--force")},
                                                      {QStringLiteral("--from")}});
    const QString bank = args.positional(QStringLiteral("BANK"));
    const QString source = args.value(QStringLiteral("--from"));

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("orlendo-bank create: cannot read %1: %2").arg(source, file.errorString()));
        return kExitUsageOrIo;
    }
    const QByteArray json = file.readAll();
    const std::vector<JsonFault> faults = importBankJson(
        json, bank, args.flag(QStringLiteral("--force")) ? ExistingFile::Replace : ExistingFile::Keep);
    if (!faults.empty()) {
        for (size_t i = 0; i < faults.size() && i < kFaultsShown; ++i)
            printErr(faults[i].toString(source));
        if (faults.size() > kFaultsShown)
            printErr(QStringLiteral("... and %1 more faults").arg(faults.size() - kFaultsShown));
        printErr(QStringLiteral("orlendo-bank create: %1 does not fit the format (%2); %3 was not written")
                     .arg(source,
                          faults.size() == 1 ? QStringLiteral("1 fault")
                                             : QStringLiteral("%1 faults").arg(faults.size()),
                          bank));
        return kExitUsageOrIo;
    }
    const auto db = Database::open(bank);
    printOut(QStringLiteral("created %1: %2").arg(bank, describeBank(*db)));
    return kExitOk;
}

} // namespace orlendo::bank
