/*
 * Checks questionPreview, which renders one question picked by kind and id for the notes or
 * feedback window, through a table of data rows. The fixture bank has one chapter for each of the
 * kinds 1, 2, 3, 4, 6, 8 and 9 and none for kind 5. preview_data adds most rows once per window
 * with the same expected markup, so the two windows must agree on them; only the past-exam
 * lettered row gets a different expectation per window. preview then calls the renderer for each
 * row and compares the whole string.
 */
#include "render/QuestionPreview.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Question 1 of chapter 101 stores option B (id 11) before A (id 10), while the expectation has A
// then B, so the preview does not keep the stored order. The three cases of chapter 103 differ
// only in type: none, 1 and 5.
const char* const kChapters = R"(
  {"id": 101, "title": "单选", "kind": 1, "questions": [
    {"id": 1, "code": 1, "text": "单选题", "options": [
      {"id": 11, "code": "B", "text": "乙", "right": true}, {"id": 10, "code": "A", "text": "甲"} ]} ]},
  {"id": 102, "title": "多选", "kind": 2, "questions": [
    {"id": 1, "code": 1, "text": "多选题", "options": [ {"id": 20, "code": "A", "text": "甲"} ]} ]},
  {"id": 103, "title": "案例", "kind": 3, "questions": [
    {"id": 1, "code": 1, "text": "病例一", "children": [
      {"id": 2, "code": 1, "text": "子题一", "options": [ {"id": 30, "code": "A", "text": "甲"} ]} ]},
    {"id": 3, "code": 2, "type": 1, "text": "病例二", "children": [
      {"id": 4, "code": 2, "text": "子题二", "options": [ {"id": 31, "code": "A", "text": "甲"} ]} ]},
    {"id": 5, "code": 3, "type": 5, "text": "病例三", "children": [
      {"id": 6, "code": 3, "text": "子题三", "options": [ {"id": 32, "code": "A", "text": "甲"} ]} ]} ]},
  {"id": 104, "title": "真题", "kind": 4, "questions": [
    {"id": 1, "code": 1, "type": 1, "text": "真题单选", "options": [ {"id": 40, "code": "A", "text": "甲"} ]},
    {"id": 2, "code": 2, "type": 3, "text": "真题案例", "children": [
      {"id": 3, "code": 2, "type": 3, "text": "案例子题", "options": [ {"id": 41, "code": "A", "text": "甲"} ]} ]},
    {"id": 4, "code": 3, "type": 7, "text": "多选案例", "children": [
      {"id": 5, "code": 3, "type": 7, "text": "多选子题", "options": [ {"id": 42, "code": "A", "text": "甲"} ]} ]},
    {"id": 6, "code": 4, "type": 8, "text": "配伍组", "answerCount": 2, "children": [
      {"id": 7, "code": 4, "type": 8, "text": "配伍子题", "answer": "A"} ]},
    {"id": 8, "code": 5, "type": 6, "text": "主观组", "children": [
      {"id": 9, "code": 5, "type": 6, "text": "简述题"} ]} ]},
  {"id": 106, "title": "简答", "kind": 6, "questions": [ {"id": 1, "code": 1, "text": "简答题"} ]},
  {"id": 108, "title": "配伍", "kind": 8, "questions": [
    {"id": 1, "code": 1, "text": "A甲 B乙 C丙", "answerCount": 3, "children": [
      {"id": 2, "code": 1, "text": "配伍题", "answer": "C"} ]} ]},
  {"id": 109, "title": "英语", "kind": 9, "questions": [
    {"id": 1, "code": 1, "text": "Passage", "children": [
      {"id": 2, "code": 1, "text": "Question", "children": [
        {"id": 3, "code": 1, "text": "Item", "answer": "A", "answerCount": 2} ]} ]} ]}
)";

// Stem of a previewed question: number, text and hidden result marker in one span, without the
// point_ box the pages use.
QString stem(const QString& id, const QString& code, const QString& text) {
    return QStringLiteral("<span id=problem_") + id + QStringLiteral("><p>") + code +
           QStringLiteral("、&nbsp&nbsp") + text +
           QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + id +
           QStringLiteral("\"></div></span>");
}

// Preview options: form A has two blanks before name, form B one; no click handler.
QString previewOption(Input input, const QString& gap, const QString& id, const QString& o, const QString& c,
                      const QString& v) {
    return QStringLiteral("<input  style=\"cursor:hand;\"") + gap + QStringLiteral("name=\"answer_") + id +
           QStringLiteral("\"  id=\"answer_select_") + o +
           (input == Input::Radio ? QStringLiteral("\" type=\"radio\" value=\"")
                                  : QStringLiteral("\" type=\"checkbox\" value=\"")) +
           c + QStringLiteral("\" />") + c + QStringLiteral("、") + v + QStringLiteral("</br></br>");
}
// Form A: top-level choice questions of kinds 1, 2 and 4.
const QString kFormA = QStringLiteral("  ");
// Form B: sub-questions of a case.
const QString kFormB = QStringLiteral(" ");

// Lettered question: group text, an empty point_ div, a drop-down with count letters and no
// onchange handler, then number, text and marker.
QString letterItem(const QString& group, const QString& id, const QString& code, const QString& text,
                   int count) {
    return QStringLiteral("<p><div style=\"font-size:18px\">") + group +
           QStringLiteral("</p></div><div id = point_") + code +
           QStringLiteral("></div><select name=\"cars\" id=\"problem_") + id +
           QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + letters(count) +
           QStringLiteral("</select><span>") + code + QStringLiteral("、&nbsp&nbsp") + text +
           QStringLiteral("</span>") + resultMarker(id);
}

} // namespace

// Needed so PreviewWindow can be a QTest column type and be read back through QFETCH.
Q_DECLARE_METATYPE(orlendo::PreviewWindow)

class TestQuestionPreview : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};

private Q_SLOTS:
    void preview_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<PreviewWindow>("window");
        QTest::addColumn<QString>("expected");
        // Every row in the loop is added for both windows with the same expectation.
        const auto both = {PreviewWindow::Notes, PreviewWindow::Feedback};
        for (PreviewWindow window : both) {
            const char* w = window == PreviewWindow::Notes ? "notes: " : "feedback: ";
            // Prefixes the window to each row name so names stay distinct between the two passes.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString::fromUtf8(w) + name));
            };
            // Options are expected A then B although B is stored first.
            row("single choice") << 1 << "1" << window
                                 << stem("1", "1", "单选题") +
                                        previewOption(Input::Radio, kFormA, "1", "10", "A", "甲") +
                                        previewOption(Input::Radio, kFormA, "1", "11", "B", "乙");
            row("multiple choice") << 2 << "1" << window
                                   << stem("1", "1", "多选题") +
                                          previewOption(Input::Checkbox, kFormA, "1", "20", "A", "甲");
            // A case with no type gives radio buttons and prints its case text before the stem.
            row("case of empty style: radio")
                << 3 << "2" << window
                << "<p>病例一</p>" + stem("2", "1", "子题一") +
                       previewOption(Input::Radio, kFormB, "2", "30", "A", "甲");
            row("case of style 1: checkbox")
                << 3 << "4" << window
                << "<p>病例二</p>" + stem("4", "2", "子题二") +
                       previewOption(Input::Checkbox, kFormB, "4", "31", "A", "甲");
            // Type 5 prints the case text and the stem but no inputs.
            row("case of style 5: no inputs")
                << 3 << "6" << window << "<p>病例三</p>" + stem("6", "3", "子题三");
            row("past exam single") << 4 << "1" << window
                                    << stem("1", "1", "真题单选") +
                                           previewOption(Input::Radio, kFormA, "1", "40", "A", "甲");
            row("past exam case, one answer")
                << 4 << "3" << window
                << "<p>真题案例</p>" + stem("3", "2", "案例子题") +
                       previewOption(Input::Radio, kFormB, "3", "41", "A", "甲");
            row("past exam case, several answers")
                << 4 << "5" << window
                << "<p>多选案例</p>" + stem("5", "3", "多选子题") +
                       previewOption(Input::Checkbox, kFormB, "5", "42", "A", "甲");
            // Unlike the choice cases, the free-text sub-question shows without its group text
            // 主观组.
            row("past exam free text: text alone") << 4 << "9" << window << stem("9", "5", "简述题");
            // Kind 6 adds a 40-column textarea after the stem.
            row("subjective") << 6 << "1" << window
                              << stem("1", "1", "简答题") + "<textarea rows=\"3\" cols=\"40\"></textarea>";
            // Three letters from answerCount 3 of the group; the group text A甲 B乙 C丙 opens the
            // item.
            row("matching") << 8 << "2" << window << letterItem("A甲 B乙 C丙", "2", "1", "配伍题", 3);
            // Item 3 sits two levels deep and shows alone, without the passage or question text.
            row("English item: text alone") << 9 << "3" << window << stem("3", "1", "Item");
            // An id absent from the chapter and a kind with no chapter both give an empty string.
            row("unknown id") << 1 << "99" << window << QString();
            row("kind without a table") << 5 << "1" << window << QString();
        }
        // The one case where windows differ: notes show the group and a two-letter drop-down from
        // answerCount 2, feedback shows only the stem.
        QTest::newRow("notes: past exam letter row")
            << 4 << "7" << PreviewWindow::Notes << letterItem("配伍组", "7", "4", "配伍子题", 2);
        QTest::newRow("feedback: past exam letter row, text alone")
            << 4 << "7" << PreviewWindow::Feedback << stem("7", "4", "配伍子题");
    }

    void preview() {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(PreviewWindow, window);
        QFETCH(QString, expected);
        // A fresh answer-option list is built for each row.
        QCOMPARE(questionPreview(m_bank.db(), makeAnswerOptionLists(), kind, id, window), expected);
    }
};

QTEST_GUILESS_MAIN(TestQuestionPreview)
#include "test_question_preview.moc"
