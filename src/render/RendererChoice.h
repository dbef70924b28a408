#pragma once

#include "render/RenderContext.h"

#include <QString>

namespace orlendo {

// The body of the page the practice window shows for chapter `treeId` of kind
// `levelType`, opened from the list ctx.main_function_type ("9" the question
// bank, "1" to "4" a review list). A kind without a renderer (0, 5, 7, ...)
// gives an empty page. Review pages advance ctx.nOrderNum.
QString renderChapterPage(RenderContext& ctx, int levelType, const QString& treeId);

// How many entries of the review list ctx.main_function_type belong to the
// chapter: the list renderer of its kind in count-only mode, -1 for a kind
// without one. ctx.nOrderNum is left alone.
int MyShouCangListView(RenderContext& ctx, int levelType, const QString& treeId);

} // namespace orlendo
