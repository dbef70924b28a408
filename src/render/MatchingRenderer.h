#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

namespace orlendo {

// Matching questions (K 8): groups whose sub-questions each pick a letter of
// the group's list. Any other K gives an empty page.

// Every group of chapter T with all its sub-questions, numbered by LEVEL_CODE.
QString B_Radio(RenderContext& ctx, int K, const QString& T);

// Every group with a listed sub-question, with all its sub-questions numbered
// by nOrderNum; the count is the number of such groups.
ListRender B_RadioForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly);

} // namespace orlendo
