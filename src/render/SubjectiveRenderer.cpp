/*
 * Renders subjective questions either as a question-bank page numbered by LEVEL_CODE or as a
 * review list numbered by the running count. appendBoxStart opens each question's box and
 * appendAnswerPart closes it, adding the text area, the action bar and the hidden model answer.
 */
#include "render/SubjectiveRenderer.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

const QString kBankQuestionsSql =
    QStringLiteral("select * from ICOM_MAIN_LEVEL_TABLE where  TREE_ID=? order by config_id,LEVEL_CODE");
// Listed rows are matched by chapter as well (ListRender.h).
const QString kListQuestionsSql = QStringLiteral(
    "select * from ICOM_Main_LEVEL_TABLE a, tbl_collect b where b.FUNCTION_TYPE=? and "
    "a.LEVEL_ID=b.LEVEL_ID and b.TREE_ID=a.TREE_ID and a.TREE_ID=? order by config_id,LEVEL_CODE");

// Opens the box div, whose id is point_ plus the number, and a span whose id is problem_ plus the
// question id. appendAnswerPart later closes the div.
void appendBoxStart(QString& page, const QString& N, const QString& Q) {
    page += u"<div class=\"wk\"  style=\"font-size:16px\" id = point_";
    page += N;
    page += u"><span id=problem_";
    page += Q;
    page += u">";
}

// Text area, action bar, model answer and the end of the question's box.
void appendAnswerPart(QString& page, ActionBar& bar, const QString& Q, const QString& modelAnswer) {
    page += u"<textarea rows=\"3\" cols=\"40\"></textarea>";
    bar.append(page, Q);
    appendModelAnswerBlock(page, Q, modelAnswer);
    page += u"</div>";
}

} // namespace

QString Subjective(RenderContext& ctx, int K, const QString& T) {
    if (K != kind::Subjective)
        return {};
    PageRows rows(ctx.db);
    const std::vector<StemRow> questions = rows.stems(kBankQuestionsSql, {idValue(T)});
    QString page;
    // An empty chapter returns before the ActionBar is built, with no heading.
    if (questions.empty())
        return page;
    // Only one heading is written, from the first question's CONFIG_ID, even if later questions
    // have other configurations. A missing title means no heading.
    if (const std::optional<QString> title =
            sectionTitle(rows, kSectionTitleSql, questions.front().CONFIG_ID)) {
        page += u"<p><b>";
        page += *title;
        page += u"</b></p>";
    }
    ActionBar bar(ctx.db, K, ActionBarCopy::QuestionBank);
    for (const StemRow& row : questions) {
        const QString& Q = row.LEVEL_ID;
        const QString& N = row.LEVEL_CODE;
        appendBoxStart(page, N, Q);
        page += u"<p><div style=\"font-size:18px\">";
        page += N;
        page += u"、&nbsp&nbsp";
        page += row.LEVEL_VALUE;
        page += u"</div></p>";
        appendResultMarker(page, Q);
        // The bank passes the explanation through explanationOrNone, while the review list passes
        // EXPLAIN_VALUE unchanged.
        appendAnswerPart(page, bar, Q, explanationOrNone(row.EXPLAIN_VALUE));
    }
    return page;
}

ListRender SubjectivePublic(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    if (K != kind::Subjective)
        return {};
    PageRows rows(ctx.db);
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    // Returns the count without touching ctx.nOrderNum.
    if (countOnly)
        return {rows.countRows(kListQuestionsSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, K, ActionBarCopy::ReviewList);
    for (const StemRow& row : rows.stems(kListQuestionsSql, binds)) {
        const QString& Q = row.LEVEL_ID;
        // Each listed question advances the running count by one and shows the new value.
        const QString N = nextOrderNumber(ctx);
        appendBoxStart(result.body, N, Q);
        appendNumberedText(result.body, N, row.LEVEL_VALUE, Q);
        appendAnswerPart(result.body, bar, Q, row.EXPLAIN_VALUE);
    }
    return result;
}

} // namespace orlendo
