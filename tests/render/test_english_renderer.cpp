/*
 * Checks the English reading renderers against one chapter of two passages, each with a question
 * whose items carry a letter answer and a letter count. English_new builds the question-bank page.
 * English_newForNotExamQuestionBank and English_new_search build review pages from list rows, or
 * only count them when their last argument is true. The local item helper composes the expected
 * markup of one item. It gives the item box built with reportingSelect and resultMarker, then the
 * action bar, then the light-blue answer block.
 */
#include "render/EnglishRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Two passages; item 3 has ANSWER " C " and a blank explanation, item 7 the
// explanation "略" (shown as it stands on English pages).
const char* const kChapters = R"(
  {"id": 109, "title": "阅读理解", "kind": 9, "questions": [
    {"id": 1, "code": 1, "config": 15, "text": "Passage one", "children": [
      {"id": 2, "code": 1, "config": 15, "text": "Question one", "children": [
        {"id": 3, "code": 1, "config": 15, "text": "Item one", "answer": " C ", "answerCount": 4, "explain": ""},
        {"id": 4, "code": 2, "config": 15, "text": "Item two", "answer": "A", "answerCount": 2,
         "explain": "Because."} ]} ]},
    {"id": 5, "code": 3, "config": 15, "text": "Passage two", "children": [
      {"id": 6, "code": 2, "config": 15, "text": "Question two", "children": [
        {"id": 7, "code": 3, "config": 15, "text": "Item three", "answer": "B", "answerCount": 3,
         "explain": "略"} ]} ]} ]}
)";

QString passage(const QString& text) {
    return QStringLiteral("<div style=\"font-size:18px\"><p>") + text + QStringLiteral("</p></div>");
}

// A question of a passage, numbered nm, with m as its id in problem_.
QString question(const QString& nm, const QString& m, const QString& text) {
    return QStringLiteral("<span   style=\"font-size:16px\" id=problem_") + m + QStringLiteral(">") +
           numbered(nm, text, m);
}

// Bank and list boxes differ in the opening div, which gains nowrap on review pages, and in the
// bar style.
enum class Box { Bank, List };

// The item box, then the action bar and the answer block below it.
QString item(Box box, const QString& n, const QString& q, const QString& text, int letterCount,
             const QString& answer, const QString& explanation,
             const QString& collect = QStringLiteral("收藏本题")) {
    return (box == Box::Bank
                ? QStringLiteral("<div  class=\"wk\"  style=\"font-size:16px\" id = point_")
                : QStringLiteral("<div nowrap class=\"wk\"  style=\"font-size:16px\" id = point_")) +
           n + QStringLiteral("> ") + reportingSelect(n, q, letterCount) +
           QStringLiteral("<span   style=\"font-size:16px\" id=problem_") + q + QStringLiteral(">") + n +
           QStringLiteral("、&nbsp&nbsp") + text + resultMarker(q) + QStringLiteral("</div>") +
           bar(q, box == Box::Bank ? Bar::Bank : Bar::List, collect) +
           QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + q +
           QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer +
           QStringLiteral("<p>答案解析：") + explanation + QStringLiteral("</p></DIV>");
}

} // namespace

class TestEnglishRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    void cleanup() { clearLists(db()); }

    // Item numbers run 1 to 3 across both passages, while the questions are numbered 1 and 2 on
    // their own. Item 3's answer " C " shows trimmed as C and its blank explanation as 无; item 7
    // keeps 略.
    void questionBankPageShowsPassagesQuestionsAndItems() {
        RenderInputs in(db());
        const QString expected =
            QStringLiteral("<div style=\"font-size:18px\"><p><b>阅读理解</b></p></div>") +
            passage("Passage one") + question("1", "2", "Question one") +
            item(Box::Bank, "1", "3", "Item one", 4, "C", "无") +
            item(Box::Bank, "2", "4", "Item two", 2, "A", "Because.") + passage("Passage two") +
            question("2", "6", "Question two") + item(Box::Bank, "3", "7", "Item three", 3, "B", "略");
        QCOMPARE(English_new(in.ctx, 9, QStringLiteral("109")), expected);
        // Asking for the same chapter with 8 instead of its kind 9 gives an empty page.
        QCOMPARE(English_new(in.ctx, 8, QStringLiteral("109")), QString());
    }

    void listedItemsRepeatTheirPassageAndQuestion() {
        // Added as 7, 3 and shown in bank order 3, 7, each item under its own passage and
        // question. Questions and items are both numbered 1 and 2, and the running number ends at
        // 2.
        addListRow(db(), 7, 9, 109, 1);
        addListRow(db(), 3, 9, 109, 1);
        RenderInputs in(db(), QStringLiteral("1"));
        const QString collected = QStringLiteral("取消收藏");
        const QString expected = passage("Passage one") + question("1", "2", "Question one") +
                                 item(Box::List, "1", "3", "Item one", 4, "C", "无", collected) + "</div>" +
                                 passage("Passage two") + question("2", "6", "Question two") +
                                 item(Box::List, "2", "7", "Item three", 3, "B", "略", collected) + "</div>";
        QCOMPARE(English_newForNotExamQuestionBank(in.ctx, 9, QStringLiteral("109"), false).body, expected);
        QCOMPARE(in.nOrderNum, 2);
    }

    void searchRowsAreShownAsPassages() {
        // A hit on an item shows that item's text as a passage with nothing under it.
        addListRow(db(), 5, 9, 109, 4);
        // Rows 5 (passage two) and 4 (item two) show in id order 4, 5. The passage hit brings its
        // question, numbered 1, and the running number ends at 1. Its item keeps the number 3 of
        // its code, with the default caption and no closing div.
        addListRow(db(), 4, 9, 109, 4);
        RenderInputs in(db(), QStringLiteral("4"));
        const QString expected = passage("Item two") + passage("Passage two") +
                                 question("1", "6", "Question two") +
                                 item(Box::List, "3", "7", "Item three", 3, "B", "略");
        QCOMPARE(English_new_search(in.ctx, 9, QStringLiteral("109"), false).body, expected);
        QCOMPARE(in.nOrderNum, 1);
    }

    void countOnlyCountsListedRows() {
        addListRow(db(), 3, 9, 109, 2);
        addListRow(db(), 4, 9, 109, 2);
        RenderInputs in(db(), QStringLiteral("2"), 9);
        // Items 3 and 4 in list 2 count 2 for kind 9 and 0 for kind 8, and the running number of 9
        // is left alone.
        QCOMPARE(English_newForNotExamQuestionBank(in.ctx, 9, QStringLiteral("109"), true).count, 2);
        QCOMPARE(English_newForNotExamQuestionBank(in.ctx, 8, QStringLiteral("109"), true).count, 0);
        // The search variant takes any kind.
        QCOMPARE(English_new_search(in.ctx, 1, QStringLiteral("109"), true).count, 2);
        QCOMPARE(in.nOrderNum, 9);
    }
};

QTEST_GUILESS_MAIN(TestEnglishRenderer)
#include "test_english_renderer.moc"
