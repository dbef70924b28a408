#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

namespace orlendo {

// Single choice (K 1) and multiple choice (K 2). Any other K gives an empty page.

// Every question of chapter T, numbered by LEVEL_CODE, under the section heading.
QString Single_Multi_Problem(RenderContext& ctx, int K, const QString& T);

// The questions of chapter T in the list ctx.main_function_type, numbered by nOrderNum.
ListRender Single_Multi_Problem_Common(RenderContext& ctx, int K, const QString& T, bool countOnly);

} // namespace orlendo
