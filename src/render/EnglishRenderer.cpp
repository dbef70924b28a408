/*
 * Renders English reading pages as HTML from one three-level table: passages at the top
 * (UPPER_LEVEL_ID -1), questions under a passage and items under a question. Each item is drawn as
 * a box with a drop-down of answer letters, followed by an action bar and an answer block.
 * English_new walks every passage of chapter T downward; English_newForNotExamQuestionBank lists
 * items found in tbl_collect and looks upward for their question and passage; English_new_search
 * lists rows found in tbl_collect as passages and walks downward. The list functions number
 * through nextOrderNumber(ctx).
 */
#include "render/EnglishRenderer.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

const QString kBankPassagesSql =
    QStringLiteral("select * from ICOM_GB_RADIO_LEVEL_TABLE where UPPER_LEVEL_ID = -1 and TREE_ID=? order by "
                   "config_id,LEVEL_CODE");
// Listed rows are matched by chapter as well (ListRender.h).
const QString kListedItemsSql = QStringLiteral(
    "select * from ICOM_GB_RADIO_LEVEL_TABLE  a, tbl_collect b where  b.FUNCTION_TYPE=? and "
    "a.LEVEL_ID=b.LEVEL_ID and b.TREE_ID=a.TREE_ID  and a.TREE_ID=? order by config_id,LEVEL_CODE");
const QString kListedPassagesSql = QStringLiteral(
    "select * from ICOM_GB_RADIO_LEVEL_TABLE  a, tbl_collect b where b.FUNCTION_TYPE=? and "
    "a.LEVEL_ID=b.LEVEL_ID and b.TREE_ID=a.TREE_ID  and a.TREE_ID=? order by config_id,LEVEL_CODE");
// Serves both lower levels: the questions of a passage and the items of a question.
const QString kChildrenSql = QStringLiteral(
    "select * from ICOM_GB_RADIO_LEVEL_TABLE where UPPER_LEVEL_ID=? order by config_id,LEVEL_CODE");
const QString kQuestionOfItemSql =
    QStringLiteral("select * from ICOM_GB_RADIO_LEVEL_TABLE where level_id = ?");
const QString kPassageSql = QStringLiteral("select * from ICOM_GB_RADIO_LEVEL_TABLE where LEVEL_ID=?");

// Every bar of an English page looks its captions up as kind 9, whatever K
// the page was asked for.
constexpr int kCaptionKind = kind::English;

enum class Page { QuestionBank, ReviewList };

void appendPassage(QString& page, const QString& text) {
    page += u"<div style=\"font-size:18px\"><p>";
    page += text;
    page += u"</p></div>";
}

void appendQuestion(QString& page, const QString& M, const QString& NM, const QString& text) {
    page += u"<span   style=\"font-size:16px\" id=problem_";
    page += M;
    page += u">";
    appendNumberedText(page, NM, text, M);
}

// The item's box with its drop-down and text, then (below the box) the action
// bar and the answer block.
void appendItem(QString& page, const QStringList& lstAnswerInfo, ActionBar& bar, Page kindOfPage,
                const StemRow& item, const QString& N) {
    // Q, the item's LEVEL_ID, ties the select, problem span, result marker, action bar and answer
    // block together; N is only the shown number and the point_ anchor.
    const QString& Q = item.LEVEL_ID;
    // Review pages add nowrap to the box; the rest of the markup is the same for both kinds of
    // page.
    page += kindOfPage == Page::QuestionBank
                ? QStringView(u"<div  class=\"wk\"  style=\"font-size:16px\" id = point_")
                : QStringView(u"<div nowrap class=\"wk\"  style=\"font-size:16px\" id = point_");
    page += N;
    page += u"> ";
    // The drop-down offers entries built from ctx.lstAnswerInfo for the item's ANSWER_COUNT.
    appendReportingSelect(page, N, Q, answerOptionList(lstAnswerInfo, item.ANSWER_COUNT));
    page += u"<span   style=\"font-size:16px\" id=problem_";
    page += Q;
    page += u">";
    page += N;
    page += u"、&nbsp&nbsp";
    page += item.LEVEL_VALUE;
    appendResultMarker(page, Q);
    page += u"</div>";
    // The bar goes after the closing div, so it sits below the item's box rather than inside it.
    bar.append(page, Q);
    // Blanks around a stored letter would never match the picked one.
    appendLetterAnswerBlock(page, Q, item.ANSWER.trimmed(), item.EXPLAIN_VALUE, u"");
}

} // namespace

QString English_new(RenderContext& ctx, int K, const QString& T) {
    if (K != kind::English)
        return {};
    PageRows rows(ctx.db);
    const std::vector<StemRow> passages = rows.stems(kBankPassagesSql, {idValue(T)});
    QString page;
    if (passages.empty())
        return page;
    appendSectionHeading(page, rows, kSectionTitleSql, passages.front().CONFIG_ID);
    // Captions are looked up with kCaptionKind, not the K asked for.
    ActionBar bar(ctx.db, kCaptionKind, ActionBarCopy::QuestionBank);
    for (const StemRow& passage : passages) {
        appendPassage(page, passage.LEVEL_VALUE);
        for (const StemRow& question : rows.stems(kChildrenSql, {idValue(passage.LEVEL_ID)})) {
            appendQuestion(page, question.LEVEL_ID, question.LEVEL_CODE, question.LEVEL_VALUE);
            // Items are numbered by their own LEVEL_CODE on the bank page, questions by theirs.
            for (const StemRow& item : rows.stems(kChildrenSql, {idValue(question.LEVEL_ID)}))
                appendItem(page, ctx.lstAnswerInfo, bar, Page::QuestionBank, item, item.LEVEL_CODE);
        }
    }
    return page;
}

ListRender English_newForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    if (K != kind::English)
        return {};
    PageRows rows(ctx.db);
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    if (countOnly)
        return {rows.countRows(kListedItemsSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, kCaptionKind, ActionBarCopy::ReviewList);
    for (const StemRow& item : rows.stems(kListedItemsSql, binds)) {
        // The question is the row named by the item's UPPER_LEVEL_ID and the passage is the
        // question's parent; when the question is missing the passage lookup is skipped and both
        // texts render empty, but the item is still drawn.
        const std::optional<StemRow> question =
            rows.firstStem(kQuestionOfItemSql, {idValue(item.UPPER_LEVEL_ID)});
        const std::optional<StemRow> passage =
            question ? rows.firstStem(kPassageSql, {idValue(question->UPPER_LEVEL_ID)}) : std::nullopt;
        // One number per listed item is shared by its question span and its item box.
        const QString N = nextOrderNumber(ctx);
        appendPassage(result.body, passage ? passage->LEVEL_VALUE : QString());
        appendQuestion(result.body, question ? question->LEVEL_ID : QString(), N,
                       question ? question->LEVEL_VALUE : QString());
        appendItem(result.body, ctx.lstAnswerInfo, bar, Page::ReviewList, item, N);
        result.body += u"</div>";
    }
    return result;
}

ListRender English_new_search(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    // Unlike the other two functions, K is never checked, so any K renders the listed passages.
    Q_UNUSED(K);
    PageRows rows(ctx.db);
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    if (countOnly)
        return {rows.countRows(kListedPassagesSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, kCaptionKind, ActionBarCopy::ReviewList);
    for (const StemRow& passage : rows.stems(kListedPassagesSql, binds)) {
        appendPassage(result.body, passage.LEVEL_VALUE);
        for (const StemRow& question : rows.stems(kChildrenSql, {idValue(passage.LEVEL_ID)})) {
            // Only questions take running numbers here; their items keep their LEVEL_CODE.
            appendQuestion(result.body, question.LEVEL_ID, nextOrderNumber(ctx), question.LEVEL_VALUE);
            for (const StemRow& item : rows.stems(kChildrenSql, {idValue(question.LEVEL_ID)}))
                appendItem(result.body, ctx.lstAnswerInfo, bar, Page::ReviewList, item, item.LEVEL_CODE);
        }
    }
    return result;
}

} // namespace orlendo
