/*
 * Renders single-choice and multiple-choice questions as HTML, taking the radio or check tables by
 * K. Single_Multi_Problem reads every question of chapter T, puts the section heading of the first
 * question's CONFIG_ID on top and numbers each question by its LEVEL_CODE.
 * Single_Multi_Problem_Common reads only the questions of T listed in tbl_collect under
 * ctx.main_function_type and numbers them through nextOrderNumber. Both build one ChoiceForm per
 * page, which picks the options table and whether one or several answers can be chosen.
 */
#include "render/ChoiceRenderer.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

// Both public functions check this first, so any other K gives an empty result without running a
// query.
bool isChoiceKind(int K) {
    return K == kind::Single || K == kind::Multiple;
}

QString bankQuestionsSql(int K) {
    return K == kind::Single
               ? QStringLiteral(
                     "select * from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? order by config_id,LEVEL_CODE")
               : QStringLiteral(
                     "select * from ICOM_CHECK_LEVEL_TABLE where TREE_ID=? order by config_id,LEVEL_CODE");
}

// Listed rows are matched by chapter as well (ListRender.h).
QString listQuestionsSql(int K) {
    return K == kind::Single ? QStringLiteral("select * from ICOM_RADIO_LEVEL_TABLE a, tbl_collect b where "
                                              "b.FUNCTION_TYPE=? and a.LEVEL_ID=b.LEVEL_ID and "
                                              "b.TREE_ID=a.TREE_ID and a.TREE_ID=? order "
                                              "by config_id,LEVEL_CODE")
                             : QStringLiteral("select * from ICOM_CHECK_LEVEL_TABLE a, tbl_collect b where "
                                              "b.FUNCTION_TYPE=? and a.LEVEL_ID=b.LEVEL_ID and "
                                              "b.TREE_ID=a.TREE_ID and a.TREE_ID=? order "
                                              "by config_id,LEVEL_CODE");
}

// Options come from the same table family as the questions, and the answer input follows K: radio
// tables take one answer, check tables several.
ChoiceForm choiceForm(int K, QStringView spanStart) {
    return {spanStart,
            K == kind::Single
                ? QStringLiteral(
                      "select * from ICOM_RADIO_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE")
                : QStringLiteral(
                      "select * from ICOM_CHECK_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE"),
            K == kind::Single ? AnswerInput::Single : AnswerInput::Several, NameGap::OneBlank};
}

} // namespace

QString Single_Multi_Problem(RenderContext& ctx, int K, const QString& T) {
    if (!isChoiceKind(K))
        return {};
    PageRows rows(ctx.db);
    const std::vector<StemRow> questions = rows.stems(bankQuestionsSql(K), {idValue(T)});
    QString page;
    if (questions.empty())
        return page;
    // Reserves about 2200 characters per question so the growing page is rarely reallocated.
    page.reserve(int(questions.size()) * 2200);
    appendSectionHeading(page, rows, kSectionTitleSql, questions.front().CONFIG_ID);
    const ChoiceForm form = choiceForm(K, u"><span  style=\"font-size:16px\"  id=problem_");
    ActionBar bar(ctx.db, K, ActionBarCopy::QuestionBank);
    for (const StemRow& row : questions)
        appendChoiceQuestion(page, rows, bar, form, row, row.LEVEL_CODE);
    return page;
}

ListRender Single_Multi_Problem_Common(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    if (!isChoiceKind(K))
        return {};
    PageRows rows(ctx.db);
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    // With countOnly only the row count of the listing query is returned and the body stays empty.
    if (countOnly)
        return {rows.countRows(listQuestionsSql(K), binds), {}};
    ListRender result;
    const ChoiceForm form = choiceForm(K, u"><span id=problem_");
    ActionBar bar(ctx.db, K, ActionBarCopy::ReviewList);
    for (const StemRow& row : rows.stems(listQuestionsSql(K), binds))
        appendChoiceQuestion(result.body, rows, bar, form, row, nextOrderNumber(ctx));
    return result;
}

} // namespace orlendo
