/*
 * Implements `preview`, which prints the question preview the notes or feedback window shows for
 * one question. The id and kind are validated, along with the list code, which is checked only,
 * and the window name. When the kind has a stem table, the question must exist in it.
 * questionPreview then builds the body, which is written raw through the checked standard output.
 */
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"
#include "cmd_render_common.h"

#include "render/QuestionPreview.h"
#include "storage/BaseData.h"
#include "storage/Schema.h"

#include <climits>

namespace orlendo::bank {

const char kPreviewHelp[] = R"help(Usage: orlendo-bank preview BANK --id Q --kind K [--list F] [--window W]

Prints, as UTF-8 on standard output, the body of the question preview that
the notes and error feedback windows show for the question whose LEVEL_ID is
Q in the stem table of kind K: the question with its options, a case
sub-question under its case text, a letter row under its group's text. A
question without a preview of its own (an English item, a free-text
past-exam row) shows its text alone; a kind without a stem table prints
nothing.

Options:
  --id Q        LEVEL_ID of the question
  --kind K      question kind of its chapter (1, 2, 3, 4, 6, 8, 9)
  --list F      the list the question was opened from (9, 1, 2, 3 or 4); the
                preview is the same for every list
  --window W    notes (default) or feedback: the feedback window previews
                past-exam rows of forms 1, 2, 3 and 7 only, the notes window
                also letter rows (form 8)

Exit codes: 0 printed; 2 wrong usage, BANK cannot be opened, or Q is not a
question of kind K.)help";

int runPreview(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments, {{QStringLiteral("BANK")},
                                                      {QStringLiteral("--id"), QStringLiteral("--kind"),
                                                       QStringLiteral("--list"), QStringLiteral("--window")},
                                                      {},
                                                      {QStringLiteral("--id"), QStringLiteral("--kind")}});
    const QString bank = args.positional(QStringLiteral("BANK"));
    // --kind is required, so the fallback 0 never applies. Values below 0 are refused.
    const int kind = kindOption(args, QStringLiteral("--kind"), 0);
    // The lower bound LLONG_MIN accepts any whole number, negative ids included. The number is
    // then carried as text.
    const QString id = QString::number(args.integer(QStringLiteral("--id"), 0, LLONG_MIN));
    // The result is discarded. The list code is only validated, because the preview is the same
    // for every list.
    listCodeOption(args, QStringLiteral("--list"), QStringLiteral("9"));
    const QString window = args.has(QStringLiteral("--window")) ? args.value(QStringLiteral("--window"))
                                                                : QStringLiteral("notes");
    if (window != QLatin1String("notes") && window != QLatin1String("feedback"))
        throw UsageError(QStringLiteral("--window needs notes or feedback, not \"%1\"").arg(window));
    const auto db = Database::open(bank);

    // An empty table name means the kind has no stem table. The existence check is skipped, and
    // the help text says nothing is printed for such a kind.
    const QString table = stemTableOf(kind);
    // value_or(0) treats a missing count the same as no matching row.
    if (!table.isEmpty() &&
        db->scalarInt(QStringLiteral("select count(*) from %1 where LEVEL_ID=?").arg(table),
                      {id.toLongLong()})
                .value_or(0) == 0) {
        printErr(QStringLiteral("orlendo-bank preview: %1 has no question %2 in %3 (kind %4)")
                     .arg(bank, id, table)
                     .arg(kind));
        return kExitUsageOrIo;
    }
    const QString body =
        questionPreview(*db, makeAnswerOptionLists(), kind, id,
                        window == QLatin1String("feedback") ? PreviewWindow::Feedback : PreviewWindow::Notes);
    // The body is written as it is, with no newline added. A failed write's cause is kept by the
    // checked output.
    if (standardOutput().write(body.toUtf8()) < 0)
        return kExitUsageOrIo; // the tool reports the failed write
    return kExitOk;
}

} // namespace orlendo::bank
