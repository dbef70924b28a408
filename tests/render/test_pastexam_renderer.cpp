/*
 * Checks the two past-exam renderers of chapter 104 against markup assembled from the shared
 * expected pieces. TrueExerciseForExamQuestionBank builds the question-bank page from every row,
 * while TrueExerciseForNotExamQuestionBank builds a review-list page from the rows listed in
 * tbl_collect, or only counts them when its last argument is true. Each test adds its own list
 * rows, and cleanup deletes them after every slot so no listing leaks into the next test. The
 * renderers share the order counter nOrderNum with the caller through RenderInputs, and each test
 * checks where that counter ends.
 */
#include "render/PastExamRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Rows of every form, with configurations 41 and 42 alternating in the order
// of form (1: 41, 2 to 3: 42, 5: 41, 6 to 8: 42); form 5 is not shown.
const char* const kChapters = R"(
  {"id": 104, "title": "历年真题", "kind": 4, "questions": [
    {"id": 1, "code": 1, "config": 41, "type": 1, "text": "单选一", "explain": "解析一", "options": [
      {"id": 1, "code": "A", "text": "甲", "right": true}, {"id": 2, "code": "B", "text": "乙"} ]},
    {"id": 2, "code": 2, "config": 42, "type": 2, "text": "多选一", "explain": "略", "options": [
      {"id": 3, "code": "A", "text": "甲", "right": true}, {"id": 4, "code": "B", "text": "乙"},
      {"id": 5, "code": "C", "text": "丙", "right": true} ]},
    {"id": 3, "code": 3, "config": 42, "type": 3, "text": "案例（单选）", "children": [
      {"id": 4, "code": 3, "config": 42, "type": 3, "text": "案例子题", "explain": "", "options": [
        {"id": 6, "code": "A", "text": "甲"}, {"id": 7, "code": "B", "text": "乙", "right": true} ]} ]},
    {"id": 5, "code": 4, "config": 42, "type": 7, "text": "案例（多选）", "children": [
      {"id": 6, "code": 4, "config": 42, "type": 7, "text": "多选子题", "explain": "解析六", "options": [
        {"id": 8, "code": "A", "text": "甲", "right": true}, {"id": 9, "code": "B", "text": "乙", "right": true} ]} ]},
    {"id": 7, "code": 5, "config": 42, "type": 6, "text": "主观题组", "children": [
      {"id": 8, "code": 5, "config": 42, "type": 6, "text": "简述", "explain": "要点"} ]},
    {"id": 9, "code": 6, "config": 42, "type": 8, "text": "配伍组", "answerCount": 3, "children": [
      {"id": 10, "code": 6, "config": 42, "type": 8, "text": "配伍子题一", "answer": "B", "explain": ""},
      {"id": 11, "code": 7, "config": 42, "type": 8, "text": "配伍子题二", "answer": "C ", "explain": "解析十一"} ]},
    {"id": 12, "code": 8, "config": 41, "type": 5, "text": "不显示"} ]}
)";

// Opening of the answer block of a choice row, with its light blue background, cut off after
// id=answer_result_ so each expectation appends the question id and the rest; lettered rows use
// letterBlock with #eff9ff instead.
const QString kBlue =
    QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_");
// Two blanks before name= in option lines of the question-bank page; the review-list expectations
// use option's default of one blank.
const QString kTwo = QStringLiteral("  ");

// Bold 18px heading that the question-bank page writes when the configuration changes from the
// previous row; the case headings of forms 3 and 7 carry a leading blank inside <b> and are
// written out in full instead.
QString heading(const QString& title) {
    return QStringLiteral("<div style=\"font-size:18px\"><p><b>") + title + QStringLiteral("</b></p></div>");
}

// Question box: n is the number shown and used in point_n, q is the question id used by problem_
// and result_; spanStart is the only part that differs between the two pages.
QString box(const QString& n, const QString& q, const QString& spanStart, const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + n + spanStart + q +
           QStringLiteral(">") + numbered(n, text, q);
}
// Question-bank page: the text span carries font-size 18px.
QString bankBox(const QString& n, const QString& q, const QString& text) {
    return box(n, q, QStringLiteral("><span  style=\"font-size:18px\" id=problem_"), text);
}
// Review-list page: the text span has no style.
QString listBox(const QString& n, const QString& q, const QString& text) {
    return box(n, q, QStringLiteral("><span id=problem_"), text);
}

// Hidden answer block of a lettered row; the answer goes unchanged into both value and the shown
// text, so the trailing blank of row 11's "C " must appear twice.
QString letterBlock(const QString& q, const QString& answer, const QString& explanation) {
    return QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + q +
           QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer +
           QStringLiteral("<p>答案解析：") + explanation + QStringLiteral("</p></DIV></TD></TR>");
}

// Lettered sub-row of the question-bank page: a drop-down with three letters, matching answerCount
// 3 of group 9, then number, text, marker, bar and answer block, all inside one point_n div.
QString bankLetterRow(const QString& n, const QString& q, const QString& text, const QString& answer,
                      const QString& explanation) {
    return QStringLiteral("<div  class=\"wk\"  id = point_") + n + QStringLiteral(">") +
           reportingSelect(n, q, 3) + QStringLiteral("<span  style=\"font-size:16px\" >") + n +
           QStringLiteral("、&nbsp&nbsp") + text + QStringLiteral("</span>") + resultMarker(q) +
           bar(q, Bar::Bank) + letterBlock(q, answer, explanation) + QStringLiteral("</div>");
}

} // namespace

// m_bank builds the fixture bank once for the whole object, so every slot sees the same chapter
// and only tbl_collect changes between tests.
class TestPastExamRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    // Runs after each slot; the two list tests each depend on seeing only the rows they add
    // themselves.
    void cleanup() { clearLists(db()); }

    // Rows come out in order of form, not of code: row 12 (form 5, configuration 41) sits between
    // forms 3 and 6, so h41 and then h42 appear there although row 12 prints nothing. Numbers
    // shown are each row's code, e.g. the case sub-question is numbered 3 with id 4. An empty
    // explanation prints 无, and 略 prints no explanation paragraph at all.
    void questionBankPageSwitchesOnTheFormOfEachRow() {
        RenderInputs in(db());
        const QString h41 = heading("最佳选择题");
        const QString h42 = heading("综合分析选择题");
        const QString expected =
            h41 + bankBox("1", "1", "单选一") + option(Input::Radio, "1", "1", "1", "A", "甲", kTwo) +
            option(Input::Radio, "1", "1", "2", "B", "乙", kTwo) + bar("1", Bar::Bank) + kBlue +
            "1 class=Answer value=\"A\">正确答案：A<p>答案解析：解析一</p></DIV></TD></TR></div>" +
            // form 2
            h42 + bankBox("2", "2", "多选一") + option(Input::Checkbox, "2", "2", "3", "A", "甲", kTwo) +
            option(Input::Checkbox, "2", "2", "4", "B", "乙", kTwo) +
            option(Input::Checkbox, "2", "2", "5", "C", "丙", kTwo) + bar("2", Bar::Bank) + kBlue +
            "2 class=Answer value=\"AC\">正确答案：AC</DIV></TD></TR></div>" +
            // form 3: the case text, then its sub-question; the sub-question's own row adds nothing
            "<div style=\"font-size:18px\"><p><b> 案例（单选）</b></p></div>" +
            bankBox("3", "4", "案例子题") + option(Input::Radio, "3", "4", "6", "A", "甲", kTwo) +
            option(Input::Radio, "3", "4", "7", "B", "乙", kTwo) + bar("4", Bar::Bank) + kBlue +
            "4 class=Answer value=\"B\">正确答案：B<p>答案解析：无</p></DIV></TD></TR></div>" +
            // form 5 is skipped, but its configuration still gives a heading
            h41 +
            // form 6: the group's text, then its free-text sub-questions without box
            h42 + "<p>主观题组</p><span id=problem_8>" + numbered("5", "简述", "8") +
            "<textarea rows=\"3\" cols=\"20\"></textarea>" + bar("8", Bar::Bank) +
            "<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_8 class=Answer "
            "value=\"\">答案解析：要点</DIV></TD></TR>" +
            // form 7
            "<div style=\"font-size:18px\"><p><b> 案例（多选）</b></p></div>" +
            bankBox("4", "6", "多选子题") + option(Input::Checkbox, "4", "6", "8", "A", "甲", kTwo) +
            option(Input::Checkbox, "4", "6", "9", "B", "乙", kTwo) + bar("6", Bar::Bank) + kBlue +
            "6 class=Answer value=\"AB\">正确答案：AB<p>答案解析：解析六</p></DIV></TD></TR></div>" +
            // form 8
            "<p><div  style=\"font-size:16px\" >配伍组</div></p>" +
            bankLetterRow("6", "10", "配伍子题一", "B", "无") +
            bankLetterRow("7", "11", "配伍子题二", "C ", "解析十一");
        // Kind 4 is the past-exam kind of chapter 104.
        QCOMPARE(TrueExerciseForExamQuestionBank(in.ctx, 4, QStringLiteral("104")), expected);
        // The question-bank page numbers rows by their codes and leaves the counter at its start
        // of 0.
        QCOMPARE(in.nOrderNum, 0);
    }

    // Numbers 1 to 5 follow the rendered order: row 1 gets 1, case 3's sub-question 4 gets 2, 6
    // gets 3, 10 and 11 get 4 and 5. The collect button reads 取消收藏 only where that very id is
    // listed, so sub-question 4, shown through its listed case 3, keeps 收藏本题. A listed case closes
    // its box with an extra </div>.
    void reviewPageNumbersListedRowsAndShowsALetterGroupOnce() {
        // Inserted out of order, so the expected output also shows the renderer does not follow
        // insertion order.
        for (int id : {11, 8, 6, 10, 3, 1})
            addListRow(db(), id, 4, 104, 1);
        // Function type 1 selects the collection rows added above.
        RenderInputs in(db(), QStringLiteral("1"));
        const QString collected = QStringLiteral("取消收藏");
        const QString listedCase = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p>");
        const QString expected =
            listBox("1", "1", "单选一") + option(Input::Radio, "1", "1", "1", "A", "甲") +
            option(Input::Radio, "1", "1", "2", "B", "乙") + bar("1", Bar::List, collected) + kBlue +
            "1 class=Answer value=\"A\">正确答案：A<p>答案解析：解析一</p></DIV></TD></TR></div>" +
            // a listed case text with all its sub-questions in its box
            listedCase + "案例（单选）</p>" + listBox("2", "4", "案例子题") +
            option(Input::Radio, "2", "4", "6", "A", "甲") + option(Input::Radio, "2", "4", "7", "B", "乙") +
            bar("4", Bar::List) + kBlue +
            "4 class=Answer value=\"B\">正确答案：B<p>答案解析：无</p></DIV></TD></TR></div></div>" +
            // a listed sub-question under its case text
            listedCase + "案例（多选）</p>" + listBox("3", "6", "多选子题") +
            option(Input::Checkbox, "3", "6", "8", "A", "甲") +
            option(Input::Checkbox, "3", "6", "9", "B", "乙") + bar("6", Bar::List, collected) + kBlue +
            "6 class=Answer value=\"AB\">正确答案：AB<p>答案解析：解析六</p></DIV></TD></TR></div></div>" +
            // row 8 (free text) is not shown; the letter group's text stands once
            "<p>配伍组</p><div id = point_4></div>" + reportingSelect("4", "10", 3) +
            "<span>4、&nbsp&nbsp配伍子题一</span>" + resultMarker("10") + bar("10", Bar::List, collected) +
            letterBlock("10", "B", "无") + "<div id = point_5></div>" + reportingSelect("5", "11", 3) +
            "<span>5、&nbsp&nbsp配伍子题二</span>" + resultMarker("11") + bar("11", Bar::List, collected) +
            letterBlock("11", "C ", "解析十一");
        // false asks for the rendered body rather than a count alone.
        QCOMPARE(TrueExerciseForNotExamQuestionBank(in.ctx, 4, QStringLiteral("104"), false).body, expected);
        // The counter ends on 5, the last number given.
        QCOMPARE(in.nOrderNum, 5);
    }

    // Row 8 is free text, which the review page does not show, yet the count is still 4: counting
    // covers every listed row whatever its form.
    void countOnlyCountsEveryListedRow() {
        for (int id : {1, 8, 10, 11})
            addListRow(db(), id, 4, 104, 3);
        // The counter starts at 2 so the check below shows that counting neither renders nor
        // numbers.
        RenderInputs in(db(), QStringLiteral("3"), 2);
        const ListRender count = TrueExerciseForNotExamQuestionBank(in.ctx, 4, QStringLiteral("104"), true);
        QCOMPARE(count.count, 4);
        QVERIFY(count.body.isEmpty());
        QCOMPARE(in.nOrderNum, 2);
    }
};

QTEST_GUILESS_MAIN(TestPastExamRenderer)
#include "test_pastexam_renderer.moc"
