/*
 * Builds expected HTML for practice and exam pages of choice and matching questions by string
 * concatenation, with no bank involved. rightLetters turns the options marked right into the
 * answer string, and both the choice-page helpers use it for the hidden answer block. The practice
 * helpers append actionBar. The matching helpers share matchingLetters for the drop-down and
 * matchingGroupHead for the group box. singleChoiceChapter repeats practiceChoiceQuestion to make
 * a chapter of any length.
 */
#pragma once

// Page fragments shaped like the renderers' output, built from the markup pieces of the choice,
// matching and exam pages, so that page scripts and the view can be exercised without a bank.

#include <QList>
#include <QString>

namespace orlendo::test {

struct OptionMarkup {
    int id;         // QUESTION_ID
    QString letter; // QUESTION_CODE
    QString text;   // QUESTION_VALUE
    // Marks this option as part of the correct answer; rightLetters reads it.
    bool right = false;
};

// Formats ids and numbers in decimal before they are spliced into ids and scripts.
inline QString num(qint64 value) {
    return QString::number(value);
}

// Joins the letters of the right options in list order. Right options A and C give "AC"; no right
// option gives an empty string.
inline QString rightLetters(const QList<OptionMarkup>& options) {
    QString letters;
    for (const OptionMarkup& option : options)
        if (option.right)
            letters += option.letter;
    return letters;
}

// The action bar of the question-bank renderers (two blanks after class="button").
inline QString actionBar(int q, const QString& collectCaption = QStringLiteral("收藏本题"),
                         const QString& noteCaption = QStringLiteral("添加笔记")) {
    // The same opening, ending in two blanks, starts each of the four buttons, so the next
    // attribute follows after those blanks.
    const QString button = QStringLiteral("<input onfocus=\"this.blur()\" class=\"button\"  ");
    // Builds four buttons: show answer, collect, error feedback and notes, each with an id ending
    // in q. The collect and note captions are parameters so callers can expect other captions,
    // such as a listed question's.
    return QStringLiteral("<div style=\" width:100%; margin:0px auto; text-align:right;\">") + button +
           QStringLiteral("id=\"display_answer_") + num(q) +
           QStringLiteral(
               "\" name=\"\" type=\"button\" value=\"显示答案\" onclick='showAnswer(this,\"answer_result_") +
           num(q) + QStringLiteral("\")'; />") + button + QStringLiteral("name=\"\" id =\"scbt_") + num(q) +
           QStringLiteral("\" onclick=\"window.location.href('http://ctfk") + num(q) +
           QStringLiteral("')\" type=\"button\" value=\"") + collectCaption + QStringLiteral("\" />") +
           button + QStringLiteral("name=\"\" id =\"errorProblem_") + num(q) +
           QStringLiteral("\" onclick=\"window.location.href('http://ctsc") + num(q) +
           QStringLiteral("')\"  type=\"button\" value=\"错题反馈\" />") + button +
           QStringLiteral("name=\"\" id =\"notes_") + num(q) +
           QStringLiteral("\" onclick=\"window.location.href('http://note") + num(q) +
           QStringLiteral("')\"  type=\"button\" value=\"") + noteCaption + QStringLiteral("\" /> </div>");
}

// A single (radio) or multiple (checkbox) choice question of a practice page, number n, id q.
inline QString practiceChoiceQuestion(int n, int q, const QString& text, const QList<OptionMarkup>& options,
                                      bool several, const QString& explanation = QStringLiteral("无")) {
    // The point_ anchor and the visible number use position n, while the problem_ and result_ ids
    // use question id q.
    QString html = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + num(n) +
                   QStringLiteral("><span  style=\"font-size:16px\"  id=problem_") + num(q) +
                   QStringLiteral("><p>") + num(n) + QStringLiteral("、&nbsp&nbsp") + text +
                   QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + num(q) +
                   QStringLiteral("\"></div></span>");
    // The options share the name answer_q, which groups the radios or checkboxes, and each gets
    // its own option id. The script link carries both n and q.
    for (const OptionMarkup& option : options) {
        html +=
            (several ? QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectCheckboxAnswer(this);")
                     : QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectAnswer(this);")) +
            QStringLiteral("window.location.href('http://stat") + num(n) + QStringLiteral("_") + num(q) +
            QStringLiteral("') name=\"answer_") + num(q) + QStringLiteral("\"  id=\"answer_select_") +
            num(option.id) +
            (several ? QStringLiteral("\" type=\"checkbox\" value=\"")
                     : QStringLiteral("\" type=\"radio\" value=\"")) +
            option.letter + QStringLiteral("\" />") + option.letter + QStringLiteral("、") + option.text +
            QStringLiteral("</br></br>");
    }
    const QString right = rightLetters(options);
    html += actionBar(q);
    // The answer block is left out when no option is marked right. The question then ends with the
    // action bar and "</div>".
    if (!right.isEmpty())
        html += QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_") +
                num(q) + QStringLiteral(" class=Answer value=\"") + right + QStringLiteral("\">正确答案：") +
                right + QStringLiteral("<p>答案解析：") + explanation +
                QStringLiteral("</p></DIV></TD></TR>");
    return html + QStringLiteral("</div>");
}

// The option list of a matching group with count letters (unclosed option elements).
inline QString matchingLetters(int count) {
    QString list;
    // Letters run upward from 'A' by offset, so 3 gives A, B, C. A count of zero or less gives an
    // empty list. Each option is left unclosed and followed by one blank.
    for (int i = 0; i < count; ++i) {
        const QString letter(QChar(u'A' + i));
        list += QStringLiteral("<option value=\"") + letter + QStringLiteral("\">") + letter +
                QStringLiteral(" ");
    }
    return list;
}

inline QString matchingGroupHead(const QString& groupText) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" <p><div style=\"font-size:18px\">") +
           groupText + QStringLiteral("</p></div>");
}

// One sub-question of a matching group on a practice page; the group box is closed by the caller.
inline QString practiceMatchingSubQuestion(int n, int q, const QString& text, int letterCount,
                                           const QString& answer) {
    // The drop-down script link carries n and q. The answer block follows the action bar directly,
    // with no explanation paragraph.
    return QStringLiteral("<div id = point_") + num(n) +
           QStringLiteral("></div><select name=\"cars\" "
                          "onchange=B_radio_select(this);window.location.href('http://stat") +
           num(n) + QStringLiteral("_") + num(q) + QStringLiteral("') id=\"problem_") + num(q) +
           QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + matchingLetters(letterCount) +
           QStringLiteral("</select><span>") + num(n) + QStringLiteral("、&nbsp&nbsp") + text +
           QStringLiteral("</span><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + num(q) +
           QStringLiteral("\"></div></span>") + actionBar(q) +
           QStringLiteral("<DIV style=\"DISPLAY: none\" id=answer_result_") + num(q) +
           QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer +
           QStringLiteral("</DIV></TD></TR>");
}

// An exam page of a choice question before hand-in, page p, nothing answered yet.
inline QString examChoicePage(int p, const QString& text, const QList<OptionMarkup>& options, bool several) {
    // Every option of the page shares this one script link, which depends only on page p.
    const QString link = QStringLiteral("window.location.href('http://scbt_") + num(p) + QStringLiteral("')");
    // The heading numbers the question by page. The extra useranswer_ holder does not appear on
    // practice pages.
    QString html = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_") + num(p) +
                   QStringLiteral("><p>第") + num(p) + QStringLiteral("题&nbsp&nbsp") + text +
                   QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"none\" id=\"result_") + num(p) +
                   QStringLiteral("\"></div><div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_") +
                   num(p) + QStringLiteral("\"></div></span>");
    for (const OptionMarkup& option : options) {
        html +=
            (several ? QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);")
                     : QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);")) +
            link + QStringLiteral("\" name=\"answer_") + num(p) + QStringLiteral("\"  id=\"answer_select_") +
            num(option.id) +
            (several ? QStringLiteral("\" type=\"checkbox\" value=\"")
                     : QStringLiteral("\" type=\"radio\" value=\"")) +
            option.letter + QStringLiteral("\" />") + option.letter + QStringLiteral("、") + option.text +
            QStringLiteral("</br></br>");
    }
    const QString right = rightLetters(options);
    // Unlike the practice page, this block is always emitted; with no right option its value is
    // empty. The explanation is fixed, and a horizontal rule ends the page.
    return html + QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") +
           num(p) + QStringLiteral(" class=Answer value=\"") + right + QStringLiteral("\">正确答案：") +
           right + QStringLiteral("&nbsp&nbsp无</DIV></TD></TR><HR></div>");
}

// An exam page of a matching sub-question before hand-in, page p, position k in its group.
inline QString examMatchingPage(int p, int k, const QString& groupText, const QString& text, int letterCount,
                                const QString& answer) {
    // The point_ anchor and visible number use group position k, while the select, result_,
    // useranswer_ and answer_result_ ids use page p. There is no action bar.
    return matchingGroupHead(groupText) + QStringLiteral("<div id = point_") + num(k) +
           QStringLiteral("></div><select name=\"cars\" "
                          "onchange=B_radio_select(this);window.location.href('http://scbt_") +
           num(p) + QStringLiteral("') id=\"problem_") + num(p) +
           QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + matchingLetters(letterCount) +
           QStringLiteral("</select><span>") + num(k) + QStringLiteral("、&nbsp&nbsp") + text +
           QStringLiteral("</span><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + num(p) +
           QStringLiteral("\"></div><div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_") + num(p) +
           QStringLiteral("\"></div></span><DIV style=\"DISPLAY: none\" id=answer_result_") + num(p) +
           QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer +
           QStringLiteral("</DIV></TD></TR></div>");
}

// A chapter of count single-choice questions with four options each and text of realistic length;
// question ids start at firstId, option ids at 10 * firstId. The right answer is always "C".
inline QString singleChoiceChapter(int count, int firstId = 1000) {
    // Static, so the stem and options are built once and reused by every call.
    static const QString stem = QStringLiteral(
        "患者，男，58岁，因高血压长期服用硝苯地平缓释片，近日出现踝部水肿。关于该药不良反应的说法，正确的是");
    static const QString options[4] = {
        QStringLiteral("水肿与水钠潴留有关，应立即加用利尿剂并停药"),
        QStringLiteral("水肿多见于用药初期，继续用药后可自行消退，无需处理"),
        QStringLiteral("水肿与毛细血管前动脉扩张有关，可联合ACEI类药物减轻"),
        QStringLiteral("水肿提示心功能不全，应改用β受体阻断剂治疗"),
    };
    QString html = QStringLiteral("<div style=\"font-size:18px\"><p><b>第一章 药物治疗管理</b></p></div>");
    for (int i = 0; i < count; ++i) {
        // With the default firstId the questions get ids 1000, 1001 and so on, and are numbered 1,
        // 2 and so on.
        const int q = firstId + i;
        QList<OptionMarkup> list;
        for (int k = 0; k < 4; ++k)
            list.append({10 * q + k, QString(QChar(u'A' + k)), options[k], k == 2});
        html += practiceChoiceQuestion(
            i + 1, q, stem, list, false,
            QStringLiteral("二氢吡啶类钙通道阻滞剂扩张小动脉，毛细血管静水压升高所致。"));
    }
    return html;
}

} // namespace orlendo::test
