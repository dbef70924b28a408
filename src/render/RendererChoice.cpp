/*
 * Maps a question kind, together with the list it was opened from, to its two renderer functions
 * and calls one of them. Pages from list "9" use the bank renderer and pages from any other list
 * use the list renderer. Chapter counts use the list renderer in count-only mode.
 */
#include "render/RendererChoice.h"

#include "render/CaseRenderer.h"
#include "render/ChoiceRenderer.h"
#include "render/EnglishRenderer.h"
#include "render/MatchingRenderer.h"
#include "render/PastExamRenderer.h"
#include "render/SubjectiveRenderer.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

const QString kQuestionBank = QStringLiteral("9");
const QString kSearchList = QStringLiteral("4");

using ListRenderer = ListRender (*)(RenderContext&, int, const QString&, bool);
using BankRenderer = QString (*)(RenderContext&, int, const QString&);

struct Renderers {
    BankRenderer bank = nullptr;
    ListRenderer list = nullptr;
};

// The renderers of a kind; the search list has its own for case analysis and English.
Renderers renderersOf(int levelType, const QString& functionType) {
    const bool search = functionType == kSearchList;
    switch (levelType) {
    case kind::Single:
    case kind::Multiple:
        return {Single_Multi_Problem, Single_Multi_Problem_Common};
    case kind::CaseAnalysis:
        return {CaseAnalyse, search ? CaseAnalyse_read : CaseAnalyse_common};
    case kind::PastExam:
        return {TrueExerciseForExamQuestionBank, TrueExerciseForNotExamQuestionBank};
    case kind::Subjective:
        return {Subjective, SubjectivePublic};
    case kind::Matching:
        return {B_Radio, B_RadioForNotExamQuestionBank};
    case kind::English:
        return {English_new, search ? English_new_search : English_newForNotExamQuestionBank};
    default:
        return {};
    }
}

} // namespace

QString renderChapterPage(RenderContext& ctx, int levelType, const QString& treeId) {
    const Renderers renderers = renderersOf(levelType, ctx.main_function_type);
    // Any function type other than "9" goes to the list renderer, and only its body is kept.
    if (ctx.main_function_type == kQuestionBank)
        return renderers.bank ? renderers.bank(ctx, levelType, treeId) : QString();
    return renderers.list ? renderers.list(ctx, levelType, treeId, false).body : QString();
}

int MyShouCangListView(RenderContext& ctx, int levelType, const QString& treeId) {
    const ListRenderer list = renderersOf(levelType, ctx.main_function_type).list;
    // The list renderer is used even when ctx's function type is "9". The value -1 sets a kind
    // with no renderer apart from a count of 0.
    return list ? list(ctx, levelType, treeId, true).count : -1;
}

} // namespace orlendo
