/*
 * Implements `synth`, which creates a synthetic bank of a chosen number of single-choice
 * questions. The arguments give the question count, the seed and the existing-file mode.
 * createSyntheticBank builds the bank and reports its progress through an optional callback.
 * Afterwards one summary line gives the elapsed time and the counts it returns. Progress goes to
 * standard error, and only when standard error is a terminal.
 */
#include "Arguments.h"
#include "BankSummary.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "storage/authoring/SyntheticBank.h"

#include <QElapsedTimer>

namespace orlendo::bank {

using namespace authoring;

const char kSynthHelp[] =
    R"help(Usage: orlendo-bank synth BANK --questions N [--seed S] [--force] [--discard-user-records]

Creates an encrypted synthetic bank for benchmarks and tests (layout:
docs/synthetic-bank.md): N single-choice questions in chapters of exactly
1,000 under one section (the last chapter takes the remainder), plus a tenth
as many rows (at least 60) over chapters of every other kind, with exam
types, configurations and an outline, so the program starts with it. Texts
are pharmacy-like filler of realistic length. The same seed gives the same
bank. An interrupted synth (Ctrl+C) removes its temporary file.

Options:
  --questions N           single-choice questions, 1 to 1000000
  --seed S                seed of the random choices (default 1)
  --force                 replace BANK if it exists (a regular file, and not a
                          bank that holds the user's own records)
  --discard-user-records  with --force: replace BANK even when it holds the
                          user's own records, which are lost

Exit codes: 0 created; 2 wrong usage, BANK exists (without --force), holds
user records (without --discard-user-records) or cannot be written.)help";

int runSynth(const QStringList& arguments) {
    const Arguments args =
        parseArguments(arguments, {{QStringLiteral("BANK")},
                                   {QStringLiteral("--questions"), QStringLiteral("--seed")},
                                   {QStringLiteral("--force"), QStringLiteral("--discard-user-records")},
                                   {QStringLiteral("--questions")}});
    const ExistingFile existing = existingFileOption(args);
    const QString bank = args.positional(QStringLiteral("BANK"));
    SyntheticBankSpec spec;
    // The count must lie between 1 and kMaxSyntheticQuestions. The default 0 is never used,
    // because --questions is listed among the required options.
    spec.questions = args.integer(QStringLiteral("--questions"), 0, 1, kMaxSyntheticQuestions);
    // Without --seed the spec keeps its own default seed, and that seed is printed in the summary.
    spec.seed = args.unsignedInteger(QStringLiteral("--seed"), spec.seed);

    std::function<void(qint64, qint64)> progress;
    // When standard error is not a terminal, progress stays an empty function and no progress
    // lines are written.
    if (errorIsTerminal()) {
        progress = [](qint64 done, qint64 total) {
            // The leading carriage return rewrites the same terminal line on every call instead of
            // scrolling.
            fprintf(stderr, "\rwriting question rows: %lld / about %lld", static_cast<long long>(done),
                    static_cast<long long>(total));
            fflush(stderr);
        };
    }
    QElapsedTimer timer;
    timer.start();
    const SyntheticBankSummary summary = createSyntheticBank(bank, spec, existing, progress);
    // Milliseconds become seconds, printed with one decimal. For example, 12345 ms prints as 12.3.
    const double seconds = double(timer.elapsed()) / 1000.0;
    // Ends the progress line so the summary does not land on the same terminal line.
    if (progress)
        fprintf(stderr, "\n");
    printOut(QStringLiteral("created %1 in %2 s: %3 chapters, %4 question rows, %5 options (seed %6)")
                 .arg(bank)
                 .arg(seconds, 0, 'f', 1)
                 .arg(summary.chapters)
                 .arg(summary.stems)
                 .arg(summary.options)
                 .arg(spec.seed));
    return kExitOk;
}

} // namespace orlendo::bank
