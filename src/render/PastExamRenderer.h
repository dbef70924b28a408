#pragma once

#include "render/ListRender.h"
#include "render/RenderContext.h"

#include <QStringList>

namespace orlendo {

// Past-exam questions (kind 4): each row carries its own form in LEVEL_TYPE
// (1 single, 2 multiple, 3 and 7 case groups, 6 free-text group, 8 letter
// group). K is only used to look the action-bar captions up.

// Every row of chapter T in the order of form, then LEVEL_CODE, with a section
// heading wherever the configuration changes.
QString TrueExerciseForExamQuestionBank(RenderContext& ctx, int K, const QString& T);

// The listed rows of chapter T, numbered by nOrderNum; a letter group's text
// is shown once however many of its rows are listed.
ListRender TrueExerciseForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly);

// Whether a group id is among the ids already shown, compared as text.
bool ExistUpperLevelID(const QString& groupId, const QStringList& shownGroupIds);

} // namespace orlendo
