#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"
#include "cmd_render_common.h"

#include "app/ChapterCatalog.h"
#include "render/RendererChoice.h"
#include "storage/BaseData.h"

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
    const QString bank = args.positional(QStringLiteral("BANK"));
    const QString functionType = listCodeOption(args, QStringLiteral("--function"), {});
    const auto db = Database::open(bank);
    const std::optional<BankChapter> chapter = findChapter(*db, args.value(QStringLiteral("--tree")));
    if (!chapter)
        return notAChapter(QStringLiteral("count"), args.value(QStringLiteral("--tree")), bank);
    const int levelType = kindOption(args, QStringLiteral("--kind"), chapter->levelType);

    qint64 count = 0;
    if (functionType == QLatin1String("9")) {
        count = bankQuestionCount(*db, levelType, chapter->treeId);
    } else {
        const QStringList lstAnswerInfo = makeAnswerOptionLists();
        int nOrderNum = 0;
        RenderContext ctx{*db, lstAnswerInfo, functionType, nOrderNum};
        count = MyShouCangListView(ctx, levelType, chapter->treeId);
    }
    printOut(QString::number(count));
    return kExitOk;
}

} // namespace orlendo::bank
