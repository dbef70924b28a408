/*
 * Checks, character for character, the HTML that SingleProblem builds for one exam page, against
 * strings put together from the helpers below. SamplePaper writes a fixed paper into one temporary
 * bank shared by every test. Each test then stores a previous answer through ScratchPaper, renders
 * the page before and after hand-in, and compares. The helpers rebuild the fragments that repeat
 * from page to page, so any change in spacing, attribute order or hidden markers breaks these
 * comparisons. Each test builds its own SamplePaper, and its constructor clears the rows an
 * earlier test left in the shared bank.
 */
#include "exam/ExamPage.h"
#include "exam/ExamPaper.h"
#include "storage/BaseData.h"
#include "storage/Database.h"
#include "support/ScratchPaper.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using test::ScratchPaper;

namespace {

// Pages: 1 single (right B), 2 multiple (right AC), 3 subjective, 4-5 case single (material 4),
// 6-7 case multiple (material 6), 8-9 matching (material 8, set of 5 letters, right "B").
struct SamplePaper {
    // paper(bank.db()) relies on bank being set first; members are initialised in declaration
    // order, and bank is declared before paper.
    SamplePaper() : bank(sharedBank()), paper(bank.db()) {
        // The bank outlives each test, so the previous test's paper and answers would otherwise
        // still be there when this paper is written.
        paper.clear();
        // Each entry gives a question kind and a count. Pages are numbered in the order they are
        // written, giving the layout in the comment above: kind 1 is page 1, 2 is page 2, 6 is
        // page 3, then 3, 7 and 8 with two pages each.
        paper.write({{1, 1, QStringLiteral("20"), {}, 2, QStringLiteral("B")},
                     {2, 1, QStringLiteral("20"), {}, 2, QStringLiteral("AC")},
                     {6, 1},
                     {3, 2, QStringLiteral("20"), {}, 2, QStringLiteral("C")},
                     {7, 2, QStringLiteral("20"), {}, 2, QStringLiteral("BD")},
                     {8, 2}});
        // Gives page 3 an explanation of two blanks, so subjective() can check that a
        // whitespace-only explanation is still shown as 无.
        bank.db().exec(QStringLiteral("update ICOM_Person_Machine set EXPLAIN_VALUE='  ' where LSID=3"));
        // A set of five letters under id 5008. matching() expects the option list at index 5 and
        // checks that it reaches "E".
        paper.addMatchingSet(5008, QStringLiteral("A.阿司匹林 B.布洛芬"), 5);
    }
    // pageSelection takes a zero-based index, so page N is requested as N - 1 with a width of one
    // page.
    ExamPageBody page(int lsid, bool handedIn) {
        return SingleProblem(bank.db(), pageSelection(lsid - 1, 1), handedIn, makeAnswerOptionLists());
    }
    // A function-local static is built on first use and kept until the process ends, so the bank
    // is set up only once for all six tests.
    static test::TempBank& sharedBank() {
        static test::TempBank shared;
        return shared;
    }
    test::TempBank& bank;
    ScratchPaper paper;
};

// One option line: the head and middle of its state, then the common tail.
QString option(const QString& head, const QString& middle, int page, int questionId, const char* type,
               QChar letter) {
    // Builds one option line. For example, option(kSingle + link(1), kName, 1, 10010, "radio",
    // 'A') ends in name="answer_1"  id="answer_select_10010" type="radio" value="A" />A、选项A. In
    // these tests the ids follow 10000 + page × 10 + option index, so page 5, option C is 10052.
    return head + middle + QString::number(page) + QStringLiteral("\"  id=\"answer_select_") +
           QString::number(questionId) + QStringLiteral("\" type=\"") + QLatin1String(type) +
           QStringLiteral("\" value=\"") + letter + QStringLiteral("\" />") + letter +
           QStringLiteral("、选项") + letter + QStringLiteral("</br></br>");
}

// The click report an option sends for page N. scbtPage in the scoring tests parses the same scbt_
// scheme.
QString link(int page) {
    return QStringLiteral("window.location.href('http://scbt_%1')").arg(page);
}

// Both hidden divs start with value "none". They close the problem span that questionStart or the
// case heading opens.
const QString kMarkers =
    QStringLiteral("<div  style=\"DISPLAY: none\" value=\"none\" id=\"result_%1\"></div><div  "
                   "style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_%1\"></div></span>");

// The opening of a plain question: the wrapper div, the problem_N span, the heading 第N题 followed
// by the stem, then the hidden markers.
QString questionStart(int page, const QString& text) {
    return QStringLiteral(
               "<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_%1><p>第%1题&nbsp&nbsp")
               .arg(page) +
           text + QStringLiteral("</p>") + kMarkers.arg(page);
}

// Plain questions put one blank between input and checked. Case sub-questions (caseSubQuestions)
// put two, so these constants fit plain questions only.
const QString kSingle = QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);");
const QString kSingleChecked =
    QStringLiteral("<input checked=\"true\"  style=\"cursor:hand;\" onclick=\"selectAnswer(this);");
// One blank before name=. Checked multiple-choice boxes use two, and case sub-question options use
// three.
const QString kName = QStringLiteral("\" name=\"answer_");

} // namespace

class TestExamPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void singleChoice();
    void multipleChoice();
    void subjective();
    void caseSubQuestions();
    void matching();
    void missingRowAndUnknownKind();
};

// Before hand-in every option reports the page; the previous answer (any case) is checked. After
// hand-in the checked option loses its report and its semicolon, the others their report, and the
// right answer shows without the explanation.
void TestExamPage::singleChoice() {
    SamplePaper paper;
    // The previous answer is lower case. Option B must still come out checked.
    paper.paper.answer(1, 2, QStringLiteral("b"));
    const QString options = option(kSingle + link(1), kName, 1, 10010, "radio", 'A') +
                            option(kSingleChecked + link(1), kName, 1, 10011, "radio", 'B') +
                            option(kSingle + link(1), kName, 1, 10012, "radio", 'C') +
                            option(kSingle + link(1), kName, 1, 10013, "radio", 'D');
    const ExamPageBody before = paper.page(1, false);
    QVERIFY(before.found);
    QCOMPARE(before.lsid, 1);
    QCOMPARE(before.levelType, 1);
    // Before hand-in the answer div is hidden, and the explanation follows the right answer after
    // &nbsp&nbsp.
    QCOMPARE(
        before.body,
        questionStart(1, QStringLiteral("题干1")) + options +
            QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_1 "
                           "class=Answer value=\"B\">正确答案：B&nbsp&nbsp解析1</DIV></TD></TR><HR></div>"));

    // After hand-in, A and the checked B lose the click report, and B also loses the semicolon
    // after selectAnswer(this). C and D fall back to kSingle.
    const QString afterOptions =
        option(QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);"), kName, 1,
               10010, "radio", 'A') +
        option(QStringLiteral("<input checked=\"true\"  style=\"cursor:hand;\" onclick=\"selectAnswer(this)"),
               kName, 1, 10011, "radio", 'B') +
        option(kSingle, kName, 1, 10012, "radio", 'C') + option(kSingle, kName, 1, 10013, "radio", 'D');
    // After hand-in the DISPLAY: none style is dropped and only the right answer is shown.
    QCOMPARE(paper.page(1, true).body,
             questionStart(1, QStringLiteral("题干1")) + afterOptions +
                 QStringLiteral("<DIV style=\"background-color:#eff9ff\" id=answer_result_1 class=Answer "
                                "value=\"B\">正确答案：B</DIV></TD></TR><HR></div>"));
}

// Checked boxes keep the two blanks before name= and report the page before and after hand-in.
void TestExamPage::multipleChoice() {
    SamplePaper paper;
    // Only A and C are ticked, so only those two lines take the checked head and the wider blank
    // before name=.
    paper.paper.answer(2, 2, QStringLiteral("AC"));
    const QString checked = QStringLiteral("<input checked=\"true\"  style=\"cursor:hand;\" "
                                           "onclick=\"selectCheckboxAnswer(this);") +
                            link(2);
    const QString unchecked =
        QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);") + link(2);
    const QString options = option(checked, QStringLiteral("\"  name=\"answer_"), 2, 10020, "checkbox", 'A') +
                            option(unchecked, kName, 2, 10021, "checkbox", 'B') +
                            option(checked, QStringLiteral("\"  name=\"answer_"), 2, 10022, "checkbox", 'C') +
                            option(unchecked, kName, 2, 10023, "checkbox", 'D');
    QCOMPARE(paper.page(2, false).body,
             questionStart(2, QStringLiteral("题干2")) + options +
                 QStringLiteral(
                     "<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_2 class=Answer "
                     "value=\"AC\">正确答案：AC&nbsp&nbsp解析2</DIV></TD></TR><HR></div>"));
    // The same option lines are used as before hand-in: multiple-choice options keep their click
    // report once handed in, unlike single choice.
    QCOMPARE(paper.page(2, true).body,
             questionStart(2, QStringLiteral("题干2")) + options +
                 QStringLiteral("<DIV style=\"background-color:#eff9ff\" id=answer_result_2 class=Answer "
                                "value=\"AC\">正确答案：AC</DIV></TD></TR><HR></div>"));
}

// A blank explanation becomes "无"; the text area is never recorded.
void TestExamPage::subjective() {
    SamplePaper paper;
    // The text area is rendered empty, since no answer is stored for page 3.
    const QString start = questionStart(3, QStringLiteral("题干3")) +
                          QStringLiteral("<textarea rows=\"3\" cols=\"40\"></textarea>");
    QCOMPARE(paper.page(3, false).body,
             start +
                 QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_3 "
                                "class=Answer value=\"无\">正确答案：无</DIV></TD></TR><HR></div>"));
    QCOMPARE(paper.page(3, true).body,
             start + QStringLiteral("<DIV style=\"background-color:#eff9ff\" id=answer_result_3 class=Answer "
                                    "value=\"无\">正确答案：无</DIV></TD></TR><HR></div>"));
}

// The material heading carries the material's number; options have three blanks before name=.
void TestExamPage::caseSubQuestions() {
    SamplePaper paper;
    paper.paper.answer(5, 1, QStringLiteral("C"));
    // "bd" in lower case must still tick B and D on page 6.
    paper.paper.answer(6, 2, QStringLiteral("bd"));
    const QString three = QStringLiteral("\"   name=\"answer_");
    // start(4, 5, 2) gives the heading of material 4 (第4题, stem 题干4), then span problem_5 holding
    // sub-question 2 (题干4.2). Page 5 is the second sub-question of the material whose first
    // sub-question is page 4.
    auto start = [](int material, int page, int k) {
        return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" "
                              "><p></p><p>第%1题&nbsp;&nbsp;&nbsp;&nbsp;题干%1</p>"
                              "<span id=problem_%2><p>%3、&nbsp&nbsp题干%1.%3</p>")
                   .arg(material)
                   .arg(page)
                   .arg(k) +
               kMarkers.arg(page);
    };
    const QString single =
        QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectAnswer(this);") + link(5);
    // Two blanks between input and checked here, one more than in kSingleChecked.
    const QString singleChecked =
        QStringLiteral("<input  checked=\"true\"  style=\"cursor:hand;\" onclick=\"selectAnswer(this);") +
        link(5);
    const QString caseSingle =
        option(single, three, 5, 10050, "radio", 'A') + option(single, three, 5, 10051, "radio", 'B') +
        option(singleChecked, three, 5, 10052, "radio", 'C') + option(single, three, 5, 10053, "radio", 'D');
    QCOMPARE(paper.page(5, false).body,
             start(4, 5, 2) + caseSingle +
                 QStringLiteral(
                     "<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_5 class=Answer "
                     "value=\"C\">正确答案：C&nbsp&nbsp解析4.2</DIV></TD></TR><HR></div>"));
    // Case sub-question options do not change on hand-in; only the answer div loses its hidden
    // style and the explanation.
    QCOMPARE(paper.page(5, true).body,
             start(4, 5, 2) + caseSingle +
                 QStringLiteral("<DIV style=\"background-color:#eff9ff\" id=answer_result_5 class=Answer "
                                "value=\"C\">正确答案：C</DIV></TD></TR><HR></div>"));

    const QString box =
        QStringLiteral("<input  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);") + link(6);
    const QString boxChecked = QStringLiteral("<input  checked=\"true\"  style=\"cursor:hand;\" "
                                              "onclick=\"selectCheckboxAnswer(this);") +
                               link(6);
    // Page 6 is the first sub-question of material 6, so the heading and the sub-question share
    // the page number.
    QCOMPARE(paper.page(6, false).body,
             start(6, 6, 1) + option(box, three, 6, 10060, "checkbox", 'A') +
                 option(boxChecked, three, 6, 10061, "checkbox", 'B') +
                 option(box, three, 6, 10062, "checkbox", 'C') +
                 option(boxChecked, three, 6, 10063, "checkbox", 'D') +
                 QStringLiteral(
                     "<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_6 class=Answer "
                     "value=\"BD\">正确答案：BD&nbsp&nbsp解析6.1</DIV></TD></TR><HR></div>"));
}

// The option set comes from the bank; the previous answer is not pre-selected.
void TestExamPage::matching() {
    SamplePaper paper;
    paper.paper.answer(9, 1, QStringLiteral("B"));
    // The select starts on the placeholder daan even though B was answered. Its result marker
    // starts as "error", where other kinds use "none".
    const QString start =
        QStringLiteral(
            "<div class=\"wk\"  style=\"font-size:16px\" <p><div style=\"font-size:18px\">A.阿司匹林 "
            "B.布洛芬</p></div><div id = point_2></div><select name=\"cars\" "
            "onchange=B_radio_select(this);window.location.href('http://scbt_9') id=\"problem_9\"> <option "
            "value=\"daan\" selected>答案 ") +
        makeAnswerOptionLists().at(5) +
        QStringLiteral(
            "</select><span>2、&nbsp&nbsp题干8.2</span><div  style=\"DISPLAY: none\" value=\"error\" "
            "id=\"result_9\"></div><div  style=\"DISPLAY: none\" value=\"none\" "
            "id=\"useranswer_9\"></div></span>");
    // Makes sure index 5 really is the five-letter list that addMatchingSet(…, 5) asks for, and
    // not a shorter one.
    QVERIFY(makeAnswerOptionLists().at(5).contains(QStringLiteral("value=\"E\"")));
    // Matching pages have no HR and show no explanation. Before hand-in the div is hidden.
    QCOMPARE(paper.page(9, false).body,
             start + QStringLiteral("<DIV style=\"DISPLAY: none\" id=answer_result_9 class=Answer "
                                    "value=\"B\">正确答案：B</DIV></TD></TR></div>"));
    // On hand-in the style attribute is removed and its two blanks are kept, so "<DIV  id" has two
    // spaces.
    QCOMPARE(paper.page(9, true).body,
             start +
                 QStringLiteral(
                     "<DIV  id=answer_result_9 class=Answer value=\"B\">正确答案：B</DIV></TD></TR></div>"));
}

void TestExamPage::missingRowAndUnknownKind() {
    SamplePaper paper;
    // Page 20 lies beyond the nine pages written, so no row is found.
    QVERIFY(!paper.page(20, false).found);
    // Kind 9 is none of the kinds the page knows: the row is found but renders to an empty body.
    paper.bank.db().exec(QStringLiteral("update ICOM_Person_Machine set LEVEL_TYPE=9 where LSID=1"));
    const ExamPageBody unknown = paper.page(1, false);
    QVERIFY(unknown.found);
    QVERIFY(unknown.body.isEmpty());
    // A material id shared with a question of another table still shows its own material.
    paper.bank.db().exec(
        QStringLiteral("update ICOM_Person_Machine set LEVEL_ID=5004 where LSID=2 and LEVEL_TYPE=2"));
    // After the update a multiple-choice row uses id 5004; page 5's heading must still show
    // material 4's stem.
    QVERIFY(paper.page(5, false).body.contains(QStringLiteral("<p>第4题&nbsp;&nbsp;&nbsp;&nbsp;题干4</p>")));
}

// The tests need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestExamPage)
#include "test_exampage.moc"
