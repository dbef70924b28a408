/*
 * Builds the read-only preview body of one question for the notes and feedback windows. tablesOf
 * picks the statements for the question's kind, and questionPreview loads the row by id and hands
 * it to one builder. The builder shows the stem alone, the stem with option inputs, a case
 * sub-question under its case text, or a letter row under its group text. Past-exam rows choose
 * among these by LEVEL_TYPE and by window. Option inputs are plain radios or checkboxes with no
 * click handlers, and no action bar or answer block is added.
 */
#include "render/QuestionPreview.h"

#include "render/PagePieces.h"
#include "storage/Schema.h"

namespace orlendo {

namespace {

// The statements of one question kind.
struct PreviewTables {
    QString questionSql;   // the row, its id bound
    QString parentSql;     // its case text or group, by upper_level_id
    QString optionsSql;    // options of a stand-alone question
    QString subOptionsSql; // options of a case sub-question
};

// Empty fields mark statements that a kind does not use. An unknown kind gets all four empty,
// which questionPreview reads as no preview.
PreviewTables tablesOf(int kind) {
    switch (kind) {
    case kind::Single:
        return {
            QStringLiteral("select * from ICOM_RADIO_LEVEL_TABLE where level_id=?"),
            {},
            QStringLiteral("select * from ICOM_RADIO_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE"),
            {}};
    case kind::Multiple:
        return {
            QStringLiteral("select * from ICOM_CHECK_LEVEL_TABLE where level_id=?"),
            {},
            QStringLiteral("select * from ICOM_CHECK_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE"),
            {}};
    case kind::CaseAnalysis:
        return {
            QStringLiteral("select * from ICOM_ALL_LEVEL_TABLE where  level_id=?"),
            QStringLiteral("select * from ICOM_ALL_LEVEL_TABLE where level_id = ?"),
            {},
            QStringLiteral("select * from ICOM_ALL_QUESTION_TABLE  where LEVEL_ID=? order by QUESTION_CODE")};
    // Past-exam rows use every statement: stand-alone options for forms 1 and 2, the parent and
    // sub-options for forms 3 and 7, and the parent for form 8.
    case kind::PastExam:
        return {QStringLiteral("select * from ICOM_EXERCISE_LEVEL_TABLE where  level_id=?"),
                QStringLiteral("select * from ICOM_EXERCISE_LEVEL_TABLE where level_id = ?"),
                QStringLiteral(
                    "select * from ICOM_EXERCISE_QUESTION_TABLE where LEVEL_ID=? order by QUESTION_CODE"),
                QStringLiteral(
                    "select * from ICOM_EXERCISE_QUESTION_TABLE  where LEVEL_ID=? order by QUESTION_CODE")};
    case kind::Subjective:
        return {QStringLiteral("select * from ICOM_MAIN_LEVEL_TABLE where  level_id=?"), {}, {}, {}};
    // Matching rows look up their group in the same table but have no options statement, because
    // their answer is a drop-down of letters.
    case kind::Matching:
        return {QStringLiteral("select * from ICOM_B_RADIO_LEVEL_TABLE where  level_id=?"),
                QStringLiteral("select * from ICOM_B_RADIO_LEVEL_TABLE where level_id = ?"),
                {},
                {}};
    case kind::English:
        // No preview of its own: the item's text alone.
        return {QStringLiteral("select * from ICOM_GB_RADIO_LEVEL_TABLE where level_id=?"), {}, {}, {}};
    default:
        return {};
    }
}

void appendStem(QString& page, const StemRow& row) {
    page += u"<span id=problem_";
    page += row.LEVEL_ID;
    page += u">";
    appendNumberedText(page, row.LEVEL_CODE, row.LEVEL_VALUE, row.LEVEL_ID);
}

// Options of the preview: inputs without click handlers. Form A has two blanks
// before name, form B one.
void appendOptions(QString& page, PageRows& rows, const QString& sql, const StemRow& row, AnswerInput input,
                   NameGap gap) {
    // None comes from caseInputOf when a case text's type is neither empty, "0" nor "1".
    if (input == AnswerInput::None)
        return;
    // Every input of one question shares the name answer_ plus the question's LEVEL_ID, so the
    // radios of one question exclude each other. Each input's id comes from the option's
    // QUESTION_ID.
    for (const OptionRow& option : rows.options(sql, row.LEVEL_ID)) {
        page += gap == NameGap::TwoBlanks ? QStringView(u"<input  style=\"cursor:hand;\"  name=\"answer_")
                                          : QStringView(u"<input  style=\"cursor:hand;\" name=\"answer_");
        page += row.LEVEL_ID;
        page += u"\"  id=\"answer_select_";
        page += option.QUESTION_ID;
        page += input == AnswerInput::Single ? QStringView(u"\" type=\"radio\" value=\"")
                                             : QStringView(u"\" type=\"checkbox\" value=\"");
        // The value attribute goes through attributeText, while the visible code and text are
        // appended unchanged.
        page += attributeText(option.QUESTION_CODE);
        page += u"\" />";
        page += option.QUESTION_CODE;
        page += u"、";
        page += option.QUESTION_VALUE;
        page += u"</br></br>";
    }
}

// The answer style of a case text: "1" several, "0" or empty one, else none.
AnswerInput caseInputOf(const QString& levelType) {
    // Example: type "" or "0" gives radios, "1" gives checkboxes, and "2" gives no inputs at all.
    if (levelType.isEmpty() || levelType == u"0")
        return AnswerInput::Single;
    return levelType == u"1" ? AnswerInput::Several : AnswerInput::None;
}

// A case sub-question under its case text ("<p>" text "</p>"). Without a
// given answer style, the case text's own decides.
void appendCaseQuestion(QString& page, PageRows& rows, const PreviewTables& tables, const StemRow& row,
                        std::optional<AnswerInput> input) {
    // If the parent is not found, its text is empty and caseInputOf sees an empty type, which
    // gives a single answer.
    const std::optional<StemRow> parent = rows.firstStem(tables.parentSql, {idValue(row.UPPER_LEVEL_ID)});
    if (!input)
        input = caseInputOf(parent ? parent->LEVEL_TYPE : QString());
    page += u"<p>";
    page += parent ? parent->LEVEL_VALUE : QString();
    page += u"</p>";
    appendStem(page, row);
    // Sub-questions always take their options from subOptionsSql, with one blank before name.
    appendOptions(page, rows, tables.subOptionsSql, row, *input, NameGap::OneBlank);
}

// A letter row under its group's text, with the group's letters.
void appendLetterRow(QString& page, PageRows& rows, const QStringList& lstAnswerInfo,
                     const PreviewTables& tables, const StemRow& row) {
    // The drop-down letters come from the group's ANSWER_COUNT. Without a group row, 0 is passed
    // to answerOptionList.
    const std::optional<StemRow> group = rows.firstStem(tables.parentSql, {idValue(row.UPPER_LEVEL_ID)});
    page += u"<p><div style=\"font-size:18px\">";
    page += group ? group->LEVEL_VALUE : QString();
    page += u"</p></div>";
    page += u"<div id = point_";
    page += row.LEVEL_CODE;
    page += u"></div>";
    appendSilentSelect(page, u"<select name=\"cars\" id=\"problem_", row.LEVEL_ID,
                       answerOptionList(lstAnswerInfo, group ? group->ANSWER_COUNT : 0));
    page += u"<span>";
    page += row.LEVEL_CODE;
    page += u"、&nbsp&nbsp";
    page += row.LEVEL_VALUE;
    page += u"</span>";
    appendResultMarker(page, row.LEVEL_ID);
}

void appendPastExamQuestion(QString& page, PageRows& rows, const QStringList& lstAnswerInfo,
                            const PreviewTables& tables, const StemRow& row, PreviewWindow window) {
    const QString& form = row.LEVEL_TYPE;
    // Forms 1 and 2 take the stand-alone options, and forms 3 and 7 pass their answer style
    // explicitly, so the case text's LEVEL_TYPE is not consulted for them.
    if (form == u"1" || form == u"2") {
        appendStem(page, row);
        appendOptions(page, rows, tables.optionsSql, row,
                      form == u"1" ? AnswerInput::Single : AnswerInput::Several, NameGap::TwoBlanks);
    } else if (form == u"3" || form == u"7") {
        appendCaseQuestion(page, rows, tables, row,
                           form == u"3" ? AnswerInput::Single : AnswerInput::Several);
    } else if (form == u"8" && window == PreviewWindow::Notes) {
        appendLetterRow(page, rows, lstAnswerInfo, tables, row);
    } else {
        appendStem(page, row);
    }
}

} // namespace

QString questionPreview(Database& db, const QStringList& lstAnswerInfo, int kind, const QString& questionId,
                        PreviewWindow window) {
    const PreviewTables tables = tablesOf(kind);
    // An unknown kind returns here, before any query runs.
    if (tables.questionSql.isEmpty())
        return {};
    PageRows rows(db);
    const std::optional<StemRow> row = rows.firstStem(tables.questionSql, {idValue(questionId)});
    // An id that is not in the kind's table gives an empty body.
    if (!row)
        return {};
    QString page;
    switch (kind) {
    case kind::Single:
    case kind::Multiple:
        appendStem(page, *row);
        appendOptions(page, rows, tables.optionsSql, *row,
                      kind == kind::Single ? AnswerInput::Single : AnswerInput::Several, NameGap::TwoBlanks);
        break;
    case kind::CaseAnalysis:
        // Case analysis passes no answer style, so the case text's LEVEL_TYPE chooses one through
        // caseInputOf.
        appendCaseQuestion(page, rows, tables, *row, std::nullopt);
        break;
    case kind::PastExam:
        appendPastExamQuestion(page, rows, lstAnswerInfo, tables, *row, window);
        break;
    case kind::Subjective:
        appendStem(page, *row);
        // Subjective questions add an empty text area after the stem.
        page += u"<textarea rows=\"3\" cols=\"40\"></textarea>";
        break;
    case kind::Matching:
        appendLetterRow(page, rows, lstAnswerInfo, tables, *row);
        break;
    // Only English reaches this branch, since kinds without a statement returned earlier; it shows
    // the stem alone.
    default:
        appendStem(page, *row);
        break;
    }
    return page;
}

} // namespace orlendo
