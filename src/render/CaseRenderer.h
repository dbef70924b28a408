#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

namespace orlendo {

// Case analysis (K 3): a case text with sub-questions that have their own
// options. Any other K gives an empty page.

// Every case of chapter T with all its sub-questions, numbered by LEVEL_CODE.
QString CaseAnalyse(RenderContext& ctx, int K, const QString& T);

// Lists whose rows are sub-questions: each listed sub-question in a box of
// its own under a copy of its case text, numbered by nOrderNum.
ListRender CaseAnalyse_common(RenderContext& ctx, int K, const QString& T, bool countOnly);

// The search list, whose rows are case texts: each listed case with all its
// sub-questions in one box, numbered by nOrderNum.
ListRender CaseAnalyse_read(RenderContext& ctx, int K, const QString& T, bool countOnly);

} // namespace orlendo
