/*
 * Implements `count`, which prints the number the chapter list shows for one chapter.
 * openChapterRequest validates --function, opens the bank, finds the chapter and settles the kind.
 * Then one of two counters runs, chosen by the list code, and a single decimal number is printed.
 */
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"
#include "cmd_render_common.h"

#include "app/ChapterCatalog.h"
#include "render/RendererChoice.h"

namespace orlendo::bank {

const char kCountHelp[] = R"help(Usage: orlendo-bank count BANK --function F --tree T [--kind K]

Prints the count the chapter list shows for the chapter whose TREE_ID is T,
one decimal number: for the question bank (F 9) the chapter's highest
LEVEL_CODE (0 when it has none); for a review list (F 1 to 4) the number of
its entries in that chapter as the list renderer counts them (-1 for a kind
without a renderer).

Options:
  --function F  9, 1, 2, 3 or 4
  --tree T      TREE_ID of a chapter (a node of the third level of the tree)
  --kind K      question kind (default: the chapter's LEVEL_TYPE)

Exit codes: 0 printed; 2 wrong usage, BANK cannot be opened, or T is not a
chapter of BANK.)help";

int runCount(const QStringList& arguments) {
    const Arguments args = parseArguments(
        arguments, {{QStringLiteral("BANK")},
                    {QStringLiteral("--function"), QStringLiteral("--tree"), QStringLiteral("--kind")},
                    {},
                    {QStringLiteral("--function"), QStringLiteral("--tree")}});
    const auto request = openChapterRequest(args, QStringLiteral("count"));
    if (!request)
        return kExitUsageOrIo;

    // The question bank list (code "9") uses bankQuestionCount. The review lists, codes "1" to
    // "4", count through MyShouCangListView with a render context built from the request.
    qint64 count = 0;
    if (request->functionType == QLatin1String("9")) {
        count = bankQuestionCount(*request->db, request->levelType, request->chapter.treeId);
    } else {
        RenderContext ctx = request->renderContext();
        count = MyShouCangListView(ctx, request->levelType, request->chapter.treeId);
    }
    printOut(QString::number(count));
    return kExitOk;
}

} // namespace orlendo::bank
