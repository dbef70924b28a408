/*
 * Checks that renderChapterPage picks its renderer from the list code F and the chapter kind K.
 * For each kind, list "9" must give the bank renderer, list "4" the search renderer and lists "1"
 * to "3" the list renderer, while kinds 0, 5 and 7 give an empty page. Each case compares the
 * chosen page with the page the expected renderer makes directly on a second RenderInputs over the
 * same database, and compares their nOrderNum too. A second test checks the counts
 * MyShouCangListView returns, with -1 for kinds that have no renderer. initTestCase fills lists 1
 * to 4 once, before any test runs.
 */
#include "render/CaseRenderer.h"
#include "render/ChoiceRenderer.h"
#include "render/EnglishRenderer.h"
#include "render/MatchingRenderer.h"
#include "render/PastExamRenderer.h"
#include "render/RendererChoice.h"
#include "render/SubjectiveRenderer.h"
#include "test_render_support.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// One small chapter per kind, and chapters of kinds 0, 5 and 7.
const char* const kChapters = R"(
  {"id": 101, "title": "单选", "kind": 1, "questions": [
    {"id": 1, "code": 1, "config": 11, "text": "单选题", "options": [ {"id": 1, "code": "A", "text": "甲", "right": true} ]} ]},
  {"id": 102, "title": "多选", "kind": 2, "questions": [
    {"id": 1, "code": 1, "config": 12, "text": "多选题", "options": [ {"id": 1, "code": "A", "text": "甲", "right": true} ]} ]},
  {"id": 103, "title": "案例", "kind": 3, "questions": [
    {"id": 1, "code": 1, "config": 13, "type": 0, "text": "病例", "children": [
      {"id": 2, "code": 1, "config": 13, "type": 0, "text": "子题一", "options": [ {"id": 1, "code": "A", "text": "甲"} ]},
      {"id": 3, "code": 2, "config": 13, "type": 0, "text": "子题二", "options": [ {"id": 2, "code": "A", "text": "乙"} ]} ]} ]},
  {"id": 104, "title": "真题", "kind": 4, "questions": [
    {"id": 1, "code": 1, "config": 41, "type": 1, "text": "真题", "options": [ {"id": 1, "code": "A", "text": "甲"} ]} ]},
  {"id": 106, "title": "简答", "kind": 6, "questions": [ {"id": 1, "code": 1, "config": 16, "text": "简答题"} ]},
  {"id": 108, "title": "配伍", "kind": 8, "questions": [
    {"id": 1, "code": 1, "config": 14, "text": "组", "answerCount": 2, "children": [
      {"id": 2, "code": 1, "text": "配伍一", "answer": "A"}, {"id": 3, "code": 2, "text": "配伍二", "answer": "B"} ]} ]},
  {"id": 109, "title": "英语", "kind": 9, "questions": [
    {"id": 1, "code": 1, "config": 15, "text": "Passage", "children": [
      {"id": 2, "code": 1, "config": 15, "text": "Question", "children": [
        {"id": 3, "code": 1, "config": 15, "text": "Item", "answer": "A", "answerCount": 2} ]} ]} ]},
  {"id": 110, "title": "无题型", "kind": 0},
  {"id": 105, "title": "五", "kind": 5},
  {"id": 107, "title": "七", "kind": 7}
)";

// Every renderer the choice can land on, so a data row can store the expected one as an int;
// NoRenderer stands for the kinds that get no page.
enum Renderer {
    SingleMultiProblem,
    SingleMultiProblemCommon,
    CaseAnalyseBank,
    CaseAnalyseCommon,
    CaseAnalyseRead,
    TrueExerciseBank,
    TrueExerciseList,
    SubjectiveBank,
    SubjectiveList,
    BRadioBank,
    BRadioList,
    EnglishBank,
    EnglishList,
    EnglishSearch,
    NoRenderer,
};

// Calls the named renderer directly and takes .body from the ones that return a struct, passing
// false as their last argument, so the result can be compared string for string with
// renderChapterPage.
QString pageOf(Renderer renderer, RenderContext& ctx, int K, const QString& T) {
    switch (renderer) {
    case SingleMultiProblem:
        return Single_Multi_Problem(ctx, K, T);
    case SingleMultiProblemCommon:
        return Single_Multi_Problem_Common(ctx, K, T, false).body;
    case CaseAnalyseBank:
        return CaseAnalyse(ctx, K, T);
    case CaseAnalyseCommon:
        return CaseAnalyse_common(ctx, K, T, false).body;
    case CaseAnalyseRead:
        return CaseAnalyse_read(ctx, K, T, false).body;
    case TrueExerciseBank:
        return TrueExerciseForExamQuestionBank(ctx, K, T);
    case TrueExerciseList:
        return TrueExerciseForNotExamQuestionBank(ctx, K, T, false).body;
    case SubjectiveBank:
        return Subjective(ctx, K, T);
    case SubjectiveList:
        return SubjectivePublic(ctx, K, T, false).body;
    case BRadioBank:
        return B_Radio(ctx, K, T);
    case BRadioList:
        return B_RadioForNotExamQuestionBank(ctx, K, T, false).body;
    case EnglishBank:
        return English_new(ctx, K, T);
    case EnglishList:
        return English_newForNotExamQuestionBank(ctx, K, T, false).body;
    case EnglishSearch:
        return English_new_search(ctx, K, T, false).body;
    case NoRenderer:
        break;
    }
    // Reached for NoRenderer or any value outside the enum, giving the empty page that
    // choosesByListAndKind expects for kinds 0, 5 and 7.
    return {};
}

} // namespace

// One TempBank built from kChapters serves every slot, and no slot clears the lists, so all tests
// see the rows added in initTestCase.
class TestRendererChoice : public QObject {
    Q_OBJECT

    TempBank m_bank{renderBankJson(kChapters)};
    Database& db() { return m_bank.db(); }

private Q_SLOTS:
    void initTestCase() {
        // Every list holds every question of every chapter, so that each renderer has something to show.
        // Case analysis and English list sub-questions and items, the search lists case texts and passages
        // too, so that the renderers of the search list show other pages than those of the other lists.
        const QList<QList<int>> rows{{1, 1, 101}, {1, 2, 102}, {2, 3, 103}, {3, 3, 103},
                                     {1, 4, 104}, {1, 6, 106}, {2, 8, 108}, {3, 9, 109}};
        // All eight rows go into each of lists 1, 2, 3 and 4.
        for (int list = 1; list <= 4; ++list) {
            for (const QList<int>& row : rows)
                addListRow(db(), row[0], row[1], row[2], list);
        }
        // List 4 also gets case text 1 of chapter 103 and passage 1 of chapter 109. This gives
        // list 4 three rows of chapter 103 and two rows of chapter 109, the counts the search rows
        // of countsWithTheListRenderers_data expect.
        addListRow(db(), 1, 3, 103, 4);
        addListRow(db(), 1, 9, 109, 4);
    }

    // Makes 50 rows: ten chapters, each under the five list codes.
    void choosesByListAndKind_data() {
        QTest::addColumn<QString>("F");
        QTest::addColumn<int>("K");
        QTest::addColumn<QString>("T");
        QTest::addColumn<int>("renderer");
        // For one chapter, the renderer expected for the bank list "9", for lists "1" to "3" and
        // for the search list "4".
        const struct {
            int K;
            const char* T;
            Renderer bank, list, search;
        } kinds[] = {
            {1, "101", SingleMultiProblem, SingleMultiProblemCommon, SingleMultiProblemCommon},
            {2, "102", SingleMultiProblem, SingleMultiProblemCommon, SingleMultiProblemCommon},
            {3, "103", CaseAnalyseBank, CaseAnalyseCommon, CaseAnalyseRead},
            {4, "104", TrueExerciseBank, TrueExerciseList, TrueExerciseList},
            {6, "106", SubjectiveBank, SubjectiveList, SubjectiveList},
            {8, "108", BRadioBank, BRadioList, BRadioList},
            {9, "109", EnglishBank, EnglishList, EnglishSearch},
            {0, "110", NoRenderer, NoRenderer, NoRenderer},
            {5, "105", NoRenderer, NoRenderer, NoRenderer},
            {7, "107", NoRenderer, NoRenderer, NoRenderer},
        };
        for (const auto& k : kinds) {
            // List "9" takes the bank entry, "4" the search entry and the rest the list entry. For
            // example kind 3 under "4" expects CaseAnalyseRead, and under "2" it expects
            // CaseAnalyseCommon.
            for (const char* F : {"9", "1", "2", "3", "4"}) {
                const Renderer expected = QByteArray(F) == "9"   ? k.bank
                                          : QByteArray(F) == "4" ? k.search
                                                                 : k.list;
                // The expected renderer travels as an int column and is cast back with
                // Renderer(renderer) in the test.
                QTest::addRow("list %s, kind %d", F, k.K) << F << k.K << k.T << int(expected);
            }
        }
    }

    void choosesByListAndKind() {
        QFETCH(QString, F);
        QFETCH(int, K);
        QFETCH(QString, T);
        QFETCH(int, renderer);
        // Two RenderInputs on the same database, so whatever one render changes in its context or
        // counter cannot affect the other side of the comparison.
        RenderInputs chosen(db(), F);
        RenderInputs direct(db(), F);
        const QString page = renderChapterPage(chosen.ctx, K, T);
        QCOMPARE(page, pageOf(Renderer(renderer), direct.ctx, K, T));
        // Every kind with a renderer must give a non-empty page, so the comparison above cannot
        // pass with both sides empty.
        QCOMPARE(page.isEmpty(), renderer == NoRenderer);
        // Choosing through renderChapterPage must leave the numbering counter where the direct
        // call leaves it.
        QCOMPARE(chosen.nOrderNum, direct.nOrderNum);
    }

    void countsWithTheListRenderers_data() {
        QTest::addColumn<QString>("F");
        QTest::addColumn<int>("K");
        QTest::addColumn<QString>("T");
        QTest::addColumn<int>("expected");
        // List 1 holds question 1 of chapter 101, so the count is 1.
        QTest::newRow("single choice") << "1" << 1 << "101" << 1;
        // List 2 holds case sub-questions 2 and 3 of chapter 103 but not the case text, so the
        // count is 2.
        QTest::newRow("case analysis: listed sub-questions") << "2" << 3 << "103" << 2;
        // List 4 also holds case text 1, so the three rows of chapter 103 count 3.
        QTest::newRow("case analysis, search: listed rows") << "4" << 3 << "103" << 3;
        // List 3 holds only sub-question 2 of chapter 108, and it counts as its one group.
        QTest::newRow("matching: groups") << "3" << 8 << "108" << 1;
        // List 4 holds item 3 and passage 1 of chapter 109, so the count is 2.
        QTest::newRow("English, search") << "4" << 9 << "109" << 2;
        // Kinds with no renderer return -1, whichever list is asked.
        QTest::newRow("kind 0") << "1" << 0 << "110" << -1;
        QTest::newRow("kind 5") << "1" << 5 << "105" << -1;
        QTest::newRow("kind 7") << "4" << 7 << "107" << -1;
        // The rows of chapter 102 are listed under kind 2, so asking for kind 1 finds none and
        // returns 0, not -1.
        QTest::newRow("chapter of another kind") << "1" << 1 << "102" << 0;
    }

    void countsWithTheListRenderers() {
        QFETCH(QString, F);
        QFETCH(int, K);
        QFETCH(QString, T);
        QFETCH(int, expected);
        // Built with 3 as the third argument, the value nOrderNum must still hold after counting,
        // so counting leaves the numbering alone.
        RenderInputs in(db(), F, 3);
        QCOMPARE(MyShouCangListView(in.ctx, K, T), expected);
        QCOMPARE(in.nOrderNum, 3);
    }
};

QTEST_GUILESS_MAIN(TestRendererChoice)
#include "test_renderer_choice.moc"
