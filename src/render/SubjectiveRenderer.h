#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

namespace orlendo {

// Subjective questions (K 6): a text area to write in and a hidden model
// answer. Any other K gives an empty page.

// Every question of chapter T, numbered by LEVEL_CODE, under its section heading.
QString Subjective(RenderContext& ctx, int K, const QString& T);

// The listed questions of chapter T, numbered by nOrderNum.
ListRender SubjectivePublic(RenderContext& ctx, int K, const QString& T, bool countOnly);

} // namespace orlendo
