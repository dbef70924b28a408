/*
 * Checks the single- and multiple-choice renderers against a temporary bank of four chapters.
 * Single_Multi_Problem builds a chapter's question-bank page, and Single_Multi_Problem_Common
 * builds a review page from the rows of one list, or only counts them. The tests pin the markup
 * for each form of explanation, the letter order of options, the heading given by the questions'
 * configuration and the escaping of option letters. They also pin numbering through nOrderNum,
 * captions taken from lists, and that a page's read transaction ends with the page even when a
 * query throws.
 */
#include "render/ChoiceRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Chapter 101: single choice with the explanation forms "略", one containing
// "null", a blank one, a question without a right option and a plain
// explanation; options stored out of letter order. Chapter 102: multiple
// choice, right "AC". Chapter 103: a configuration without a title.
const char* const kChapters = R"(
  {"id": 101, "title": "单选", "kind": 1, "questions": [
    {"id": 1, "code": 1, "config": 11, "text": "阿司匹林属于？", "explain": "略", "options": [
      {"id": 11, "code": "B", "text": "解热镇痛药", "right": true}, {"id": 10, "code": "A", "text": "抗生素"} ]},
    {"id": 2, "code": 2, "config": 11, "text": "<b>维生素C</b>缺乏导致？", "explain": "见教材null页", "options": [
      {"id": 20, "code": "A", "text": "坏血病", "right": true}, {"id": 21, "code": "B", "text": "夜盲症"} ]},
    {"id": 3, "code": 3, "config": 11, "text": "青霉素的主要不良反应？", "explain": "  ", "options": [
      {"id": 30, "code": "A", "text": "过敏反应", "right": true} ]},
    {"id": 4, "code": 4, "config": 11, "text": "无正确选项", "explain": "有解析", "options": [
      {"id": 40, "code": "A", "text": "甲"}, {"id": 41, "code": "B", "text": "乙"} ]},
    {"id": 5, "code": 5, "config": 11, "text": "水杨酸类？", "explain": "解热镇痛。", "options": [
      {"id": 50, "code": "A", "text": "是", "right": true} ]} ]},
  {"id": 102, "title": "多选", "kind": 2, "questions": [
    {"id": 1, "code": 1, "config": 12, "text": "β-内酰胺类？", "explain": "", "options": [
      {"id": 101, "code": "A", "text": "青霉素", "right": true}, {"id": 102, "code": "B", "text": "红霉素"},
      {"id": 103, "code": "C", "text": "头孢氨苄", "right": true}, {"id": 104, "code": "D", "text": "庆大霉素"} ]} ]},
  {"id": 103, "title": "无标题", "kind": 1, "questions": [
    {"id": 6, "code": 1, "config": 99, "text": "题", "options": [ {"id": 60, "code": "A", "text": "甲"} ]} ]},
  {"id": 104, "title": "字母", "kind": 1, "questions": [
    {"id": 7, "code": 1, "config": 11, "text": "题", "options": [
      {"id": 70, "code": "A\" x=\"<b>&", "text": "甲", "right": true} ]} ]}
)";

// The answer block opening shared by every expected question; the question id follows it.
const QString kBlue =
    QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_");

// Whitespace inside the tags is part of the expected text. The bank head has two spaces before
// both style and id, while the review head below keeps point_ but drops the span's style.
QString bankHead(const QString& n, const QString& q, const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + n +
           QStringLiteral("><span  style=\"font-size:16px\"  id=problem_") + q + QStringLiteral(">") +
           numbered(n, text, q);
}

QString listHead(const QString& n, const QString& q, const QString& text) {
    return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + n +
           QStringLiteral("><span id=problem_") + q + QStringLiteral(">") + numbered(n, text, q);
}

// Question 1 ("略"), 3 (blank explanation) and 5 of chapter 101 as numbers n1, n3, n5 of a page.
QString question1(const QString& n, Bar copy, const QString& head, const QString& collect = "收藏本题") {
    return head + option(Input::Radio, n, "1", "10", "A", "抗生素") +
           option(Input::Radio, n, "1", "11", "B", "解热镇痛药") + bar("1", copy, collect) + kBlue +
           "1 class=Answer value=\"B\">正确答案：B</DIV></TD></TR></div>";
}
QString question3(const QString& n, Bar copy, const QString& head, const QString& collect = "收藏本题") {
    // A blank explanation of two spaces shows as 无.
    return head + option(Input::Radio, n, "3", "30", "A", "过敏反应") + bar("3", copy, collect) + kBlue +
           "3 class=Answer value=\"A\">正确答案：A<p>答案解析：无</p></DIV></TD></TR></div>";
}
QString question5(const QString& n, Bar copy, const QString& head, const QString& collect = "收藏本题") {
    return head + option(Input::Radio, n, "5", "50", "A", "是") + bar("5", copy, collect) + kBlue +
           "5 class=Answer value=\"A\">正确答案：A<p>答案解析：解热镇痛。</p></DIV></TD></TR></div>";
}

} // namespace

class TestChoiceRenderer : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    void cleanup() { clearLists(db()); }

    void questionBankPage_data() {
        QTest::addColumn<int>("K");
        QTest::addColumn<QString>("T");
        QTest::addColumn<QString>("expected");

        const QString heading1 =
            QStringLiteral("<div style=\"font-size:18px\"><p><b>最佳选择题</b></p></div>");
        // Question 2's explanation contains null, so only the answer shows. Question 4 has no
        // right option and gets no answer block at all: its bar is followed straight by the
        // closing div.
        QTest::newRow("single: 略, null, blank, no right option, plain")
            << 1 << "101"
            << heading1 + question1("1", Bar::Bank, bankHead("1", "1", "阿司匹林属于？")) +
                   bankHead("2", "2", "<b>维生素C</b>缺乏导致？") +
                   option(Input::Radio, "2", "2", "20", "A", "坏血病") +
                   option(Input::Radio, "2", "2", "21", "B", "夜盲症") + bar("2", Bar::Bank) + kBlue +
                   "2 class=Answer value=\"A\">正确答案：A</DIV></TD></TR></div>" +
                   question3("3", Bar::Bank, bankHead("3", "3", "青霉素的主要不良反应？")) +
                   bankHead("4", "4", "无正确选项") + option(Input::Radio, "4", "4", "40", "A", "甲") +
                   option(Input::Radio, "4", "4", "41", "B", "乙") + bar("4", Bar::Bank) + "</div>" +
                   question5("5", Bar::Bank, bankHead("5", "5", "水杨酸类？"));
        // Right letters join in option order into AC, and an empty explanation shows 无 just as a
        // blank one does.
        QTest::newRow("multiple, right AC")
            << 2 << "102"
            << QStringLiteral("<div style=\"font-size:18px\"><p><b>多项选择题</b></p></div>") +
                   bankHead("1", "1", "β-内酰胺类？") +
                   option(Input::Checkbox, "1", "1", "101", "A", "青霉素") +
                   option(Input::Checkbox, "1", "1", "102", "B", "红霉素") +
                   option(Input::Checkbox, "1", "1", "103", "C", "头孢氨苄") +
                   option(Input::Checkbox, "1", "1", "104", "D", "庆大霉素") + bar("1", Bar::Bank) + kBlue +
                   "1 class=Answer value=\"AC\">正确答案：AC<p>答案解析：无</p></DIV></TD></TR></div>";
        // Configuration 99 gives no heading, so the page starts at the first question.
        QTest::newRow("configuration without title: no heading")
            << 1 << "103"
            << bankHead("1", "6", "题") + option(Input::Radio, "1", "6", "60", "A", "甲") +
                   bar("6", Bar::Bank) + "</div>";
        // An unknown chapter gives an empty string, not a heading alone.
        QTest::newRow("chapter without questions") << 1 << "999" << QString();
        QTest::newRow("K 3 renders nothing") << 3 << "101" << QString();
    }

    void questionBankPage() {
        QFETCH(int, K);
        QFETCH(QString, T);
        QFETCH(QString, expected);
        RenderInputs in(db());
        QCOMPARE(Single_Multi_Problem(in.ctx, K, T), expected);
        // A question-bank page numbers its questions on its own and leaves the running number at
        // 0.
        QCOMPARE(in.nOrderNum, 0);
    }

    // A letter with a quote or markup characters stays inside its attribute; the text shows it as
    // the bank holds it.
    void optionLettersAreEscapedInAttributes() {
        RenderInputs in(db());
        const QString page = Single_Multi_Problem(in.ctx, 1, QStringLiteral("104"));
        const QString escaped = QStringLiteral("A&quot; x=&quot;&lt;b&gt;&amp;");
        QVERIFY2(page.contains(QStringLiteral("type=\"radio\" value=\"") + escaped +
                               QStringLiteral("\" />A\" x=\"<b>&、甲")),
                 qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("class=Answer value=\"") + escaped +
                              QStringLiteral("\">正确答案：A\" x=\"<b>&")));
    }

    void reviewPageNumbersListedQuestionsFromTheRunningNumber() {
        // Rows added as 5, 1, 3 render in bank order 1, 3, 5 and take numbers 1 to 3. Question 2
        // sits in list 2 and is left out. A body render reports a count of 0.
        addListRow(db(), 5, 1, 101, 1);
        addListRow(db(), 1, 1, 101, 1);
        addListRow(db(), 3, 1, 101, 1);
        addListRow(db(), 2, 1, 101, 2); // another list
        RenderInputs in(db(), QStringLiteral("1"));
        const ListRender page = Single_Multi_Problem_Common(in.ctx, 1, QStringLiteral("101"), false);
        // The collected questions show "取消收藏".
        const QString collected = QStringLiteral("取消收藏");
        const QString expected =
            question1("1", Bar::List, listHead("1", "1", "阿司匹林属于？"), collected) +
            question3("2", Bar::List, listHead("2", "3", "青霉素的主要不良反应？"), collected) +
            question5("3", Bar::List, listHead("3", "5", "水杨酸类？"), collected);
        QCOMPARE(page.body, expected);
        QCOMPARE(page.count, 0);
        QCOMPARE(in.nOrderNum, 3);
    }

    void countOnlyCountsListedRowsAndLeavesTheRunningNumber() {
        addListRow(db(), 1, 1, 101, 3);
        addListRow(db(), 3, 1, 101, 3);
        addListRow(db(), 1, 2, 102,
                   3); // LEVEL_ID 1 of the multiple-choice table: not question 1 of chapter 101
        RenderInputs in(db(), QStringLiteral("3"), 7);
        // Counting list 3 with kind 1 finds questions 1 and 3 only; the kind-2 row with the same
        // LEVEL_ID is not counted. The running number of 7 stays. Counting with 2 on chapter 102
        // gives 1, and with 3 on chapter 101 gives 0.
        const ListRender count = Single_Multi_Problem_Common(in.ctx, 1, QStringLiteral("101"), true);
        QCOMPARE(count.count, 2);
        QVERIFY(count.body.isEmpty());
        QCOMPARE(in.nOrderNum, 7);
        QCOMPARE(Single_Multi_Problem_Common(in.ctx, 2, QStringLiteral("102"), true).count, 1);
        QCOMPARE(Single_Multi_Problem_Common(in.ctx, 3, QStringLiteral("101"), true).count, 0);
    }

    void aPageLeavesTheConnectionAsItFoundIt() {
        // The reads of a page share one read transaction, which must end with the page, also when a
        // statement fails; a transaction the caller opened stays open.
        RenderInputs in(db());
        // The first render starts and ends its own read transaction.
        QVERIFY(!Single_Multi_Problem(in.ctx, 1, QStringLiteral("101")).isEmpty());
        QVERIFY(!db().inTransaction());
        // A transaction the caller began stays open after the page. The rollback ends it before
        // the next step.
        db().begin();
        QVERIFY(!Single_Multi_Problem(in.ctx, 1, QStringLiteral("101")).isEmpty());
        QVERIFY(db().inTransaction());
        db().rollback();

        // A second bank with a table the page reads dropped, so the page's query fails and throws
        // DatabaseError. The connection must still be out of any transaction afterwards.
        TempBank broken{renderBankJson(kChapters)};
        broken.db().exec(QStringLiteral("drop table ICOM_RADIO_QUESTION_TABLE"));
        RenderInputs brokenInputs(broken.db());
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 Single_Multi_Problem(brokenInputs.ctx, 1, QStringLiteral("101")));
        QVERIFY(!broken.db().inTransaction());
    }

    void captionsFollowTheListsOfTheSameKind() {
        addListRow(db(), 1, 1, 101, 1); // collected
        addListRow(db(), 1, 1, 101, 2); // has a note
        addListRow(db(), 2, 2, 102, 1); // same LEVEL_ID, another kind
        addListRow(db(), 2, 2, 102, 2);
        RenderInputs in(db());
        const QString page = Single_Multi_Problem(in.ctx, 1, QStringLiteral("101"));
        // Question 1 of chapter 101 sits in lists 1 and 2, so its bar shows both changed captions.
        // Question 2 only has kind-2 rows with the same LEVEL_ID and keeps the default captions.
        QVERIFY(page.contains(bar("1", Bar::Bank, QStringLiteral("取消收藏"), QStringLiteral("查看笔记"))));
        QVERIFY(page.contains(bar("2", Bar::Bank)));
    }
};

// A core application only, since rendering needs no widgets.
QTEST_GUILESS_MAIN(TestChoiceRenderer)
#include "test_choice_renderer.moc"
