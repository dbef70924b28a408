/*
 * Implements `render`, which prints the practice page for a chapter as the window loads it.
 * openChapterRequest resolves the list code, bank, chapter and kind. renderChapterPage builds the
 * body from the request's render context. Unless --body is given, the body is wrapped in the full
 * practice document.
 */
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"
#include "cmd_render_common.h"

#include "render/PageDocument.h"
#include "render/RendererChoice.h"
#include "util/AppPath.h"

namespace orlendo::bank {

const char kRenderHelp[] = R"help(Usage: orlendo-bank render BANK --function F --tree T [--kind K] [--body]

Prints, as UTF-8 on standard output, the page the practice window loads for
the chapter whose TREE_ID is T, opened from the list F: 9 the question bank,
1 the collection, 2 the notes, 3 the wrong answers, 4 the search results.
Review pages number their questions from 1.

Options:
  --function F  9, 1, 2, 3 or 4
  --tree T      TREE_ID of a chapter (a node of the third level of the tree)
  --kind K      question kind to render with (default: the chapter's LEVEL_TYPE);
                a kind without a renderer gives an empty page
  --body        only the body fragment, exactly as the renderer built it;
                without it the whole document with its head and scripts

Exit codes: 0 printed; 2 wrong usage, BANK cannot be opened, or T is not a
chapter of BANK.)help";

int runRender(const QStringList& arguments) {
    const Arguments args = parseArguments(
        arguments, {{QStringLiteral("BANK")},
                    {QStringLiteral("--function"), QStringLiteral("--tree"), QStringLiteral("--kind")},
                    {QStringLiteral("--body")},
                    {QStringLiteral("--function"), QStringLiteral("--tree")}});
    // openChapterRequest has already printed the reason when it returns null.
    const auto request = openChapterRequest(args, QStringLiteral("render"));
    if (!request)
        return kExitUsageOrIo;
    RenderContext ctx = request->renderContext();
    const QString body = renderChapterPage(ctx, request->levelType, request->chapter.treeId);
    // --body prints the renderer's fragment unchanged. Otherwise pageDocument wraps it, with the
    // head and scripts, using the application path.
    const QString page =
        args.flag(QStringLiteral("--body")) ? body : pageDocument(body, PageKind::Practice, AppPath());
    if (standardOutput().write(page.toUtf8()) < 0)
        return kExitUsageOrIo; // the tool reports the failed write
    return kExitOk;
}

} // namespace orlendo::bank
