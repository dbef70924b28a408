/*
 * Builds the HTML of matching questions, whose groups list lettered choices that each sub-question
 * picks from a drop-down. Both entry points fetch groups with their own statement and pass each
 * group to appendGroup. appendGroup reads the group's sub-questions and writes each drop-down,
 * action bar and answer block through the shared page pieces. One ActionBar serves every group of
 * a page.
 */
#include "render/MatchingRenderer.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

// Top-level groups (UPPER_LEVEL_ID -1) of one chapter, ordered by config_id, then LEVEL_CODE.
const QString kBankGroupsSql = QStringLiteral("select * from ICOM_B_RADIO_LEVEL_TABLE where UPPER_LEVEL_ID "
                                              "=-1 and TREE_ID=? order by config_id,LEVEL_CODE");
// Listed rows are matched by chapter as well (ListRender.h).
const QString kListGroupsSql = QStringLiteral(
    "select * from ICOM_B_RADIO_LEVEL_TABLE  where level_id in (select  a.upper_level_id   from "
    "ICOM_B_RADIO_LEVEL_TABLE  a, tbl_collect b where  b.FUNCTION_TYPE=? and a.LEVEL_ID=b.LEVEL_ID and "
    "b.TREE_ID=a.TREE_ID  "
    "and a.TREE_ID=?) order by config_id,LEVEL_CODE");
// Children of one group, bound by the group's LEVEL_ID; both page kinds use it.
const QString kSubQuestionsSql = QStringLiteral(
    "select * from ICOM_B_RADIO_LEVEL_TABLE where UPPER_LEVEL_ID=? order by config_id,LEVEL_CODE");

enum class Page { QuestionBank, ReviewList };

// The group's text, then each sub-question with its drop-down, action bar and
// answer block, in one box closed after the last of them.
void appendGroup(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar, Page kindOfPage,
                 const StemRow& group) {
    page += u"<div class=\"wk\"  style=\"font-size:16px\" <p><div style=\"font-size:18px\">";
    page += group.LEVEL_VALUE;
    page += u"</p></div>";
    // One letter list per group, built from its ANSWER_COUNT and shared by every sub-question's
    // drop-down.
    const QString letters = answerOptionList(ctx.lstAnswerInfo, group.ANSWER_COUNT);
    for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(group.LEVEL_ID)})) {
        const QString& Q = sub.LEVEL_ID;
        // Bank pages keep the stored code; review pages take the next running number from ctx, so
        // each sub-question advances it across groups.
        const QString N = kindOfPage == Page::QuestionBank ? sub.LEVEL_CODE : nextOrderNumber(ctx);
        // An empty anchor point_N marks the sub-question by its number.
        page += u"<div id = point_";
        page += N;
        page += u"></div>";
        // Review pages have no status panel per sub-question (their count is
        // the number of groups), so their drop-downs report nothing.
        if (kindOfPage == Page::QuestionBank)
            appendReportingSelect(page, N, Q, letters);
        else
            appendSilentSelect(page, kSilentSelectStart, Q, letters);
        page += u"<span>";
        page += N;
        page += u"、&nbsp&nbsp";
        page += sub.LEVEL_VALUE;
        page += u"</span>";
        appendResultMarker(page, Q);
        bar.append(page, Q);
        appendAnswerBlock(page, kAnswerPlain, Q, sub.ANSWER, sub.EXPLAIN_VALUE);
    }
    page += u"</div>";
}

} // namespace

QString B_Radio(RenderContext& ctx, int K, const QString& T) {
    if (K != kind::Matching)
        return {};
    PageRows rows(ctx.db);
    const std::vector<StemRow> groups = rows.stems(kBankGroupsSql, {idValue(T)});
    QString page;
    // A chapter with no groups gives an empty page, without a section heading.
    if (groups.empty())
        return page;
    // The heading comes from the first group's CONFIG_ID, the smallest one since groups are
    // ordered by it.
    appendSectionHeading(page, rows, kSectionTitleSql, groups.front().CONFIG_ID);
    ActionBar bar(ctx.db, K, ActionBarCopy::QuestionBank);
    for (const StemRow& group : groups)
        appendGroup(page, ctx, rows, bar, Page::QuestionBank, group);
    return page;
}

ListRender B_RadioForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    if (K != kind::Matching)
        return {};
    PageRows rows(ctx.db);
    // Bound in the statement's order: the function type for tbl_collect first, then the chapter.
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    // Count-only mode runs just the count and builds neither action bar nor body.
    if (countOnly)
        return {rows.countRows(kListGroupsSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, K, ActionBarCopy::ReviewList);
    for (const StemRow& group : rows.stems(kListGroupsSql, binds))
        appendGroup(result.body, ctx, rows, bar, Page::ReviewList, group);
    return result;
}

} // namespace orlendo
