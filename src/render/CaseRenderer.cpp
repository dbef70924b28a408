#include "render/CaseRenderer.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

const QString kBankStemsSql = QStringLiteral("select * from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID = -1 "
                                             "and TREE_ID=? order by config_id,LEVEL_CODE");
// Listed rows are matched by chapter as well (ListRender.h).
const QString kListedRowsSql = QStringLiteral(
    "select * from ICOM_ALL_LEVEL_TABLE  a, tbl_collect b where  b.FUNCTION_TYPE=? and "
    "a.LEVEL_ID=b.LEVEL_ID and b.TREE_ID=a.TREE_ID  and a.TREE_ID=? order by config_id,LEVEL_CODE");
const QString kSubQuestionsSql =
    QStringLiteral("select * from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=? order by config_id,LEVEL_CODE");
const QString kStemSql = QStringLiteral("select * from ICOM_ALL_LEVEL_TABLE where LEVEL_ID=?");
const QString kOptionsSql =
    QStringLiteral("select * from ICOM_ALL_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE");

// The answer style LT of sub-questions: "0" one answer, "1" or empty several,
// anything else no inputs (the answer block is still built).
AnswerInput answerInputOf(const QString& levelType) {
    if (levelType == u"0")
        return AnswerInput::Single;
    if (levelType.isEmpty() || levelType == u"1")
        return AnswerInput::Several;
    return AnswerInput::None;
}

// A sub-question of a review page: no box and no "point_" anchor of its own.
void appendListedSubQuestion(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar,
                             const StemRow& sub) {
    const ChoiceForm form{u"<span id=problem_", kOptionsSql, answerInputOf(sub.LEVEL_TYPE),
                          NameGap::OneBlank};
    appendChoiceQuestionBody(page, rows, bar, form, sub, nextOrderNumber(ctx));
}

// The box of a case text on review pages, left open for its sub-questions.
void appendListedStem(QString& page, const QString& stemText) {
    page += u"<div class=\"wk\"  style=\"font-size:16px\" ><p>";
    page += stemText;
    page += u"</p>";
}

ListRender renderListed(RenderContext& ctx, int K, const QString& T, bool countOnly,
                        void (*appendListedRow)(QString&, RenderContext&, PageRows&, ActionBar&,
                                                const StemRow&)) {
    if (K != kind::CaseAnalysis)
        return {};
    PageRows rows(ctx.db);
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    if (countOnly)
        return {rows.countRows(kListedRowsSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, K, ActionBarCopy::ReviewList);
    for (const StemRow& row : rows.stems(kListedRowsSql, binds))
        appendListedRow(result.body, ctx, rows, bar, row);
    return result;
}

} // namespace

QString CaseAnalyse(RenderContext& ctx, int K, const QString& T) {
    if (K != kind::CaseAnalysis)
        return {};
    PageRows rows(ctx.db);
    const std::vector<StemRow> stems = rows.stems(kBankStemsSql, {idValue(T)});
    QString page;
    if (stems.empty())
        return page;
    appendSectionHeading(page, rows, kSectionTitleSql, stems.front().CONFIG_ID);
    ActionBar bar(ctx.db, K, ActionBarCopy::QuestionBank);
    for (const StemRow& stem : stems) {
        page += u"<div style=\"font-size:18px\"><p>";
        page += stem.LEVEL_VALUE;
        page += u"</p></div>";
        const ChoiceForm form{u"><span   style=\"font-size:16px\" id=problem_", kOptionsSql,
                              answerInputOf(stem.LEVEL_TYPE), NameGap::TwoBlanks, true};
        for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(stem.LEVEL_ID)}))
            appendChoiceQuestion(page, rows, bar, form, sub, sub.LEVEL_CODE);
    }
    return page;
}

ListRender CaseAnalyse_common(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    // Each listed sub-question in a box of its own under a copy of its case text.
    return renderListed(
        ctx, K, T, countOnly,
        [](QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar, const StemRow& sub) {
            const std::optional<StemRow> stem = rows.firstStem(kStemSql, {idValue(sub.UPPER_LEVEL_ID)});
            appendListedStem(page, stem ? stem->LEVEL_VALUE : QString());
            appendListedSubQuestion(page, ctx, rows, bar, sub);
            page += u"</div>";
        });
}

ListRender CaseAnalyse_read(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    // Each listed case text with all its sub-questions in one box.
    return renderListed(
        ctx, K, T, countOnly,
        [](QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar, const StemRow& stem) {
            appendListedStem(page, stem.LEVEL_VALUE);
            for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(stem.LEVEL_ID)}))
                appendListedSubQuestion(page, ctx, rows, bar, sub);
            page += u"</div>";
        });
}

} // namespace orlendo
