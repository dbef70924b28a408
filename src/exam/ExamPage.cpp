/*
 * Builds the HTML body of one exam page from a row of ICOM_Person_Machine. SingleProblem reads the
 * row and picks a builder by level type. Each builder appends the question text, hidden result and
 * user-answer markers, the options read from ICOM_Person_Machine_Answer, and an answer block with
 * the right answer. Every element id and input name carries the page number p (the row's LSID),
 * e.g. problem_12, answer_12, answer_result_12, so the page's script can address them. Whether the
 * paper is handed in decides whether the right answer is visible.
 */
#include "exam/ExamPage.h"

#include "render/PagePieces.h"
#include "storage/Database.h"

#include <QStringBuilder>

namespace orlendo {

namespace {

// The columns of ICOM_Person_Machine the builders use; all are text except the type and the page
// number.
struct PaperRow {
    QString LEVEL_ID;
    QString UPPER_LEVEL_ID;
    QString LEVEL_VALUE;
    QString LEVEL_CODE;
    QString EXPLAIN_VALUE;
    QString ANSWER;
    QString USER_ANSWER;
    int LEVEL_TYPE = 0;
    int LSID = 0;
};

PaperRow readRow(const Query& q) {
    // Columns are read by name, so the select may return them in any order.
    PaperRow row;
    row.LEVEL_ID = q.value(QStringLiteral("LEVEL_ID")).toText();
    row.UPPER_LEVEL_ID = q.value(QStringLiteral("UPPER_LEVEL_ID")).toText();
    row.LEVEL_VALUE = q.value(QStringLiteral("LEVEL_VALUE")).toText();
    row.LEVEL_CODE = q.value(QStringLiteral("LEVEL_CODE")).toText();
    row.EXPLAIN_VALUE = q.value(QStringLiteral("EXPLAIN_VALUE")).toText();
    row.ANSWER = q.value(QStringLiteral("ANSWER")).toText();
    row.USER_ANSWER = q.value(QStringLiteral("USER_ANSWER")).toText();
    row.LEVEL_TYPE = int(q.value(QStringLiteral("LEVEL_TYPE")).toInt());
    row.LSID = int(q.value(QStringLiteral("LSID")).toInt());
    return row;
}

std::vector<OptionRow> paperOptions(Database& db, const QString& sql, const QString& levelId) {
    std::vector<OptionRow> options;
    Query q = db.query(sql, {idValue(levelId)});
    // An option is right only when IF_RIGHT is exactly 1. Rows come in QUESTION_CODE order, which
    // also sets the order of the right letters.
    while (q.next())
        options.push_back({q.value(QStringLiteral("QUESTION_ID")).toText(),
                           q.value(QStringLiteral("QUESTION_CODE")).toText(),
                           q.value(QStringLiteral("QUESTION_VALUE")).toText(),
                           q.value(QStringLiteral("IF_RIGHT")).toInt() == 1});
    return options;
}

const QString kPlainOptionsSql =
    QStringLiteral("select * from ICOM_Person_Machine_Answer where LEVEL_ID=? order by QUESTION_CODE");
const QString kCaseOptionsSql =
    QStringLiteral("select * from ICOM_Person_Machine_Answer  where LEVEL_ID=? order by QUESTION_CODE");

// The inputs of one option: what comes before the option's link, the link and what follows up to
// the name's value.
struct OptionForm {
    QStringView head;
    // When false, no navigation call is written between head and middle.
    bool link = true;
    QStringView middle;
};

enum class OptionKind { Single, Multiple, CaseSingle, CaseMultiple };

// Picks an option's markup by kind and state. A selected option gets checked="true", and
// multiple-choice kinds call selectCheckboxAnswer instead of selectAnswer.
OptionForm optionForm(OptionKind kind, bool selected, bool handedIn) {
    switch (kind) {
    case OptionKind::Single:
        // Only a handed-in single-choice page drops the navigation link; every other kind writes
        // it whether or not the paper is handed in.
        if (handedIn)
            return selected ? OptionForm{u"<input checked=\"true\"  style=\"cursor:hand;\" "
                                         u"onclick=\"selectAnswer(this)",
                                         false, u"\" name=\"answer_"}
                            : OptionForm{u"<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);",
                                         false, u"\" name=\"answer_"};
        return selected ? OptionForm{u"<input checked=\"true\"  style=\"cursor:hand;\" "
                                     u"onclick=\"selectAnswer(this);",
                                     true, u"\" name=\"answer_"}
                        : OptionForm{u"<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);", true,
                                     u"\" name=\"answer_"};
    case OptionKind::Multiple:
        return selected ? OptionForm{u"<input checked=\"true\"  style=\"cursor:hand;\" "
                                     u"onclick=\"selectCheckboxAnswer(this);",
                                     true, u"\"  name=\"answer_"}
                        : OptionForm{u"<input  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);",
                                     true, u"\" name=\"answer_"};
    case OptionKind::CaseSingle:
        return selected ? OptionForm{u"<input  checked=\"true\"  style=\"cursor:hand;\" "
                                     u"onclick=\"selectAnswer(this);",
                                     true, u"\"   name=\"answer_"}
                        : OptionForm{u"<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);", true,
                                     u"\"   name=\"answer_"};
    case OptionKind::CaseMultiple:
        return selected ? OptionForm{u"<input  checked=\"true\"  style=\"cursor:hand;\" "
                                     u"onclick=\"selectCheckboxAnswer(this);",
                                     true, u"\"   name=\"answer_"}
                        : OptionForm{u"<input  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);",
                                     true, u"\"   name=\"answer_"};
    }
    // Reached only with a value outside the four kinds: empty markup, with the link on.
    return {};
}

// Single kinds get radio buttons, the others checkboxes.
bool isSingle(OptionKind kind) {
    return kind == OptionKind::Single || kind == OptionKind::CaseSingle;
}

// The options of page p, with the previous answer pre-selected; returns the right letters.
QString appendOptions(QString& B, const std::vector<OptionRow>& options, OptionKind kind, bool handedIn,
                      const QString& p, const QString& previousAnswer) {
    // Matching ignores case: both the stored answer and each code are upper-cased.
    const QString previous = previousAnswer.toUpper();
    const QStringView type = isSingle(kind) ? QStringView(u"\" type=\"radio\" value=\"")
                                            : QStringView(u"\" type=\"checkbox\" value=\"");
    QString right;
    for (const OptionRow& option : options) {
        const QString& c = option.QUESTION_CODE;
        // A code is selected when it occurs anywhere in the previous answer, e.g. "ac" selects A
        // and C but not B. An empty code is excluded because every string contains it.
        const bool selected = !c.isEmpty() && previous.contains(c.toUpper());
        const OptionForm form = optionForm(kind, selected, handedIn);
        B += form.head;
        if (form.link)
            B += u"window.location.href('http://scbt_" % p % u"')";
        // Each option is an input named answer_<p>, with id answer_select_<QUESTION_ID> and its
        // code as value, followed by the code and the option text.
        B += form.middle % p % u"\"  id=\"answer_select_" % option.QUESTION_ID % type % c % u"\" />" % c %
             u"、" % option.QUESTION_VALUE % u"</br></br>";
        if (option.right)
            right += c;
    }
    return right;
}

enum class AnswerBlockForm { Choice, Subjective };

void appendAnswerBlock(QString& B, const QString& p, const QString& R, const QString& X, AnswerBlockForm form,
                       bool handedIn) {
    // Handed in: the right answer is shown and the explanation X is left out.
    if (handedIn) {
        B += u"<DIV style=\"background-color:#eff9ff\" id=answer_result_" % p % u" class=Answer value=\"" %
             R % u"\">正确答案：" % R % u"</DIV></TD></TR>";
        return;
    }
    // Before hand-in the block is hidden. Choice pages put the explanation after the right answer;
    // subjective pages do not.
    B += u"<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_" % p %
         u" class=Answer value=\"" % R % u"\">正确答案：" % R;
    if (form == AnswerBlockForm::Choice)
        B += u"&nbsp&nbsp" % X;
    B += u"</DIV></TD></TR>";
}

void appendAnswerMarkers(QString& B, const QString& p, QStringView resultValue) {
    // The result_<p> div starts with the caller's value and useranswer_<p> with "none". The
    // trailing </span> closes the span that plainQuestion and caseSubQuestion open before the
    // question text.
    B += u"<div  style=\"DISPLAY: none\" value=\"" % resultValue % u"\" id=\"result_" % p %
         u"\"></div><div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_" % p % u"\"></div></span>";
}

QString plainQuestion(Database& db, const PaperRow& row, bool handedIn) {
    // p, the page number, is the row's LSID and keys every id on the page.
    const QString p = QString::number(row.LSID);
    QString B = u"<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_" % p % u"><p>第" %
                row.LEVEL_CODE % u"题&nbsp&nbsp" % row.LEVEL_VALUE % u"</p>";
    appendAnswerMarkers(B, p, u"none");
    // Type 6 is subjective: a free text box and no options, and the answer block gets
    // explanationOrNone of the explanation instead of letters.
    if (row.LEVEL_TYPE == 6) {
        B += u"<textarea rows=\"3\" cols=\"40\"></textarea>";
        appendAnswerBlock(B, p, explanationOrNone(row.EXPLAIN_VALUE), row.EXPLAIN_VALUE,
                          AnswerBlockForm::Subjective, handedIn);
    } else {
        // Any type other than 1 that reaches here (2, from SingleProblem) is built as multiple
        // choice.
        const OptionKind kind = row.LEVEL_TYPE == 1 ? OptionKind::Single : OptionKind::Multiple;
        const QString R = appendOptions(B, paperOptions(db, kPlainOptionsSql, row.LEVEL_ID), kind, handedIn,
                                        p, row.USER_ANSWER);
        appendAnswerBlock(B, p, R, row.EXPLAIN_VALUE, AnswerBlockForm::Choice, handedIn);
    }
    B += u"<HR></div>";
    return B;
}

QString caseSubQuestion(Database& db, const PaperRow& row, bool handedIn) {
    // A row whose parent is "-1" gets an empty body.
    if (row.UPPER_LEVEL_ID == QLatin1String("-1"))
        return {};
    const QString p = QString::number(row.LSID);
    QString B = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p></p>");
    // The material is matched by its type as well: level ids of different bank tables may be equal.
    Query material =
        db.query(QStringLiteral("select * from ICOM_Person_Machine where LEVEL_ID=? and LEVEL_TYPE=? "
                                "order by config_id,LEVEL_CODE"),
                 {idValue(row.UPPER_LEVEL_ID), row.LEVEL_TYPE - 90});
    // The material's type is the sub-question type less 90, e.g. 93 looks up type 3. If no
    // material matches, its heading is skipped and the sub-question still shows.
    if (material.next())
        B += u"<p>第" % material.value(QStringLiteral("LEVEL_CODE")).toText() %
             u"题&nbsp;&nbsp;&nbsp;&nbsp;" % material.value(QStringLiteral("LEVEL_VALUE")).toText() % u"</p>";
    B += u"<span id=problem_" % p % u"><p>" % row.LEVEL_CODE % u"、&nbsp&nbsp" % row.LEVEL_VALUE % u"</p>";
    appendAnswerMarkers(B, p, u"none");
    // 93 is single choice; 97, the only other type routed here, is multiple choice.
    const OptionKind kind = row.LEVEL_TYPE == 93 ? OptionKind::CaseSingle : OptionKind::CaseMultiple;
    const QString R =
        appendOptions(B, paperOptions(db, kCaseOptionsSql, row.LEVEL_ID), kind, handedIn, p, row.USER_ANSWER);
    appendAnswerBlock(B, p, R, row.EXPLAIN_VALUE, AnswerBlockForm::Choice, handedIn);
    B += u"<HR></div>";
    return B;
}

QString matchingSubQuestion(Database& db, const PaperRow& row, bool handedIn,
                            const QStringList& lstAnswerInfo) {
    const QString p = QString::number(row.LSID);
    QString optionSet;
    qint64 letters = 0;
    Query set = db.query(QStringLiteral("select * from ICOM_B_RADIO_LEVEL_TABLE where level_id = ?"),
                         {idValue(row.UPPER_LEVEL_ID)});
    // The option set is the parent's row in ICOM_B_RADIO_LEVEL_TABLE. Its text is shown above the
    // list and ANSWER_COUNT sets how many letters the drop-down offers; without that row they stay
    // empty and 0.
    if (set.next()) {
        optionSet = set.value(QStringLiteral("LEVEL_VALUE")).toText();
        letters = set.value(QStringLiteral("ANSWER_COUNT")).toInt();
    }
    QString B = u"<div class=\"wk\"  style=\"font-size:16px\" <p><div style=\"font-size:18px\">" % optionSet %
                u"</p></div>";
    // The drop-down starts on the placeholder option daan; changing it calls B_radio_select and
    // follows the page link.
    B += u"<div id = point_" % row.LEVEL_CODE %
         u"></div><select name=\"cars\" onchange=B_radio_select(this);window.location.href('http://scbt_" %
         p % u"') id=\"problem_" % p % u"\"> <option value=\"daan\" selected>答案 " %
         answerOptionList(lstAnswerInfo, letters) % u"</select><span>" % row.LEVEL_CODE % u"、&nbsp&nbsp" %
         row.LEVEL_VALUE % u"</span>";
    // Matching pages start their result marker at "error" rather than "none".
    appendAnswerMarkers(B, p, u"error");
    // The right answer comes from the row's ANSWER column, not from the options, and stays hidden
    // until hand-in.
    B += (handedIn ? QStringView(u"<DIV  id=answer_result_")
                   : QStringView(u"<DIV style=\"DISPLAY: none\" id=answer_result_")) %
         p % u" class=Answer value=\"" % row.ANSWER % u"\">正确答案：" % row.ANSWER %
         u"</DIV></TD></TR></div>";
    return B;
}

} // namespace

ExamPageBody SingleProblem(Database& db, const QString& sql, bool handedIn,
                           const QStringList& lstAnswerInfo) {
    ExamPageBody page;
    PaperRow row;
    {
        // The query lives in its own scope, so it is finished before the builders run their own
        // queries.
        Query q = db.query(sql);
        // No row: found stays false and the body stays empty.
        if (!q.next())
            return page;
        row = readRow(q);
    }
    // From here found is true, even when the type has no builder and the body stays empty.
    page.found = true;
    page.lsid = row.LSID;
    page.levelType = row.LEVEL_TYPE;
    switch (row.LEVEL_TYPE) {
    case 1:
    case 2:
    case 6:
        page.body = plainQuestion(db, row, handedIn);
        break;
    case 93:
    case 97:
        page.body = caseSubQuestion(db, row, handedIn);
        break;
    case 98:
        page.body = matchingSubQuestion(db, row, handedIn, lstAnswerInfo);
        break;
    default:
        break;
    }
    return page;
}

} // namespace orlendo
