#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

namespace orlendo {

// English questions (kind 9): passages, their questions, and under each
// question its items, answered by picking a letter.

// Every passage of chapter T with its questions and items, numbered by
// LEVEL_CODE. Any K but 9 gives an empty page.
QString English_new(RenderContext& ctx, int K, const QString& T);

// Lists whose rows are items: each listed item under copies of its passage
// and question, numbered by nOrderNum. Any K but 9 gives nothing.
ListRender English_newForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly);

// The search list, whose rows are taken as passages: each with its questions
// (numbered by nOrderNum) and their items (numbered by LEVEL_CODE). Takes any K.
ListRender English_new_search(RenderContext& ctx, int K, const QString& T, bool countOnly);

} // namespace orlendo
