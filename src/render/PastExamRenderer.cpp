/*
 * Renders the past-exam chapters as HTML in two ways. The question-bank page walks every row of
 * chapter T and adds a section heading whenever CONFIG_ID changes. The review list walks only the
 * rows that tbl_collect lists under ctx.main_function_type and numbers them with nextOrderNumber.
 * Both read rows through PageRows, give each question its buttons through one ActionBar, and pick
 * a builder by the row's LEVEL_TYPE; group rows (forms 3, 6, 7, 8) pull their sub-questions or
 * group text with further queries. On review pages a ListedGroups value carries state from row to
 * row, so a letter group's text appears once.
 */
#include "render/PastExamRenderer.h"

#include "render/PagePieces.h"

namespace orlendo {

namespace {

// The rows are ordered by form first, so rows of one configuration need not be next to each other;
// the heading test in the bank renderer compares each row with the previous row only.
const QString kBankRowsSql =
    QStringLiteral("select * from ICOM_EXERCISE_LEVEL_TABLE where TREE_ID=? order by level_type,LEVEL_CODE");
// Listed rows are matched by chapter as well (ListRender.h).
const QString kListedRowsSql = QStringLiteral(
    "select * from ICOM_EXERCISE_LEVEL_TABLE a, tbl_collect b  where b.FUNCTION_TYPE=? and "
    "a.LEVEL_ID=b.LEVEL_ID and b.TREE_ID=a.TREE_ID and a.TREE_ID=? order by config_id, LEVEL_CODE");
const QString kQuestionOptionsSql =
    QStringLiteral("select * from ICOM_EXERCISE_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE");
// Finds the sub-questions of a group by their UPPER_LEVEL_ID; both pages use it for forms 3, 6, 7
// and 8.
const QString kSubQuestionsSql = QStringLiteral(
    "select * from ICOM_EXERCISE_LEVEL_TABLE where UPPER_LEVEL_ID=? order by config_id,LEVEL_CODE");
const QString kSubQuestionOptionsSql =
    QStringLiteral("select * from ICOM_EXERCISE_QUESTION_TABLE  where LEVEL_ID=? order by QUESTION_CODE");
// Looks up a single case or group row by its own id, for a listed row whose text must come from
// its parent.
const QString kGroupSql = QStringLiteral("select * from ICOM_EXERCISE_LEVEL_TABLE where LEVEL_ID=?");

// Bank question spans carry an 18px font size, while review spans take the page's default.
constexpr QStringView kBankSpanStart = u"><span  style=\"font-size:18px\" id=problem_";
constexpr QStringView kListSpanStart = u"><span id=problem_";

// One answer for forms 1 and 3, several for 2 and 7.
AnswerInput answerInputOf(const QString& form) {
    // Any form other than "1" or "3" counts as several answers.
    return form == u"1" || form == u"3" ? AnswerInput::Single : AnswerInput::Several;
}

// The free-text sub-questions of a question-bank page have no box; their show-answer
// button opens the model answer.
void appendFreeTextSubQuestion(QString& page, ActionBar& bar, const StemRow& sub) {
    // The text area is only for writing. The answer that the button reveals is the row's
    // explanation passed through explanationOrNone.
    const QString& Q = sub.LEVEL_ID;
    page += u"<span id=problem_";
    page += Q;
    page += u">";
    appendNumberedText(page, sub.LEVEL_CODE, sub.LEVEL_VALUE, Q);
    page += u"<textarea rows=\"3\" cols=\"20\"></textarea>";
    bar.append(page, Q);
    appendModelAnswerBlock(page, Q, explanationOrNone(sub.EXPLAIN_VALUE));
}

// The box and the select are numbered by the row's own LEVEL_CODE, as bank pages keep the stored
// numbering. The drop-down offers the group letters passed in.
void appendLetterSubQuestion(QString& page, ActionBar& bar, const StemRow& sub, const QString& letters) {
    const QString& Q = sub.LEVEL_ID;
    const QString& N = sub.LEVEL_CODE;
    page += u"<div  class=\"wk\"  id = point_";
    page += N;
    page += u">";
    appendReportingSelect(page, N, Q, letters);
    page += u"<span  style=\"font-size:16px\" >";
    page += N;
    page += u"、&nbsp&nbsp";
    page += sub.LEVEL_VALUE;
    page += u"</span>";
    appendResultMarker(page, Q);
    bar.append(page, Q);
    appendLetterAnswerBlock(page, Q, sub.ANSWER, sub.EXPLAIN_VALUE, u"</TD></TR>");
    page += u"</div>";
}

// One row of a question-bank page; rows of groups are shown under their group only.
void appendBankRow(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar, const StemRow& row) {
    const QString& form = row.LEVEL_TYPE;
    // Forms 1 and 2 are drawn for every row, top-level or not, each numbered by its LEVEL_CODE.
    if (form == u"1" || form == u"2") {
        const ChoiceForm choice{kBankSpanStart, kQuestionOptionsSql, answerInputOf(form), NameGap::TwoBlanks};
        appendChoiceQuestion(page, rows, bar, choice, row, row.LEVEL_CODE);
        return;
    }
    // Rows of forms 3, 6, 7 and 8 that sit under a group are skipped here, because their parent
    // row draws them through kSubQuestionsSql. A row of any other form draws nothing.
    if (!row.isTopLevel())
        return;
    if (form == u"3" || form == u"7") {
        page += u"<div style=\"font-size:18px\"><p><b> ";
        page += row.LEVEL_VALUE;
        page += u"</b></p></div>";
        const ChoiceForm choice{kBankSpanStart, kSubQuestionOptionsSql, answerInputOf(form),
                                NameGap::TwoBlanks};
        // Each sub-question becomes a choice question. answerInputOf is applied to the group's
        // form, not the sub-row's, so form 3 gives radios and form 7 checkboxes.
        for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(row.LEVEL_ID)}))
            appendChoiceQuestion(page, rows, bar, choice, sub, sub.LEVEL_CODE);
    } else if (form == u"6") {
        page += u"<p>";
        page += row.LEVEL_VALUE;
        page += u"</p>";
        for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(row.LEVEL_ID)}))
            appendFreeTextSubQuestion(page, bar, sub);
    } else if (form == u"8") {
        page += u"<p><div  style=\"font-size:16px\" >";
        page += row.LEVEL_VALUE;
        page += u"</div></p>";
        // The letter list depends on the group's ANSWER_COUNT: a count of 3 picks entry 3 of
        // lstAnswerInfo, the options A to C, and all the group's sub-questions share it.
        const QString letters = answerOptionList(ctx.lstAnswerInfo, row.ANSWER_COUNT);
        for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(row.LEVEL_ID)}))
            appendLetterSubQuestion(page, bar, sub, letters);
    }
}

// What a review page remembers from row to row: the letter groups shown and
// the letters of the last one.
struct ListedGroups {
    // Group ids whose text has already been written, checked through ExistUpperLevelID.
    QStringList shownIds;
    // Letters of the most recently written group. Later rows of an already shown group reuse this
    // value as it stands.
    QString letters;
};

void appendListedChoice(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar,
                        const StemRow& question, const QString& optionsSql, const QString& form) {
    const ChoiceForm choice{kListSpanStart, optionsSql, answerInputOf(form), NameGap::OneBlank};
    // The number comes from nextOrderNumber, so each listed choice advances ctx's running count by
    // one.
    appendChoiceQuestion(page, rows, bar, choice, question, nextOrderNumber(ctx));
}

// A top-level case shows its text and all its sub-questions. A listed sub-question shows its
// parent's text and only itself.
void appendListedCase(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar, const StemRow& row) {
    page += u"<div class=\"wk\"  style=\"font-size:16px\" ><p>";
    if (row.isTopLevel()) {
        page += row.LEVEL_VALUE;
        page += u"</p>";
        for (const StemRow& sub : rows.stems(kSubQuestionsSql, {idValue(row.LEVEL_ID)}))
            appendListedChoice(page, ctx, rows, bar, sub, kSubQuestionOptionsSql, row.LEVEL_TYPE);
    } else {
        // A listed sub-question is shown under its case text, with its options.
        const std::optional<StemRow> stem = rows.firstStem(kGroupSql, {idValue(row.UPPER_LEVEL_ID)});
        page += stem ? stem->LEVEL_VALUE : QString();
        page += u"</p>";
        appendListedChoice(page, ctx, rows, bar, row, kSubQuestionOptionsSql,
                           stem ? stem->LEVEL_TYPE : row.LEVEL_TYPE);
    }
    page += u"</div>";
}

void appendListedLetterRow(QString& page, RenderContext& ctx, PageRows& rows, ActionBar& bar,
                           const StemRow& row, ListedGroups& groups) {
    const QString& G = row.UPPER_LEVEL_ID;
    // The id goes into shownIds before the lookup. A group whose row is missing is therefore still
    // written once, with empty text, and later rows do not look it up again.
    if (!ExistUpperLevelID(G, groups.shownIds)) {
        groups.shownIds << G;
        const std::optional<StemRow> group = rows.firstStem(kGroupSql, {idValue(G)});
        page += u"<p>";
        page += group ? group->LEVEL_VALUE : QString();
        page += u"</p>";
        // With no group row, ANSWER_COUNT 0 is passed to answerOptionList.
        groups.letters = answerOptionList(ctx.lstAnswerInfo, group ? group->ANSWER_COUNT : 0);
    }
    const QString& Q = row.LEVEL_ID;
    // The number comes from the running count, not from LEVEL_CODE, and the point_ div is closed
    // empty before the select.
    const QString N = nextOrderNumber(ctx);
    page += u"<div id = point_";
    page += N;
    page += u"></div>";
    appendReportingSelect(page, N, Q, groups.letters);
    page += u"<span>";
    page += N;
    page += u"、&nbsp&nbsp";
    page += row.LEVEL_VALUE;
    page += u"</span>";
    appendResultMarker(page, Q);
    bar.append(page, Q);
    appendLetterAnswerBlock(page, Q, row.ANSWER, row.EXPLAIN_VALUE, u"</TD></TR>");
}

} // namespace

// The contains call compares the ids as exact text, so "12" and "012" count as different groups.
bool ExistUpperLevelID(const QString& groupId, const QStringList& shownGroupIds) {
    return shownGroupIds.contains(groupId);
}

QString TrueExerciseForExamQuestionBank(RenderContext& ctx, int K, const QString& T) {
    PageRows rows(ctx.db);
    ActionBar bar(ctx.db, K, ActionBarCopy::QuestionBank);
    QString page;
    // A heading goes before the first row and again whenever CONFIG_ID differs from the previous
    // row's. The first heading uses kSectionTitleSql and later ones kLaterSectionTitleSql.
    // Example: configs A, A, B, A give headings before rows 1, 3 and 4, because a return to A
    // counts as a change.
    bool first = true;
    QString previousConfig;
    for (const StemRow& row : rows.stems(kBankRowsSql, {idValue(T)})) {
        if (first || row.CONFIG_ID != previousConfig)
            appendSectionHeading(page, rows, first ? kSectionTitleSql : kLaterSectionTitleSql, row.CONFIG_ID);
        first = false;
        previousConfig = row.CONFIG_ID;
        appendBankRow(page, ctx, rows, bar, row);
    }
    return page;
}

ListRender TrueExerciseForNotExamQuestionBank(RenderContext& ctx, int K, const QString& T, bool countOnly) {
    PageRows rows(ctx.db);
    // The binds follow the query's placeholders: FUNCTION_TYPE first, then TREE_ID.
    const QVariantList binds{idValue(ctx.main_function_type), idValue(T)};
    // Count-only mode returns before the ActionBar is built or nextOrderNumber runs, so
    // ctx.nOrderNum is unchanged.
    if (countOnly)
        return {rows.countRows(kListedRowsSql, binds), {}};
    ListRender result;
    ActionBar bar(ctx.db, K, ActionBarCopy::ReviewList);
    ListedGroups groups;
    for (const StemRow& row : rows.stems(kListedRowsSql, binds)) {
        // Forms 1 and 2 are drawn even for rows under a group. Other rows with a null upper level
        // are skipped, and forms other than 3, 7 and 8 (form 6, for one) add nothing to a review
        // page.
        const QString& form = row.LEVEL_TYPE;
        if (form == u"1" || form == u"2")
            appendListedChoice(result.body, ctx, rows, bar, row, kQuestionOptionsSql, form);
        else if (row.upperLevelIsNull)
            continue;
        else if (form == u"3" || form == u"7")
            appendListedCase(result.body, ctx, rows, bar, row);
        else if (form == u"8")
            appendListedLetterRow(result.body, ctx, rows, bar, row, groups);
    }
    return result;
}

} // namespace orlendo
