/*
 * Tests the kind 6 renderers against hand-built HTML: Subjective for the bank page, and
 * SubjectivePublic for a list's page and for its count. boxStart, answerPart and bankQuestion
 * rebuild the expected markup piece by piece, alongside bar, numbered and resultMarker from the
 * test support. Each test adds its own list rows, and cleanup clears the lists after each one, so
 * no test sees another's rows.
 */
#include "render/SubjectiveRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// The three explanations are empty, text and a short word, so the tests see how a blank model
// answer is shown on each page.
const char* const kChapters = R"(
  {"id": 106, "title": "简答", "kind": 6, "questions": [
    {"id": 1, "code": 1, "config": 16, "text": "简述A", "explain": ""},
    {"id": 2, "code": 2, "config": 16, "text": "简述B", "explain": "要点B"},
    {"id": 3, "code": 3, "config": 16, "text": "简述C", "explain": "略"} ]}
)";

// Opens a question box, with n as the shown number and q as the question id. For example
// boxStart("2", "3") opens the review page's second box, which holds question 3. QCOMPARE compares
// whole strings, so the spacing and unquoted values must match the renderer's output exactly.
QString boxStart(const QString& n, const QString& q) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + n +
           QStringLiteral("><span id=problem_") + q + QStringLiteral(">");
}

// Text area, action bar, model answer and the end of the box.
QString answerPart(const QString& q, Bar copy, const QString& modelAnswer,
                   const QString& collect = QStringLiteral("收藏本题")) {
    // collect is the label of the collect link, which defaults to the bank page's label. The
    // answer div is hidden and carries modelAnswer after its label, exactly as it is passed in.
    return QStringLiteral("<textarea rows=\"3\" cols=\"40\"></textarea>") + bar(q, copy, collect) +
           QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + q +
           QStringLiteral(" class=Answer value=\"\">答案解析：") + modelAnswer +
           QStringLiteral("</DIV></TD></TR></div>");
}

// On the bank page the number and text sit in their own div, with resultMarker before the answer
// part. The review page uses numbered instead.
QString bankQuestion(const QString& n, const QString& q, const QString& text, const QString& modelAnswer) {
    return boxStart(n, q) + QStringLiteral("<p><div style=\"font-size:18px\">") + n +
           QStringLiteral("、&nbsp&nbsp") + text + QStringLiteral("</div></p>") + resultMarker(q) +
           answerPart(q, Bar::Bank, modelAnswer);
}

} // namespace

class TestSubjectiveRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    // Runs after each test, so rows added by one test do not reach the next.
    void cleanup() { clearLists(db()); }

    void questionBankPageShowsNoneForABlankModelAnswer() {
        RenderInputs in(db());
        // A heading, then the three questions in code order. Question 1's empty explanation
        // appears as "无", while the other two appear as stored.
        const QString expected =
            QStringLiteral("<p><b>简答题</b></p>") + bankQuestion("1", "1", "简述A", "无") +
            bankQuestion("2", "2", "简述B", "要点B") + bankQuestion("3", "3", "简述C", "略");
        QCOMPARE(Subjective(in.ctx, 6, QStringLiteral("106")), expected);
        // Asking for kind 1 on a kind 6 chapter gives an empty string.
        QCOMPARE(Subjective(in.ctx, 1, QStringLiteral("106")), QString());
    }

    void reviewPageShowsTheModelAnswerAsStored() {
        // The rows are added as 3 then 1, yet question 1 is shown as number 1 and question 3 as
        // number 2, so the order follows the chapter, not the list. Question 2 is left out because
        // it is not listed.
        addListRow(db(), 3, 6, 106, 1);
        addListRow(db(), 1, 6, 106, 1);
        RenderInputs in(db(), QStringLiteral("1"));
        const QString collected = QStringLiteral("取消收藏");
        // Unlike the bank page, the blank explanation of question 1 stays empty here, and both
        // boxes carry the label for collected questions.
        const QString expected = boxStart("1", "1") + numbered("1", "简述A", "1") +
                                 answerPart("1", Bar::List, QString(), collected) + boxStart("2", "3") +
                                 numbered("2", "简述C", "3") + answerPart("3", Bar::List, "略", collected);
        QCOMPARE(SubjectivePublic(in.ctx, 6, QStringLiteral("106"), false).body, expected);
        // The counter ends at 2 after the two shown questions.
        QCOMPARE(in.nOrderNum, 2);
    }

    void countOnlyCountsListedRows() {
        addListRow(db(), 2, 6, 106, 2);
        RenderInputs in(db(), QStringLiteral("2"), 3);
        // With true as the last argument, only count is checked: the one row listed in list 2
        // counts 1, a kind that does not match counts 0, and the counter keeps its start value 3.
        QCOMPARE(SubjectivePublic(in.ctx, 6, QStringLiteral("106"), true).count, 1);
        QCOMPARE(SubjectivePublic(in.ctx, 4, QStringLiteral("106"), true).count, 0);
        QCOMPARE(in.nOrderNum, 3);
    }
};

QTEST_GUILESS_MAIN(TestSubjectiveRenderer)
#include "test_subjective_renderer.moc"
