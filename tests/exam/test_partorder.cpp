/*
 * Tests the part-order rule of the exam paper: AnswerStatusNew judges a move from one page to
 * another that crosses into another part, allowing it, refusing it or turning it back, and reports
 * the entered part's notice through callbacks at most once per exam. ThreeParts writes a scratch
 * paper into a bank shared by the whole process and wires those callbacks to lists the tests read.
 * Further tests cover IsTwoProblemTypeByProblemNO, the page offsets of ExamPaging and the
 * answer-panel geometry.
 */
#include "exam/ExamPaging.h"
#include "exam/ExamPanelLayout.h"
#include "exam/ExamPaper.h"
#include "exam/PartOrder.h"
#include "practice/StatusPanels.h"
#include "storage/Database.h"
#include "support/ScratchPaper.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace orlendo;
using test::ScratchPaper;

namespace {

// '|'-separated descriptions where field N belongs to part type N: entering type 8 shows the
// eighth field, type 3 the third and type 7 the seventh.
const QString kDescriptions = QStringLiteral("单选说明|多选说明|案例说明|4|5|6|案例多选说明|配伍说明");

// A computer-based paper of three parts: 40 single choices (pages 1-40), 30 matching
// sub-questions (41-70), 10 multiple choices (71-80).
class ThreeParts {
public:
    // Each layout pair is a part type and its number of questions; clear() comes first because the
    // bank is shared and would still hold the previous instance's paper.
    ThreeParts(QVector<ScratchPaper::Part> layout = {{1, 40}, {8, 30}, {2, 10}})
        : bank(sharedBank()), paper(bank.db()) {
        paper.clear();
        parts = paper.write(layout);
        // input keeps a pointer to parts and callbacks bound to this, so a ThreeParts must stay
        // where it was built while input is in use.
        input.parts = &parts;
        input.sPeopleMacProblemTypeInfo = kDescriptions;
        input.counts = [this](int code) { return paperPartCounts(bank.db(), code); };
        input.InfoDlg = [this](const QString& text) { notices.append(text); };
        input.plainMessage = [this](const QString& text) { plainMessages.append(text); };
    }
    // flags carries across calls on the same instance; that is what keeps a notice from being
    // shown twice.
    PartMove move(int from, int to) { return AnswerStatusNew(input, flags, from, to); }

    // Created on first use and shared by every ThreeParts in the test run.
    static test::TempBank& sharedBank() {
        static test::TempBank shared;
        return shared;
    }

    test::TempBank& bank;
    ScratchPaper paper;
    QVector<TProblemTypeAndCountInfo> parts;
    PartOrderInput input;
    PartNoticeFlags flags;
    QStringList notices;
    QStringList plainMessages;
};

} // namespace

Q_DECLARE_METATYPE(PartMove)

class TestPartOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void partNoticeShownOncePerExam();
    void refusedJumpKeepsTheNotice();
    void partMissingFromPaperIsReported();
    void boundaryBetweenPages_data();
    void boundaryBetweenPages();
    void paging();
    void panelLayout_data();
    void panelLayout();
};

// Answered pages are given as ranges; every other page is unanswered.
void TestPartOrder::moves_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("handedIn");
    QTest::addColumn<QList<int>>("answered"); // first, last, first, last ...
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<PartMove>("expected");
    QTest::addColumn<QStringList>("notices");
    const QList<int> none;
    const QList<int> part1{1, 40};
    const QList<int> part1But7{1, 6, 8, 40};
    const QList<int> parts12{1, 70};
    const QStringList quiet;
    // The notice for entering the matching part is kPartNotice, a carriage return, then the type-8
    // description.
    const QString enter8 = kPartNotice + QStringLiteral("\r配伍说明");

    QTest::newRow("next on 40, part 1 open") << 0 << 0 << part1But7 << 40 << 41 << PartMove::No << quiet;
    QTest::newRow("next on 40, nothing answered") << 0 << 0 << none << 40 << 41 << PartMove::No << quiet;
    QTest::newRow("next on 40, part 1 done")
        << 0 << 0 << part1 << 40 << 41 << PartMove::Allowed << QStringList{enter8};
    // Going back across a boundary yields Back and the bare notice with no description, whether by
    // previous or by a side button.
    QTest::newRow("previous on 41") << 0 << 0 << parts12 << 41 << 40 << PartMove::Back
                                    << QStringList{kPartNotice};
    QTest::newRow("button 30 from 41")
        << 0 << 0 << parts12 << 41 << 30 << PartMove::Back << QStringList{kPartNotice};
    QTest::newRow("within part 1, forward") << 0 << 0 << none << 1 << 40 << PartMove::Allowed << quiet;
    QTest::newRow("within part 1, back") << 0 << 0 << none << 40 << 1 << PartMove::Allowed << quiet;
    QTest::newRow("within part 2, back") << 0 << 0 << part1 << 70 << 41 << PartMove::Allowed << quiet;
    // A jump past part 2 needs parts 1 and 2 answered: with only part 1 done, 10 to 75 is still
    // refused.
    QTest::newRow("button 75 from 10, part 1 open")
        << 0 << 0 << part1But7 << 10 << 75 << PartMove::No << quiet;
    QTest::newRow("button 75 from 10, part 2 open") << 0 << 0 << part1 << 10 << 75 << PartMove::No << quiet;
    QTest::newRow("button 75 from 10, parts 1 and 2 done")
        << 0 << 0 << parts12 << 10 << 75 << PartMove::Allowed << QStringList{enter8};
    QTest::newRow("same page") << 0 << 0 << none << 12 << 12 << PartMove::Allowed << quiet;
    // In the simulated test (mode 1) and after hand-in nothing is refused and no notice shows.
    QTest::newRow("simulated test: over an open part")
        << 1 << 0 << none << 10 << 75 << PartMove::Allowed << quiet;
    QTest::newRow("simulated test: back") << 1 << 0 << none << 41 << 40 << PartMove::Allowed << quiet;
    QTest::newRow("handed in: over an open part") << 0 << 1 << none << 10 << 75 << PartMove::Allowed << quiet;
    QTest::newRow("handed in: back") << 0 << 1 << none << 75 << 3 << PartMove::Allowed << quiet;
}

void TestPartOrder::moves() {
    QFETCH(int, mode);
    QFETCH(int, handedIn);
    QFETCH(QList<int>, answered);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(PartMove, expected);
    QFETCH(QStringList, notices);
    ThreeParts paper;
    // Pairs are applied Right, Wrong, Right and so on: part1But7 marks 1-6 Right and 8-40 Wrong,
    // so a wrong answer counts as answered.
    for (int i = 0; i + 1 < answered.size(); i += 2)
        paper.paper.answerRange(answered[i], answered[i + 1],
                                i % 4 == 0 ? answer_state::Right : answer_state::Wrong);
    paper.input.PeopleMacOrStimuTest = mode;
    paper.input.JiaoJuan_Flag = handedIn;
    QCOMPARE(paper.move(from, to), expected);
    QCOMPARE(paper.notices, notices);
    // Plain messages report parts absent from the paper; none of these moves may produce one.
    QVERIFY(paper.plainMessages.isEmpty());
}

// Entering the matching part a second time (after leaving for the next part is impossible, but
// the move from 40 is judged again after a refused click elsewhere) shows no second notice; a
// part of plain questions has none.
void TestPartOrder::partNoticeShownOncePerExam() {
    ThreeParts paper;
    paper.paper.answerRange(1, 70, answer_state::Right);
    // The second identical move is allowed again, but the notice already shown is not repeated;
    // flags.multi_problem records it.
    QCOMPARE(paper.move(40, 41), PartMove::Allowed);
    QCOMPARE(paper.move(40, 41), PartMove::Allowed);
    QCOMPARE(paper.notices.size(), 1);
    QCOMPARE(paper.flags.multi_problem, 1);
    // Entering the multiple-choice part adds no notice.
    QCOMPARE(paper.move(70, 71), PartMove::Allowed);
    QCOMPARE(paper.notices.size(), 1);

    // A case part (type 3) and a case multiple part (type 7) each show their own description and
    // set their own flag.
    ThreeParts cases({{1, 4}, {3, 4}, {7, 4}});
    cases.paper.answerRange(1, 12, answer_state::Right);
    QCOMPARE(cases.move(4, 5), PartMove::Allowed);
    QCOMPARE(cases.move(8, 9), PartMove::Allowed);
    QCOMPARE(cases.notices, (QStringList{kPartNotice + QStringLiteral("\r案例说明"),
                                         kPartNotice + QStringLiteral("\r案例多选说明")}));
    QCOMPARE(cases.flags.common_problem, 1);
    QCOMPARE(cases.flags.read_problem, 1);
}

// A jump refused because a later part is open does not use up the notice of the part it passes.
void TestPartOrder::refusedJumpKeepsTheNotice() {
    ThreeParts paper;
    paper.paper.answerRange(1, 40, answer_state::Right);
    // Refused because part 2 is still open; the refusal must not use up part 2's notice.
    QCOMPARE(paper.move(10, 75), PartMove::No);
    QVERIFY(paper.notices.isEmpty());
    QCOMPARE(paper.move(40, 41), PartMove::Allowed);
    QCOMPARE(paper.notices.size(), 1);
}

// A configured part with no question on the paper is reported, and the move is judged on the
// remaining parts.
void TestPartOrder::partMissingFromPaperIsReported() {
    // Part type 3 with 5 questions is put into the list between the two written parts, though the
    // paper has no such rows.
    ThreeParts paper({{1, 4}, {2, 4}});
    paper.paper.answerRange(1, 4, answer_state::Right);
    TProblemTypeAndCountInfo missing;
    missing.ProblemType = 3;
    missing.ProblemCount = 5;
    paper.parts.insert(1, missing);
    QCOMPARE(paper.move(4, 5), PartMove::Allowed);
    // The report names 93 rather than 3, and the move from 4 to 5 is still allowed because the
    // remaining parts are complete.
    QCOMPARE(paper.plainMessages,
             QStringList{QStringLiteral("表ICOM_Person_Machine中对应题型题量为0：nProblemType=93")});
}

void TestPartOrder::boundaryBetweenPages_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("boundary");
    QTest::newRow("40 and 41") << 40 << 41 << true;
    QTest::newRow("41 and 40") << 41 << 40 << true;
    QTest::newRow("39 and 40") << 39 << 40 << false;
    QTest::newRow("1 and 40") << 1 << 40 << false;
    QTest::newRow("41 and 70") << 41 << 70 << false;
    QTest::newRow("70 and 71") << 70 << 71 << true;
    QTest::newRow("75 and 10") << 75 << 10 << true;
    QTest::newRow("same page") << 40 << 40 << false;
}

void TestPartOrder::boundaryBetweenPages() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, boundary);
    // The empty part none gives no pages, so the parts run 1-40, 41-70 and 71-80; a pair is a
    // boundary when its pages lie in different parts, in either order.
    TProblemTypeAndCountInfo a, none, b, c;
    a.ProblemCount = 40;
    b.ProblemCount = 30;
    c.ProblemCount = 10;
    QCOMPARE(IsTwoProblemTypeByProblemNO({a, none, b, c}, first, second), boundary);
}

void TestPartOrder::paging() {
    ThreeParts paper;
    // 40 + 30 + 10 pages; the matching part's material rows are not counted.
    QCOMPARE(ExamPaging::Pub_TotalRec(paper.bank.db()), 80);
    ExamPaging paging;
    QCOMPARE(paging.Pub_TotalPage(paper.bank.db()), 80);
    const PageRequest first = paging.Pub_FirstPage();
    QCOMPARE(first.offset, 0);
    paging.shown(first);
    QVERIFY(!paging.canGoBack());
    QVERIFY(paging.canGoForward(80));

    // Reads the LSID of the row pageSelection returns at an offset, or -1 when there is none.
    auto pageAtOffset = [&](int offset) {
        Query row = paper.bank.db().query(pageSelection(offset, paging.PageCount));
        return row.next() ? row.value(QStringLiteral("LSID")).toInt() : -1;
    };
    const PageRequest next = paging.Pub_NextPage();
    QCOMPARE(pageAtOffset(next.offset), next.page);
    QCOMPARE(next.page, 2);
    paging.shown(next);
    const PageRequest previous = paging.Pub_PriPage();
    QCOMPARE(pageAtOffset(previous.offset), 1);
    QCOMPARE(previous.page, 1);
    // The materials of the matching part are not pages: page 45 is the 45th answerable row.
    paging.NowPageCount = 45;
    const PageRequest current = paging.Pub_curragePage();
    QCOMPARE(pageAtOffset(current.offset), 45);
    // On page 80 forward is closed, and the next offset already lies past the last page.
    paging.shown(paging.pageAt(80));
    QVERIFY(!paging.canGoForward(80));
    QCOMPARE(pageAtOffset(paging.Pub_NextPage().offset), -1);
}

void TestPartOrder::panelLayout_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    // Six buttons to a row, 38 pixels apart under a 25-pixel top: height = 25 + 38 × rows, so 13
    // questions in 3 rows give 139.
    QTest::newRow("13 questions: rows of 6, 6, 1") << 13 << 139;
    QTest::newRow("12 questions: two rows") << 12 << 101;
    QTest::newRow("one question") << 1 << 63;
}

void TestPartOrder::panelLayout() {
    QFETCH(int, count);
    QFETCH(int, height);
    QCOMPARE(groupBoxHeight(count), height);
    // Buttons sit 40 pixels apart across and 38 down from (10, 25): index 5 ends the first row at
    // x 210, index 6 starts the second at y 63.
    QCOMPARE(exam_panel::buttonPosition(0), QPoint(10, 25));
    QCOMPARE(exam_panel::buttonPosition(5), QPoint(210, 25));
    QCOMPARE(exam_panel::buttonPosition(6), QPoint(10, 63));
    QCOMPARE(exam_panel::buttonPosition(12), QPoint(10, 101));
}

QTEST_GUILESS_MAIN(TestPartOrder)
#include "test_partorder.moc"
