/*
 * Implements `create`, which builds an encrypted bank from a JSON file in the authoring format.
 * runCreate parses the arguments and resolves what to do with an existing BANK. It then reads the
 * whole JSON into memory and hands it to importBankJson. An empty fault list means the bank was
 * written; otherwise up to 200 faults are printed and the exit code is 2. On success the new bank
 * is opened again only to print its summary.
 */
#include "Arguments.h"
#include "BankSummary.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/BankImport.h"

#include <QFile>

#include <optional>

namespace orlendo::bank {

using namespace authoring;

const char kCreateHelp[] =
    R"help(Usage: orlendo-bank create BANK --from FILE.json [--force] [--discard-user-records]

Creates the encrypted bank BANK from FILE.json (format: docs/bank-format.md).
The whole file is checked first; every fault is reported on its own line as
  FILE.json:LINE:COLUMN: $.tree[0].children[2].questions[5].code: what is wrong
and then nothing is written. Texts holding script (script elements, on...
event attributes, javascript: addresses, frames, objects, embeds) are faults
too: the question pages would run them. The bank is built in a temporary file
beside BANK and renamed into place at the end, so BANK is never left half
written, also when the command is interrupted (Ctrl+C): the temporary file is
then removed. FILE.json may be at most 1024 MB.

Options:
  --from FILE.json        the bank in the JSON authoring format (UTF-8)
  --force                 replace BANK if it exists (without it, an existing
                          BANK is left untouched and the command fails). BANK
                          must be a regular file, and a bank that holds the
                          user's own records (collection, notes, wrong answers,
                          error reports, exam date and score) is not replaced
  --discard-user-records  with --force: replace BANK even when it holds the
                          user's own records, which are lost

Exit codes: 0 created; 2 wrong usage, FILE.json unreadable, too large or
faulty, BANK exists (without --force), holds user records (without
--discard-user-records) or cannot be written.)help";

namespace {
// At most this many fault lines are printed. Any further faults are summed up in a single line.
constexpr int kFaultsShown = 200;
// A bank file is read whole and its document tree takes several times its size in memory.
constexpr qint64 kMaxInputBytes = qint64(1024) * 1024 * 1024;

// The whole file, or an error message when it cannot be read or is larger than kMaxInputBytes.
std::optional<QByteArray> readInput(QFile& file, QString& error) {
    // This catches oversized regular files before any reading. A pipe reports size 0, so it passes
    // here and is caught by the limit inside the loop instead.
    if (file.size() > kMaxInputBytes) {
        error = QStringLiteral("%1 is %2 MB; bank files of at most %3 MB are read")
                    .arg(file.fileName())
                    .arg(file.size() / (1024 * 1024))
                    .arg(kMaxInputBytes / (1024 * 1024));
        return std::nullopt;
    }
    // Read in pieces: a pipe or device tells no size beforehand.
    QByteArray data;
    while (true) {
        // Pieces are 16 MiB each. An empty piece ends the loop, both at end of file and on a read
        // error.
        const QByteArray piece = file.read(qint64(1) << 24);
        if (piece.isEmpty())
            break;
        // The limit is checked before appending, so memory never holds more than kMaxInputBytes of
        // input.
        if (data.size() + piece.size() > kMaxInputBytes) {
            error = QStringLiteral("%1 is larger than %2 MB, the most that is read")
                        .arg(file.fileName())
                        .arg(kMaxInputBytes / (1024 * 1024));
            return std::nullopt;
        }
        data += piece;
    }
    // This tells a read error apart from a normal end of file, since both end the loop with an
    // empty piece.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString());
        return std::nullopt;
    }
    return data;
}
} // namespace

// Maps the two flags to an ExistingFile mode. With neither flag the result is Keep; --force alone
// gives Replace; both give ReplaceDiscardingUserRecords. --discard-user-records without --force is
// a usage error.
ExistingFile existingFileOption(const Arguments& args) {
    if (!args.flag(QStringLiteral("--force"))) {
        if (args.flag(QStringLiteral("--discard-user-records")))
            throw UsageError(QStringLiteral("--discard-user-records goes with --force"));
        return ExistingFile::Keep;
    }
    return args.flag(QStringLiteral("--discard-user-records")) ? ExistingFile::ReplaceDiscardingUserRecords
                                                               : ExistingFile::Replace;
}

int runCreate(const QStringList& arguments) {
    // BANK is the one positional argument. --from is listed in both the second and the fourth
    // group, and --force and --discard-user-records are later read as flags.
    const Arguments args =
        parseArguments(arguments, {{QStringLiteral("BANK")},
                                   {QStringLiteral("--from")},
                                   {QStringLiteral("--force"), QStringLiteral("--discard-user-records")},
                                   {QStringLiteral("--from")}});
    // Resolved before the input file is opened, so a bad flag combination fails as a usage error
    // before any I/O.
    const ExistingFile existing = existingFileOption(args);
    const QString bank = args.positional(QStringLiteral("BANK"));
    const QString source = args.value(QStringLiteral("--from"));

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("orlendo-bank create: cannot read %1: %2").arg(source, file.errorString()));
        return kExitUsageOrIo;
    }
    QString readError;
    const std::optional<QByteArray> json = readInput(file, readError);
    if (!json) {
        printErr(QStringLiteral("orlendo-bank create: ") + readError);
        return kExitUsageOrIo;
    }
    // importBankJson checks the document and writes BANK. The help text says nothing is written
    // when any fault exists.
    const std::vector<JsonFault> faults = importBankJson(*json, bank, existing);
    if (!faults.empty()) {
        // For example, 250 faults print 200 fault lines, then "... and 50 more faults", then the
        // summary line.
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
    // The finished bank is reopened only to describe it in the success line.
    const auto db = Database::open(bank);
    printOut(QStringLiteral("created %1: %2").arg(bank, describeBank(*db)));
    return kExitOk;
}

} // namespace orlendo::bank
