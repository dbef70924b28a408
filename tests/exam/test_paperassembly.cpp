/*
 * Exercises paper assembly against a bank built from the fixture JSON: each test hands
 * PaperAssembly a list of type-and-count entries, lets it write the paper tables, then reads the
 * rows back through paperRows. It checks page numbering, labels, parent links, options and the
 * entries as the assembly rewrote them. The bank made in initTestCase is shared by all test
 * functions except the failure test, and each assembly replaces the paper left by the one before.
 * A direct check of randomSample closes the class.
 */
#include "PaperFixture.h"

#include "exam/PaperAssembly.h"
#include "exam/RandomSample.h"
#include "exam/TransactionFailure.h"
#include "storage/BaseData.h"
#include "storage/Database.h"
#include "support/TestSupport.h"

#include <QSet>
#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

// These declarations let QTest::addColumn and QFETCH carry the draw method and whole entry lists
// as data-driven columns.
Q_DECLARE_METATYPE(orlendo::DrawMethod)
Q_DECLARE_METATYPE(QVector<orlendo::TProblemTypeAndCountInfo>)

namespace {

using Entries = QVector<TProblemTypeAndCountInfo>;
using Ints = QVector<int>;

// Builds one requested block; topLevel fills IsUpSubjectTypeIDFu, and false is what the
// simulated-test cases use for a child question type whose draw is limited to the exam type's
// configurations.
TProblemTypeAndCountInfo entry(int type, int count, bool topLevel = true) {
    TProblemTypeAndCountInfo e;
    e.ProblemType = type;
    e.ProblemCount = count;
    e.IsUpSubjectTypeIDFu = topLevel;
    return e;
}

// Default-constructed choices, which the tests here use for the computer-based paper.
TExamChoices computerExam() {
    return TExamChoices{};
}

// Chooses the simulated test for the subjects in subjectMask, takes those subjects' chapter ids
// from BaseData and sets the configuration list, written in parentheses as in "(11,12,13)".
TExamChoices simulatedTest(Database& db, int subjectMask,
                           const QString& configs = QStringLiteral("(11,12,13)")) {
    TExamChoices choices;
    choices.PeopleMacOrStimuTest = cstStimuTest;
    choices.nSubjectSelected = subjectMask;
    choices.All_TreeID = BaseData(db, QString()).GetAll_TreeID(subjectMask);
    choices.All_EXAM_TYPE_ConfigID = configs;
    return choices;
}

// Runs one assembly with a fixed seed, 7 unless given, so each run sees the same draw; entries is
// taken by reference because the assembly rewrites each entry's ProblemCount and StartProblemNum
// to what reached the paper.
QVector<PaperRow> assemble(Database& db, const TExamChoices& choices,
                           QVector<TProblemTypeAndCountInfo>& entries,
                           DrawMethod method = DrawMethod::RandomIds, quint64 seed = 7) {
    PaperAssembly(db, choices, entries, PaperOptions{method, seed}).assemble();
    return paperRows(db);
}

// Answerable rows (the pages) of one paper row code, in lsid order.
QVector<PaperRow> rowsOfType(const QVector<PaperRow>& rows, int levelType) {
    QVector<PaperRow> found;
    for (const PaperRow& row : rows) {
        if (row.level_type == levelType)
            found << row;
    }
    return found;
}

QVector<int> lsids(const QVector<PaperRow>& rows) {
    QVector<int> numbers;
    for (const PaperRow& row : rows)
        numbers << row.lsid;
    return numbers;
}

QVector<int> range(int first, int last) {
    QVector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

QStringList serinos(const QVector<PaperRow>& rows) {
    QStringList labels;
    for (const PaperRow& row : rows)
        labels << row.serino;
    return labels;
}

// Gives -1 when the query yields no value, so a broken query never passes a comparison with a real
// count of 0.
qint64 count(Database& db, const QString& sql) {
    return db.scalarInt(sql).value_or(-1);
}

} // namespace

class TestPaperAssembly : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One bank for the whole class; failureKeepsThePreviousPaper makes its own because it drops a
    // table.
    void initTestCase() { m_bank = std::make_unique<TempBank>(paperBankJson()); }

    // A case-like block after 100 plain questions: materials 101 and 102,
    // sub-questions 101 to 107 labelled by their material; by either method.
    void caseBlockIsNumberedAfterThePlainBlock_data() {
        QTest::addColumn<DrawMethod>("method");
        QTest::newRow("random ids") << DrawMethod::RandomIds;
        QTest::newRow("database order") << DrawMethod::SqlRandomOrder;
    }
    void caseBlockIsNumberedAfterThePlainBlock() {
        QFETCH(DrawMethod, method);
        Database& db = m_bank->db();
        // Two case materials are requested; their rows carry level_type 3 and their sub-questions
        // level_type 93.
        QVector<TProblemTypeAndCountInfo> entries{entry(1, 100), entry(3, 2)};
        const QVector<PaperRow> rows = assemble(db, computerExam(), entries, method);

        const QVector<PaperRow> singles = rowsOfType(rows, 1);
        QCOMPARE(lsids(singles), range(1, 100));
        for (const PaperRow& row : singles) {
            // Plain questions are labelled by their own page number and have no parent row.
            QCOMPARE(row.serino, QString::number(row.lsid));
            QCOMPARE(row.level_code, row.lsid);
            QCOMPARE(row.upper_level_id, QString());
        }
        const QVector<PaperRow> materials = rowsOfType(rows, 3);
        // Materials take the next two lsids and are labelled 101 and 102, even though their
        // sub-questions run on to page 107.
        QCOMPARE(lsids(materials), (QVector<int>{101, 102}));
        QCOMPARE(serinos(materials), (QStringList{"101", "102"}));

        const QVector<PaperRow> subs = rowsOfType(rows, 93);
        QCOMPARE(lsids(subs), range(101, 107));
        // The draw decides which material comes first: 3 + 4 or 4 + 3 sub-questions.
        const QStringList threeFirst{"101.1", "101.2", "101.3", "102.1", "102.2", "102.3", "102.4"};
        const QStringList fourFirst{"101.1", "101.2", "101.3", "101.4", "102.1", "102.2", "102.3"};
        QVERIFY2(serinos(subs) == threeFirst || serinos(subs) == fourFirst,
                 qPrintable(serinos(subs).join(' ')));
        for (const PaperRow& sub : subs) {
            // A sub-question's material is found from its label prefix, and its upper_level_id
            // must hold that material's level_id as text.
            const PaperRow& material = materials[sub.serino.startsWith(QLatin1String("101.")) ? 0 : 1];
            QCOMPARE(sub.upper_level_id, QString::number(material.level_id));
            // level_code is the position inside the material: "102.3" must have level_code 3.
            QCOMPARE(QString::number(sub.level_code), sub.serino.section(QLatin1Char('.'), 1));
        }

        // The case block's entry now counts its 7 sub-questions rather than the 2 materials
        // requested, and starts after the 100 pages before it.
        QCOMPARE(entries[0].ProblemCount, 100);
        QCOMPARE(entries[0].StartProblemNum, 0);
        QCOMPARE(entries[1].ProblemCount, 7);
        QCOMPARE(entries[1].StartProblemNum, 100);
    }

    // Counts larger than the pool, a count of 0, and a type the paper cannot
    // hold: each block starts right after what the blocks before it hold.
    void blocksStartAfterWhatIsOnThePaper_data() {
        QTest::addColumn<QVector<TProblemTypeAndCountInfo>>("entries");
        QTest::addColumn<QVector<int>>("onPaper");
        QTest::addColumn<QVector<int>>("starts");
        // Worked rows: 150 singles asked, the pool gives 100, so the next block starts at 100; a
        // count of 0 puts nothing on the paper and the next block starts at 2; 9 multiple choices
        // give 5 and the matching set 5 sub-questions, so type 6 starts at 5 + 5 = 10; type 9 gets
        // nothing and type 7 yields 2 sub-questions starting at 1.
        QTest::newRow("fewer than requested")
            << Entries{entry(1, 150), entry(2, 2)} << Ints{100, 2} << Ints{0, 100};
        QTest::newRow("count 0 skipped")
            << Entries{entry(1, 2), entry(2, 0), entry(6, 3)} << Ints{2, 0, 3} << Ints{0, 0, 2};
        QTest::newRow("matching after a short block")
            << Entries{entry(2, 9), entry(8, 5), entry(6, 1)} << Ints{5, 5, 1} << Ints{0, 5, 10};
        QTest::newRow("type without a source")
            << Entries{entry(1, 1), entry(9, 4), entry(7, 1)} << Ints{1, 0, 2} << Ints{0, 0, 1};
    }
    void blocksStartAfterWhatIsOnThePaper() {
        QFETCH(QVector<TProblemTypeAndCountInfo>, entries);
        QFETCH(QVector<int>, onPaper);
        QFETCH(QVector<int>, starts);
        Database& db = m_bank->db();
        const QVector<PaperRow> rows = assemble(db, computerExam(), entries);

        int total = 0;
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].ProblemCount, onPaper[i]);
            // An empty block's start is left unchecked, so only blocks that reached the paper are
            // held to the rule.
            if (onPaper[i] > 0)
                QCOMPARE(entries[i].StartProblemNum, starts[i]);
            total += onPaper[i];
        }
        QVector<int> pages;
        for (const PaperRow& row : rows) {
            // Rows of level_type 3, 7 and 8 are materials, not pages; all other rows must be
            // numbered 1 to the total with no gap or repeat.
            if (row.level_type != 3 && row.level_type != 7 && row.level_type != 8)
                pages << row.lsid;
        }
        QCOMPARE(pages, range(1, total));
    }

    // The simulated test draws only from the chosen subjects' chapters and,
    // for a child question type, only from the exam type's configurations.
    void simulatedTestDrawsFromTheChosenSubjects_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("topLevel");
        QTest::addColumn<QString>("configs");
        QTest::addColumn<int>("singles");
        QTest::addColumn<qint64>("chapter");
        QTest::addColumn<int>("caseSubs");
        // Per row: subject mask, whether the singles entry is top level, configuration list,
        // singles expected, their chapter, and case sub-questions expected. Mask 3 covers both
        // subjects; a child type draws singles only through the configurations, so an empty list
        // leaves 0 singles, while the top-level case block still finds its 7 sub-questions.
        QTest::newRow("subject 1") << 1 << true << "(11)" << 60 << qint64(101) << 7;
        QTest::newRow("subject 2") << 2 << true << "(11)" << 40 << qint64(102) << 0;
        QTest::newRow("child type: its configurations only")
            << 3 << false << "(21,13)" << 40 << qint64(102) << 7;
        QTest::newRow("child type, no configuration") << 3 << false << "" << 0 << qint64(0) << 7;
    }
    void simulatedTestDrawsFromTheChosenSubjects() {
        QFETCH(int, mask);
        QFETCH(bool, topLevel);
        QFETCH(QString, configs);
        QFETCH(int, singles);
        QFETCH(qint64, chapter);
        QFETCH(int, caseSubs);
        Database& db = m_bank->db();
        QVector<TProblemTypeAndCountInfo> entries{entry(1, 80, topLevel), entry(3, 2)};
        const QVector<PaperRow> rows = assemble(db, simulatedTest(db, mask, configs), entries);

        const QVector<PaperRow> drawn = rowsOfType(rows, 1);
        QCOMPARE(drawn.size(), singles);
        // Every drawn single must come from the one expected chapter.
        for (const PaperRow& row : drawn)
            QCOMPARE(row.tree_id, chapter);
        QCOMPARE(entries[0].ProblemCount, singles);
        QCOMPARE(entries[1].ProblemCount, caseSubs);
        // The case sub-questions are paged straight after however many singles were drawn: 60
        // singles put them on pages 61 to 67.
        QCOMPARE(lsids(rowsOfType(rows, 93)), range(singles + 1, singles + caseSubs));
    }

    // Two entries of one case-like type: each block writes its own
    // materials' sub-questions, once.
    void entriesSharingACaseLikeTypeKeepTheirOwnMaterials() {
        Database& db = m_bank->db();
        // Two type-8 entries of one set each, split by two singles; which set comes first depends
        // on the draw.
        QVector<TProblemTypeAndCountInfo> entries{entry(8, 1), entry(1, 2), entry(8, 1)};
        const QVector<PaperRow> rows = assemble(db, computerExam(), entries);

        const QVector<PaperRow> sets = rowsOfType(rows, 8);
        QCOMPARE(sets.size(), 2);
        // The two entries must not draw the same set.
        QVERIFY(sets[0].level_id != sets[1].level_id);
        const QVector<PaperRow> subs = rowsOfType(rows, 98);
        QCOMPARE(subs.size(), 5); // sets of 2 and 3 sub-questions, each written once
        // first is the sub-question count of the set the first entry drew, 2 or 3.
        const int first = entries[0].ProblemCount;
        QVERIFY(first == 2 || first == 3);
        QCOMPARE(entries[2].ProblemCount, 5 - first);
        // The third entry starts after the first set's sub-questions and the two singles: with
        // first = 2 it starts at 4.
        QCOMPARE(entries[2].StartProblemNum, first + 2);
        QCOMPARE(lsids(rowsOfType(rows, 1)), range(first + 1, first + 2));
        // With first = 2 the pages are sub-questions 1-2, singles 3-4, sub-questions 5-7.
        QCOMPARE(lsids(subs), (range(1, first) + range(first + 3, 7)));
        for (const PaperRow& sub : subs) {
            // A sub-question belongs to the first set exactly when its page lies within the first
            // block.
            const PaperRow& set = sub.lsid <= first ? sets[0] : sets[1];
            QCOMPARE(sub.upper_level_id, QString::number(set.level_id));
            QVERIFY(sub.serino.startsWith(set.serino + QLatin1Char('.')));
            QVERIFY(!sub.answer.isEmpty());
        }
    }

    // What the exam window reads: IF_TRUE 0 on every row, and the options of
    // exactly the choice questions and sub-questions on the paper.
    void everyRowUnansweredWithItsOptions() {
        Database& db = m_bank->db();
        QVector<TProblemTypeAndCountInfo> entries{entry(1, 3), entry(2, 2), entry(3, 2),
                                                  entry(7, 1), entry(8, 2), entry(6, 1)};
        const QVector<PaperRow> rows = assemble(db, computerExam(), entries);
        // Expected rows: 3 + 2 plain, 2 materials with 7 sub-questions, 1 type-7 material with 2,
        // 2 matching sets with 5, and 1 type-6 question: 25 in all.
        QCOMPARE(rows.size(), 3 + 2 + (2 + 7) + (1 + 2) + (2 + 5) + 1);
        for (const PaperRow& row : rows)
            QCOMPARE(row.if_true, QVariant(qint64(0)));

        // Only rows of these level types must have options.
        const QSet<int> withOptions{1, 2, 93, 97};
        qint64 expectedOptions = 0;
        for (const PaperRow& row : rows) {
            const qint64 options = count(
                db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where LEVEL_ID=%1 and "
                                   "QUESTION_CODE in ('A','B','C','D')")
                        .arg(row.level_id));
            if (withOptions.contains(row.level_type)) {
                // Each such row needs at least four A-D options; since the table total must then
                // equal four per such row, no other row can have any.
                QVERIFY2(options >= 4, qPrintable(row.serino));
                expectedOptions += 4;
            }
        }
        QCOMPARE(count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer")),
                 expectedOptions);
        // One right option per question that has options.
        QCOMPARE(
            count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where IF_RIGHT=1")),
            expectedOptions / 4);
        // Matching sub-questions (level 98) have no option rows, so each must carry its answer on
        // the row itself.
        QCOMPARE(count(db, QStringLiteral("select count(*) from ICOM_Person_Machine where level_type=98 and "
                                          "(ANSWER is null or ANSWER='')")),
                 qint64(0));
    }

    // The second paper starts from empty tables.
    void twoAssembliesNeverMixRows() {
        Database& db = m_bank->db();
        QVector<TProblemTypeAndCountInfo> first{entry(1, 5), entry(8, 2), entry(3, 1)};
        assemble(db, computerExam(), first);
        QVector<TProblemTypeAndCountInfo> second{entry(2, 3)};
        const QVector<PaperRow> rows = assemble(db, computerExam(), second);

        QCOMPARE(rows.size(), 3);
        QCOMPARE(lsids(rowsOfType(rows, 2)), range(1, 3));
        // Three multiple choices give 4 options each, 12; anything more would be left from the
        // first paper.
        QCOMPARE(count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer")), qint64(12));
        // No option row may point at a row absent from the new paper.
        QCOMPARE(
            count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where LEVEL_ID not in "
                                     "(select level_id from ICOM_Person_Machine)")),
            qint64(0));
    }

    // A statement failing halfway (after the plain block is written) leaves
    // the previous paper and the counts as they were, and says so.
    void failureKeepsThePreviousPaper() {
        // Built fresh because the test drops a table that later tests on the shared bank need.
        TempBank bank(paperBankJson());
        Database& db = bank.db();
        QVector<TProblemTypeAndCountInfo> first{entry(1, 5), entry(3, 1)};
        const QVector<PaperRow> before = assemble(db, computerExam(), first);
        const qint64 optionsBefore =
            count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer"));

        // Dropping the table makes a statement of the second assembly fail.
        db.exec(QStringLiteral("drop table ICOM_ALL_QUESTION_TABLE"));
        QVector<TProblemTypeAndCountInfo> entries{entry(2, 2), entry(3, 2)};
        // A copy of the request, to prove the entries come back untouched after the failure.
        const QVector<TProblemTypeAndCountInfo> requested = entries;
        try {
            PaperAssembly(db, computerExam(), entries).assemble();
            QFAIL("the assembly went through without the option table");
        } catch (const TransactionFailure& failure) {
            // The exception carries a user-facing message with a fixed prefix and a cause that
            // names the dropped table.
            QVERIFY(failure.userMessage().startsWith(QStringLiteral("组卷失败")));
            QVERIFY(failure.cause().contains(QStringLiteral("ICOM_ALL_QUESTION_TABLE")));
        }
        // The failed assembly must not leave a transaction open.
        QVERIFY(!db.inTransaction());
        QCOMPARE(entries.size(), requested.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].ProblemCount, requested[i].ProblemCount);
            QCOMPARE(entries[i].StartProblemNum, requested[i].StartProblemNum);
        }
        // The first paper must still be there row for row, with the same level_ids, so it was
        // neither deleted nor renumbered.
        const QVector<PaperRow> after = paperRows(db);
        QCOMPARE(lsids(after), lsids(before));
        QCOMPARE(serinos(after), serinos(before));
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after[i].level_id, before[i].level_id);
        QCOMPARE(count(db, QStringLiteral("select count(*) from ICOM_Person_Machine_Answer")), optionsBefore);
    }

    // Every question of a pool is as likely as any other to be drawn, and a
    // draw never takes one twice.
    void randomSampleIsUniformAndDistinct() {
        // A fixed seed, so the counts, and thus the result, are the same each run.
        std::mt19937_64 random(42);
        constexpr int kPool = 10;
        constexpr int kRounds = 20000;
        QVector<int> hits(kPool, 0);
        for (int round = 0; round < kRounds; ++round) {
            const QVector<int> drawn = randomSample(kPool, 3, random);
            QCOMPARE(drawn.size(), 3);
            QCOMPARE(QSet<int>(drawn.begin(), drawn.end()).size(), 3);
            for (int position : drawn)
                ++hits[position];
        }
        // 6,000 expected each; the bounds are about six standard deviations wide.
        for (int position = 0; position < kPool; ++position)
            QVERIFY2(hits[position] > 5600 && hits[position] < 6400,
                     qPrintable(QString::number(hits[position])));
        // A draw larger than the pool returns each position once: 9 asked of 4 gives 4.
        QCOMPARE(randomSample(4, 9, random).size(), 4);
        // An empty pool gives an empty draw.
        QVERIFY(randomSample(0, 3, random).isEmpty());
    }

private:
    std::unique_ptr<TempBank> m_bank;
};

// A GUI-less main is enough: no widget is made.
QTEST_GUILESS_MAIN(TestPaperAssembly)
#include "test_paperassembly.moc"
