/*
 * Builds the HTML strings shared by the renderers by appending to a caller's page string. Option
 * rows come from PageRows and the collect/note state from one ActionBar per page.
 * appendChoiceQuestionBody strings the pieces together in a fixed order: the text span, numbered
 * text and result marker, option lines, action bar, then the hidden answer block that the
 * show-answer button opens. The exact blanks and spellings are part of what the page's scripts and
 * the enums choose between.
 */
#include "render/PagePieces.h"

#include "render/RenderContext.h"
#include "storage/Database.h"

#include <QStringBuilder>

#include <algorithm>

namespace orlendo {

// ---- numbers and explanations

QString nextOrderNumber(RenderContext& ctx) {
    // Increments before formatting, so a counter starting at 0 yields "1" on the first call.
    ++ctx.nOrderNum;
    return QString::number(ctx.nOrderNum);
}

QString attributeText(const QString& text) {
    // Text free of the four characters is returned as is, with no escaping pass; for example `A"B`
    // becomes `A&quot;B`.
    const bool plain = std::none_of(text.cbegin(), text.cend(),
                                    [](QChar c) { return c == u'"' || c == u'&' || c == u'<' || c == u'>'; });
    return plain ? text : text.toHtmlEscaped();
}

bool hasNoExplanation(const QString& explanation) {
    // A substring test, so any explanation with "null" anywhere in it, such as "nullable", counts
    // as none.
    return explanation.contains(u"null") || explanation == u"略";
}

QString explanationOrNone(const QString& explanation) {
    return explanation.trimmed().isEmpty() ? QStringLiteral("无") : explanation;
}

// ---- option lines and the right answer

RightAnswer rightAnswerOf(const std::vector<OptionRow>& options) {
    // Options A (right), B and C (right) give letters "AC" with any set; with no right option,
    // letters stay empty and any stays false.
    RightAnswer answer;
    for (const OptionRow& option : options) {
        if (option.right) {
            answer.letters += option.QUESTION_CODE;
            answer.any = true;
        }
    }
    return answer;
}

namespace {

void appendStatCall(QString& page, const QString& N, const QString& Q) {
    page += u"window.location.href('http://stat" % N % u"_" % Q % u"')";
}

} // namespace

void appendOptionLines(QString& page, const std::vector<OptionRow>& options, AnswerInput input, NameGap gap,
                       const QString& N, const QString& Q) {
    // None writes nothing, not even the action of reporting the choice.
    if (input == AnswerInput::None)
        return;
    const bool single = input == AnswerInput::Single;
    const QStringView start =
        single ? QStringView(u"<input  style=\"cursor:hand;\" onclick=selectAnswer(this);")
               : QStringView(u"<input  style=\"cursor:hand;\" onclick=selectCheckboxAnswer(this);");
    const QStringView name =
        gap == NameGap::OneBlank ? QStringView(u" name=\"answer_") : QStringView(u"  name=\"answer_");
    const QStringView type =
        single ? QStringView(u"\" type=\"radio\" value=\"") : QStringView(u"\" type=\"checkbox\" value=\"");
    for (const OptionRow& option : options) {
        // Each input carries the stat call in its onclick, so picking an option both marks it and
        // reports number N of question Q; only the value attribute is escaped, and the label after
        // it is inserted as stored.
        page += start % u"window.location.href('http://stat" % N % u"_" % Q % u"')" % name % Q %
                u"\"  id=\"answer_select_" % option.QUESTION_ID % type % attributeText(option.QUESTION_CODE) %
                u"\" />" % option.QUESTION_CODE % u"、" % option.QUESTION_VALUE % u"</br></br>";
    }
}

// ---- answer blocks

void appendAnswerBlockStart(QString& page, QStringView background, const QString& Q) {
    page +=
        u"<DIV style=\"DISPLAY: none" % background % u"\" id=answer_result_" % Q % u" class=Answer value=\"";
}

void appendAnswerBlock(QString& page, QStringView background, const QString& Q, const QString& R,
                       const QString& explanation) {
    appendAnswerBlockStart(page, background, Q);
    // R is escaped inside the value attribute but shown unescaped after "正确答案：".
    page += attributeText(R) % u"\">正确答案：" % R;
    if (!hasNoExplanation(explanation))
        page += u"<p>答案解析：" % explanationOrNone(explanation) % u"</p>";
    page += u"</DIV></TD></TR>";
}

void appendLetterAnswerBlock(QString& page, const QString& Q, const QString& A, const QString& explanation,
                             QStringView end) {
    appendAnswerBlockStart(page, kAnswerPale, Q);
    page += attributeText(A);
    page += u"\">正确答案：";
    page += A;
    page += u"<p>答案解析：";
    page += explanationOrNone(explanation);
    page += u"</p></DIV>";
    page += end;
}

void appendModelAnswerBlock(QString& page, const QString& Q, const QString& modelAnswer) {
    appendAnswerBlockStart(page, kAnswerPale, Q);
    page += u"\">答案解析：";
    page += modelAnswer;
    page += u"</DIV></TD></TR>";
}

// ---- question text

void appendResultMarker(QString& page, const QString& Q) {
    page += u"<div  style=\"DISPLAY: none\" value=\"error\" id=\"result_" % Q % u"\"></div></span>";
}

void appendNumberedText(QString& page, const QString& N, const QString& text, const QString& Q) {
    page += u"<p>" % N % u"、&nbsp&nbsp" % text % u"</p>";
    appendResultMarker(page, Q);
}

// ---- a question with options

void appendChoiceQuestionBody(QString& page, PageRows& rows, ActionBar& bar, const ChoiceForm& form,
                              const StemRow& question, const QString& N) {
    // The question's LEVEL_ID serves as Q throughout: span id, input names, answer block id and
    // the option lookup bind.
    const QString& Q = question.LEVEL_ID;
    page += form.spanStart;
    page += Q;
    page += u">";
    appendNumberedText(page, N, question.LEVEL_VALUE, Q);
    const std::vector<OptionRow> options = rows.options(form.optionsSql, Q);
    appendOptionLines(page, options, form.input, form.gap, N, Q);
    // The bar comes before the answer block, so the hidden block follows the buttons in the page.
    bar.append(page, Q);
    // With no options and explainWithoutOptions set, the stored explanation replaces the answer
    // block; otherwise a block appears only when some option is marked right, so options without a
    // right one produce no block.
    if (options.empty() && form.explainWithoutOptions) {
        appendAnswerBlockStart(page, kAnswerBlue, Q);
        // The quote first closes the block's value attribute, leaving it empty.
        page += u"\" <p>译文解析：";
        page += question.EXPLAIN_VALUE;
        page += u"</p></DIV>";
    } else if (const RightAnswer R = rightAnswerOf(options); R.any) {
        appendAnswerBlock(page, kAnswerBlue, Q, R.letters, question.EXPLAIN_VALUE);
    }
}

void appendChoiceQuestion(QString& page, PageRows& rows, ActionBar& bar, const ChoiceForm& form,
                          const StemRow& question, const QString& N) {
    page += u"<div class=\"wk\"  style=\"font-size:16px\" id = point_";
    page += N;
    appendChoiceQuestionBody(page, rows, bar, form, question, N);
    page += u"</div>";
}

// ---- drop-downs of letters

QString answerOptionList(const QStringList& lstAnswerInfo, qint64 count) {
    // Clamps count to the last entry: with 4 entries a count of 7 yields entry 3 and a count of 2
    // yields entry 2; an empty list or a negative count yields empty text.
    if (lstAnswerInfo.isEmpty() || count < 0)
        return {};
    return lstAnswerInfo.at(int(qMin<qint64>(count, lstAnswerInfo.size() - 1)));
}

namespace {

void appendSelectRest(QString& page, const QString& Q, const QString& letters) {
    // Q finishes the id opened by the caller; the preselected "daan" option shows the letters
    // after "答案 ".
    page += Q % u"\"> <option value=\"daan\" selected>答案 " % letters % u"</select>";
}

} // namespace

void appendReportingSelect(QString& page, const QString& N, const QString& Q, const QString& letters) {
    // The onchange handler runs before the stat call, in the same attribute value.
    page += u"<select name=\"cars\" onchange=B_radio_select(this);";
    appendStatCall(page, N, Q);
    page += u" id=\"problem_";
    appendSelectRest(page, Q, letters);
}

void appendSilentSelect(QString& page, QStringView start, const QString& Q, const QString& letters) {
    page += start;
    appendSelectRest(page, Q, letters);
}

// ---- section heading

const QString kSectionTitleSql = QStringLiteral(
    "select SUBJECT_TYPE_TITLE from ICOM_SUBJECT_TYPE_CONFIG b, ICOM_SUBJECT_TYPE_TABLE c  where "
    "b.CONFIG_ID=? and  b.SUBJECT_TYPE_ID = c.SUBJECT_TYPE_ID ");
const QString kLaterSectionTitleSql = QStringLiteral(
    "select SUBJECT_TYPE_TITLE from ICOM_SUBJECT_TYPE_CONFIG b,ICOM_SUBJECT_TYPE_TABLE c  where "
    "b.CONFIG_ID=? and  b.SUBJECT_TYPE_ID = c.SUBJECT_TYPE_ID ");

std::optional<QString> sectionTitle(PageRows& rows, const QString& sql, const QString& configId) {
    // The configuration id is bound through idValue, and only the first matching row is read.
    Query query = rows.db().query(sql, {idValue(configId)});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toText();
}

void appendSectionHeading(QString& page, PageRows& rows, const QString& sql, const QString& configId) {
    const std::optional<QString> title = sectionTitle(rows, sql, configId);
    // With no title row nothing is appended, not even the empty heading markup.
    if (!title)
        return;
    page += u"<div style=\"font-size:18px\"><p><b>";
    page += *title;
    page += u"</b></p></div>";
}

// ---- action bar

void appendPublicFourButton(QString& page, const QString& Q, const QString& collectCaption,
                            const QString& noteCaption, ActionBarCopy copy) {
    // The ReviewList copy has one blank more after class="button" than the QuestionBank copy.
    const QStringView button = copy == ActionBarCopy::ReviewList
                                   ? QStringView(u"<input onfocus=\"this.blur()\" class=\"button\"   ")
                                   : QStringView(u"<input onfocus=\"this.blur()\" class=\"button\"  ");
    // One concatenation: the bar is the largest piece of a page, built 1,000 times for a chapter.
    page += u"<div style=\" width:100%; margin:0px auto; text-align:right;\">" % button %
            u"id=\"display_answer_" % Q %
            u"\" name=\"\" type=\"button\" value=\"显示答案\" onclick='showAnswer(this,\"answer_result_" % Q %
            u"\")'; />" % button % u"name=\"\" id =\"scbt_" % Q %
            u"\" onclick=\"window.location.href('http://ctfk" % Q % u"')\" type=\"button\" value=\"" %
            collectCaption % u"\" />" % button % u"name=\"\" id =\"errorProblem_" % Q %
            u"\" onclick=\"window.location.href('http://ctsc" % Q %
            u"')\"  type=\"button\" value=\"错题反馈\" />" % button % u"name=\"\" id =\"notes_" % Q %
            u"\" onclick=\"window.location.href('http://note" % Q % u"')\"  type=\"button\" value=\"" %
            noteCaption % u"\" /> </div>";
}

// Wraps the appending form for callers that need the bar as its own string.
QString PublicFourButton(const QString& Q, const QString& collectCaption, const QString& noteCaption,
                         ActionBarCopy copy) {
    QString bar;
    appendPublicFourButton(bar, Q, collectCaption, noteCaption, copy);
    return bar;
}

// Reads LEVEL_ID and FUNCTION_TYPE for both list kinds in one query, filtered by kind m_K.
void ActionBar::load() {
    // One read per page instead of two counts per question; the page is built
    // from one state of the lists either way.
    Query rows = m_db.query(
        QStringLiteral(
            "select LEVEL_ID, FUNCTION_TYPE from tbl_collect where FUNCTION_TYPE in (1,2) and LEVEL_TYPE=?"),
        {m_K});
    while (rows.next()) {
        if (rows.value(0).isNull())
            continue; // count(LEVEL_ID) leaves such rows out
        (rows.value(1).toInt() == 1 ? m_collected : m_noted).insert(rows.value(0).toText());
    }
    m_loaded = true;
}

void ActionBar::append(QString& page, const QString& Q) {
    // The sets are filled on the first bar only, so every bar on the page uses the same snapshot
    // of the lists.
    if (!m_loaded)
        load();
    static const QString collect = QStringLiteral("收藏本题");
    static const QString uncollect = QStringLiteral("取消收藏");
    static const QString addNote = QStringLiteral("添加笔记");
    static const QString viewNote = QStringLiteral("查看笔记");
    // A question in both sets shows both "取消收藏" and "查看笔记"; one in neither shows the add captions.
    appendPublicFourButton(page, Q, m_collected.contains(Q) ? uncollect : collect,
                           m_noted.contains(Q) ? viewNote : addNote, m_copy);
}

} // namespace orlendo
