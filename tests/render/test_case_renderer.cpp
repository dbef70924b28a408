/*
 * Checks the case-analysis renderers against one chapter of four cases, each a case text with
 * sub-questions, held in a temporary bank per test object. CaseAnalyse builds the whole
 * question-bank page. CaseAnalyse_common and CaseAnalyse_read build review pages from rows added
 * with addListRow, whose last argument names the list; with their own last argument true they only
 * count those rows. Expected markup is put together from the local stem and head helpers plus the
 * shared option and bar helpers. RenderInputs carries the page context and the running number
 * nOrderNum, which body renders advance and counts leave alone.
 */
#include "render/CaseRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Case texts of answer style 0, 1, empty and 5; case 7 also has a
// sub-question without options.
const char* const kChapters = R"(
  {"id": 103, "title": "综合分析", "kind": 3, "questions": [
    {"id": 1, "code": 1, "config": 13, "type": 0, "text": "病例一", "children": [
      {"id": 2, "code": 1, "config": 13, "type": 0, "text": "子题一", "explain": "解析A", "options": [
        {"id": 1, "code": "A", "text": "甲", "right": true}, {"id": 2, "code": "B", "text": "乙"} ]} ]},
    {"id": 3, "code": 2, "config": 13, "type": 1, "text": "病例二", "children": [
      {"id": 4, "code": 2, "config": 13, "type": 1, "text": "子题二", "explain": "略", "options": [
        {"id": 3, "code": "A", "text": "甲", "right": true}, {"id": 4, "code": "B", "text": "乙", "right": true} ]} ]},
    {"id": 5, "code": 3, "config": 13, "text": "病例三", "children": [
      {"id": 6, "code": 3, "config": 13, "text": "子题三", "explain": "", "options": [
        {"id": 5, "code": "A", "text": "甲", "right": true} ]} ]},
    {"id": 7, "code": 4, "config": 13, "type": 5, "text": "病例四", "children": [
      {"id": 8, "code": 4, "config": 13, "type": 5, "text": "子题四", "explain": "解析D", "options": [
        {"id": 7, "code": "A", "text": "甲", "right": true} ]},
      {"id": 9, "code": 5, "config": 13, "type": 5, "text": "翻译题", "explain": "译文"} ]} ]}
)";

// Opening of the hidden answer block; every use appends the sub-question id straight after
// answer_result_.
const QString kBlue =
    QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_");

// A case text on the question-bank page, closed in place. listStem below leaves its div open, and
// the expected review markup closes it after the last sub-question of that case.
QString bankStem(const QString& text) {
    return QStringLiteral("<div style=\"font-size:18px\"><p>") + text + QStringLiteral("</p></div>");
}

// Opens sub-question number n: point_ carries the page number and problem_ the sub-question id q,
// as in bankHead("5", "9", ...) for the translation question.
QString bankHead(const QString& n, const QString& q, const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + n +
           QStringLiteral("><span   style=\"font-size:16px\" id=problem_") + q + QStringLiteral(">") +
           numbered(n, text, q);
}

QString listStem(const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p>") + text + QStringLiteral("</p>");
}

// Review pages drop the point_ wrapper and start straight at the problem_ span.
QString listHead(const QString& n, const QString& q, const QString& text) {
    return QStringLiteral("<span id=problem_") + q + QStringLiteral(">") + numbered(n, text, q);
}

// Sub-question 4 (checkboxes, "略") and 8 (no inputs) of a review page, numbered n.
QString listedSub4(const QString& n) {
    return listHead(n, "4", "子题二") + option(Input::Checkbox, n, "4", "3", "A", "甲") +
           option(Input::Checkbox, n, "4", "4", "B", "乙") + bar("4", Bar::List) + kBlue +
           "4 class=Answer value=\"AB\">正确答案：AB</DIV></TD></TR>";
}
QString listedSub8(const QString& n, const QString& collect = QStringLiteral("收藏本题")) {
    return listHead(n, "8", "子题四") + bar("8", Bar::List, collect) + kBlue +
           "8 class=Answer value=\"A\">正确答案：A<p>答案解析：解析D</p></DIV></TD></TR>";
}

} // namespace

// Every test reads the same bank, and cleanup empties the list tables after each test, so rows
// added by one test never reach the next.
class TestCaseRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    void cleanup() { clearLists(db()); }

    // Sub-questions are numbered 1 to 5 across the cases. Case 1 (style 0) gets radio inputs,
    // cases 2 and 3 (style 1 and no style) get checkboxes, and case 4 (style 5) gets none. An
    // explanation of 略 leaves out the explanation paragraph and an empty one shows 无. The
    // translation question has no options, so it gets an empty answer value and its own
    // translation paragraph.
    void questionBankPageFollowsTheAnswerStyleOfEachCase() {
        RenderInputs in(db());
        const QString two = QStringLiteral("  ");
        const QString expected =
            QStringLiteral("<div style=\"font-size:18px\"><p><b>综合分析选择题</b></p></div>") +
            bankStem("病例一") + bankHead("1", "2", "子题一") +
            option(Input::Radio, "1", "2", "1", "A", "甲", two) +
            option(Input::Radio, "1", "2", "2", "B", "乙", two) + bar("2", Bar::Bank) + kBlue +
            "2 class=Answer value=\"A\">正确答案：A<p>答案解析：解析A</p></DIV></TD></TR></div>" +
            bankStem("病例二") + bankHead("2", "4", "子题二") +
            option(Input::Checkbox, "2", "4", "3", "A", "甲", two) +
            option(Input::Checkbox, "2", "4", "4", "B", "乙", two) + bar("4", Bar::Bank) + kBlue +
            "4 class=Answer value=\"AB\">正确答案：AB</DIV></TD></TR></div>" + bankStem("病例三") +
            bankHead("3", "6", "子题三") + option(Input::Checkbox, "3", "6", "5", "A", "甲", two) +
            bar("6", Bar::Bank) + kBlue +
            "6 class=Answer value=\"A\">正确答案：A<p>答案解析：无</p></DIV></TD></TR></div>" +
            bankStem("病例四") + bankHead("4", "8", "子题四") + bar("8", Bar::Bank) + kBlue +
            "8 class=Answer value=\"A\">正确答案：A<p>答案解析：解析D</p></DIV></TD></TR></div>" +
            bankHead("5", "9", "翻译题") + bar("9", Bar::Bank) + kBlue +
            "9 class=Answer value=\"\" <p>译文解析：译文</p></DIV></div>";
        QCOMPARE(CaseAnalyse(in.ctx, 3, QStringLiteral("103")), expected);
        // The chapter is of kind 3; asking for it with 1 gives an empty page, not a bare heading.
        QCOMPARE(CaseAnalyse(in.ctx, 1, QStringLiteral("103")), QString());
    }

    void listedSubQuestionsStandEachUnderACopyOfTheirCase() {
        // Rows are added as 9, 2, 8 but render in bank order 2, 8, 9. Sub-questions 8 and 9 share
        // case 4, yet each gets its own copy of the case text. The translation question on a
        // review page has no answer block.
        addListRow(db(), 9, 3, 103, 1);
        addListRow(db(), 2, 3, 103, 1);
        addListRow(db(), 8, 3, 103, 1);
        RenderInputs in(db(), QStringLiteral("1"));
        const QString collected = QStringLiteral("取消收藏");
        const QString expected =
            listStem("病例一") + listHead("1", "2", "子题一") +
            option(Input::Radio, "1", "2", "1", "A", "甲") + option(Input::Radio, "1", "2", "2", "B", "乙") +
            bar("2", Bar::List, collected) + kBlue +
            "2 class=Answer value=\"A\">正确答案：A<p>答案解析：解析A</p></DIV></TD></TR></div>" +
            listStem("病例四") + listedSub8("2", collected) + "</div>" + listStem("病例四") +
            listHead("3", "9", "翻译题") + bar("9", Bar::List, collected) + "</div>";
        QCOMPARE(CaseAnalyse_common(in.ctx, 3, QStringLiteral("103"), false).body, expected);
        // Each rendered sub-question takes the next running number, ending at 3.
        QCOMPARE(in.nOrderNum, 3);
    }

    void searchHitsShowTheirCaseWithAllSubQuestions() {
        // A search hit names a case (7 and 3 are case ids), and the page shows the whole case.
        // Case 2 comes with its one sub-question, then case 4 with both of its sub-questions under
        // a single copy of its text.
        addListRow(db(), 7, 3, 103, 4);
        addListRow(db(), 3, 3, 103, 4);
        RenderInputs in(db(), QStringLiteral("4"));
        const QString expected = listStem("病例二") + listedSub4("1") + "</div>" + listStem("病例四") +
                                 listedSub8("2") + listHead("3", "9", "翻译题") + bar("9", Bar::List) +
                                 "</div>";
        QCOMPARE(CaseAnalyse_read(in.ctx, 3, QStringLiteral("103"), false).body, expected);
        QCOMPARE(in.nOrderNum, 3);
    }

    void countOnlyCountsListedRows() {
        // Counting list 3 finds rows 2 and 8. List 4 holds only case 7, which counts once though
        // it has two sub-questions. Neither count touches the running number of 5.
        addListRow(db(), 2, 3, 103, 3);
        addListRow(db(), 8, 3, 103, 3);
        addListRow(db(), 7, 3, 103, 4);
        RenderInputs wrong(db(), QStringLiteral("3"), 5);
        QCOMPARE(CaseAnalyse_common(wrong.ctx, 3, QStringLiteral("103"), true).count, 2);
        QCOMPARE(wrong.nOrderNum, 5);
        RenderInputs search(db(), QStringLiteral("4"), 5);
        const ListRender count = CaseAnalyse_read(search.ctx, 3, QStringLiteral("103"), true);
        QCOMPARE(count.count, 1);
        QVERIFY(count.body.isEmpty());
        QCOMPARE(search.nOrderNum, 5);
    }
};

// A core application only, since rendering needs no widgets.
QTEST_GUILESS_MAIN(TestCaseRenderer)
#include "test_case_renderer.moc"
