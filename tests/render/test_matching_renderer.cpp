/*
 * Tests the matching-group renderers and the letter list against a temporary bank built from
 * kChapters. Each test builds its expected HTML from the fragment helpers below plus the shared
 * support helpers, and compares it exactly with the renderer output. List rows added by one test
 * would change what later tests render or count, so cleanup clears them after every test function.
 */
#include "render/MatchingRenderer.h"
#include "render/PagePieces.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Group 1 offers four letters to sub-questions 2 and 3 (ANSWER "D " with a
// trailing blank, explanation "略"); group 4 offers none.
const char* const kChapters = R"(
  {"id": 108, "title": "配伍", "kind": 8, "questions": [
    {"id": 1, "code": 1, "config": 14, "text": "A.甲 B.乙 C.丙 D.丁", "answerCount": 4, "children": [
      {"id": 2, "code": 1, "text": "子一", "answer": "B", "explain": "解析二"},
      {"id": 3, "code": 2, "text": "子二", "answer": "D ", "explain": "略"} ]},
    {"id": 4, "code": 3, "config": 14, "text": "空组", "answerCount": 0, "children": [
      {"id": 5, "code": 3, "text": "子三", "answer": "A", "explain": ""} ]} ]}
)";

// Every group box opens with this head. In the expected strings it is closed by the bare "</div>"
// after the group's last sub-question.
QString groupHead(const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" <p><div style=\"font-size:18px\">") +
           text + QStringLiteral("</p></div>");
}

// The tail depends on the explanation as the expected strings show. Sub-question 2 gets its
// explanation paragraph. The empty explanation of sub-question 5 shows "无". The "略" of
// sub-question 3 gets no paragraph. The answer is inserted as stored, so "D " keeps its blank.
QString plainBlock(const QString& q, const QString& answer, const QString& tail) {
    return QStringLiteral("<DIV style=\"DISPLAY: none\" id=answer_result_") + q +
           QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer +
           tail;
}

// A sub-question line; `select` is its drop-down.
QString line(const QString& n, const QString& q, const QString& text, const QString& select) {
    return QStringLiteral("<div id = point_") + n + QStringLiteral("></div>") + select +
           QStringLiteral("<span>") + n + QStringLiteral("、&nbsp&nbsp") + text + QStringLiteral("</span>") +
           resultMarker(q);
}

// Unlike reportingSelect, this drop-down carries no onchange script. The review page expects this
// form.
QString silentSelect(const QString& q, int letterCount) {
    return QStringLiteral("<select name=\"cars\"  id=\"problem_") + q +
           QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + letters(letterCount) +
           QStringLiteral("</select>");
}

} // namespace

class TestMatchingRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    // Every test shares the one bank built from kChapters.
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    // Qt runs cleanup after each test function, so each test starts with no list rows.
    void cleanup() { clearLists(db()); }

    void questionBankPageShowsEachGroupWithItsLetters() {
        RenderInputs in(db());
        const QString expected =
            QStringLiteral("<div style=\"font-size:18px\"><p><b>配伍选择题</b></p></div>") +
            groupHead("A.甲 B.乙 C.丙 D.丁") + line("1", "2", "子一", reportingSelect("1", "2", 4)) +
            bar("2", Bar::Bank) + plainBlock("2", "B", "<p>答案解析：解析二</p></DIV></TD></TR>") +
            line("2", "3", "子二", reportingSelect("2", "3", 4)) + bar("3", Bar::Bank) +
            plainBlock("3", "D ", "</DIV></TD></TR>") + "</div>" + groupHead("空组") +
            line("3", "5", "子三", reportingSelect("3", "5", 0)) + bar("5", Bar::Bank) +
            plainBlock("5", "A", "<p>答案解析：无</p></DIV></TD></TR>") + "</div>";
        // With kind 8 the whole chapter renders: the heading, then both groups. Group 4 has
        // answerCount 0, so its drop-down has no letters.
        QCOMPARE(B_Radio(in.ctx, 8, QStringLiteral("108")), expected);
        // Kind 9 matches no chapter content here and yields an empty string.
        QCOMPARE(B_Radio(in.ctx, 9, QStringLiteral("108")), QString());
    }

    void reviewPageShowsTheWholeGroupOfAListedSubQuestion() {
        // Only sub-question 3 is listed. The page still shows all of group 1, and only
        // sub-question 3 gets the "取消收藏" caption.
        addListRow(db(), 3, 8, 108, 1);
        RenderInputs in(db(), QStringLiteral("1"));
        const ListRender page = B_RadioForNotExamQuestionBank(in.ctx, 8, QStringLiteral("108"), false);
        const QString expected =
            groupHead("A.甲 B.乙 C.丙 D.丁") + line("1", "2", "子一", silentSelect("2", 4)) +
            bar("2", Bar::List) + plainBlock("2", "B", "<p>答案解析：解析二</p></DIV></TD></TR>") +
            line("2", "3", "子二", silentSelect("3", 4)) + bar("3", Bar::List, QStringLiteral("取消收藏")) +
            plainBlock("3", "D ", "</DIV></TD></TR>") + "</div>";
        QCOMPARE(page.body, expected);
        // The sub-questions are numbered 1 and 2, which leaves the running order number at 2.
        QCOMPARE(in.nOrderNum, 2);
    }

    // Sub-questions 2 and 3 belong to one group and count once. Adding sub-question 5 from group 4
    // raises the count to 2. Kind 1 finds nothing. Counting renders no body and leaves the order
    // number at its starting 4.
    void countOnlyCountsGroups() {
        addListRow(db(), 2, 8, 108, 2);
        addListRow(db(), 3, 8, 108, 2);
        RenderInputs in(db(), QStringLiteral("2"), 4);
        const ListRender count = B_RadioForNotExamQuestionBank(in.ctx, 8, QStringLiteral("108"), true);
        QCOMPARE(count.count, 1);
        QVERIFY(count.body.isEmpty());
        QCOMPARE(in.nOrderNum, 4);
        addListRow(db(), 5, 8, 108, 2);
        QCOMPARE(B_RadioForNotExamQuestionBank(in.ctx, 8, QStringLiteral("108"), true).count, 2);
        QCOMPARE(B_RadioForNotExamQuestionBank(in.ctx, 1, QStringLiteral("108"), true).count, 0);
    }

    void lettersOfACount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0: none") << 0 << QString();
        QTest::newRow("4: A to D") << 4 << letters(4);
        QTest::newRow("10: A to J") << 10 << letters(10);
        // The letter list stops at ten, so 12 gives the same as 10.
        QTest::newRow("above 10: every letter there is") << 12 << letters(10);
        QTest::newRow("negative: none") << -1 << QString();
    }

    void lettersOfACount() {
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(answerOptionList(makeAnswerOptionLists(), count), expected);
    }
};

QTEST_GUILESS_MAIN(TestMatchingRenderer)
#include "test_matching_renderer.moc"
