/*
 * Runs checkBank over small banks built from JSON text and compares the warning lines it reports
 * with expected lists. choice() writes one single-choice item, items() joins several, bankWith()
 * puts them into a one-chapter bank whose chapter kind selects the question table, and
 * warningsOf() loads that JSON into a temporary bank and turns the findings into text lines. The
 * data-driven case covers uneven answer keys, a right option that is longest, missing
 * explanations, matching groups and case sub-questions. A last test checks that a bank with
 * problems gets no warnings at all.
 */
#include "storage/authoring/BankCheck.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::authoring;

namespace {

// A single-choice item with five options of equal length; `key` is the right
// letter. With `longestRight` the right option is the longest.
QString choice(int id, char key, bool longestRight = false, const QString& explain = QStringLiteral("解析"),
               int letters = 5) {
    QStringList options;
    for (int i = 0; i < letters; ++i) {
        // Letters run from 'A', so with the default five options the items use A to E; `key` must
        // be one of them for the item to have a right option.
        const char letter = char('A' + i);
        const bool right = letter == key;
        // The long variant adds two characters after the bold tags, so it stays longer than the
        // plain "选项甲" even when the tags are left out of the count.
        options << QStringLiteral(R"({ "code": "%1", "text": "%2", "right": %3 })")
                       .arg(QLatin1Char(letter))
                       .arg(right && longestRight ? QStringLiteral("选项<b>甲</b>乙丙")
                                                  : QStringLiteral("选项甲"))
                       .arg(right ? QStringLiteral("true") : QStringLiteral("false"));
    }
    // A null QString becomes JSON null, so the bank holds no explanation at all; an empty or blank
    // string is written as a quoted string instead.
    const QString explainJson =
        explain.isNull() ? QStringLiteral("null") : QLatin1Char('"') + explain + QLatin1Char('"');
    // The first arg() fills both %1 markers, the id and the text "题<id>"; the two-argument arg()
    // then fills %2 with the explanation and %3 with the options.
    return QStringLiteral(R"({ "id": %1, "config": 1, "text": "题%1", "explain": %2, "options": [ %3 ] })")
        .arg(id)
        .arg(explainJson, options.join(QStringLiteral(", ")));
}

// Joins item objects with ", " so the result can be placed inside a JSON array.
QString items(std::initializer_list<QString> list) {
    return QStringList(list).join(QStringLiteral(", "));
}

// A bank with one chapter (TREE_ID 101, "练习") of `kind` holding `questions`;
// everything else a bank needs to pass the check without problems.
QByteArray bankWith(int kind, const QString& questions) {
    // `kind` picks the table the chapter's items land in, as the expected prefixes show: 1 gives
    // ICOM_RADIO_LEVEL_TABLE, 2 ICOM_CHECK_LEVEL_TABLE, 3 ICOM_ALL_LEVEL_TABLE and 8
    // ICOM_B_RADIO_LEVEL_TABLE.
    return QStringLiteral(R"({ "format": "orlendo-bank", "version": 1,
        "subjectTypes": [ { "id": 1, "title": "最佳选择题", "parent": -1 } ],
        "typeConfigs": [ { "config": 1, "subjectType": 1 } ],
        "examTypes": [ { "id": 1, "name": "卷" } ],
        "examConfigs": [ { "examId": 1, "examType": 1, "config": 1, "number": 1, "score": 1 } ],
        "tree": [ { "id": 1, "title": "科目", "kind": 0, "children": [
          { "id": 101, "title": "练习", "kind": %1, "questions": [ %2 ] } ] } ] })")
        .arg(kind)
        .arg(questions)
        .toUtf8();
}

QStringList warningsOf(const QByteArray& json) {
    test::TempBank bank(json);
    QStringList lines;
    for (const BankFinding& f : checkBank(bank.db())) {
        // Problems are kept with a prefix rather than dropped, so a fixture that breaks the bank
        // fails the comparison and shows why.
        if (f.severity == BankFinding::Severity::Problem)
            lines << QStringLiteral("unexpected problem: ") + f.text;
        if (f.severity == BankFinding::Severity::Warning)
            lines << f.text;
    }
    return lines;
}

// Prefix of every warning about the kind-1 chapter; the finding text follows it.
const QString kRadio = QStringLiteral("ICOM_RADIO_LEVEL_TABLE: chapter 101 (练习): ");

} // namespace

// Content warnings: what gives an item away or leaves a candidate alone.
class TestBankWarnings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void warnings_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QStringList>("expected");

        // Each key answers 1 of 4 items, exactly a quarter, which is not more than a quarter.
        QTest::newRow("keys spread evenly")
            << bankWith(1, items({choice(1, 'A'), choice(2, 'B'), choice(3, 'C'), choice(4, 'D')}))
            << QStringList();
        // A answers items 1 and 3: 2 of 4 is more than the quarter of 1, and the warning lists
        // those LEVEL_IDs.
        QTest::newRow("one key for more than a quarter")
            << bankWith(1, items({choice(1, 'A'), choice(2, 'C'), choice(3, 'A'), choice(4, 'D')}))
            << QStringList{
                   kRadio +
                   "the key A answers 2 of 4 single-answer items, more than a quarter (LEVEL_ID 1, 3)"};
        // With 5 items a quarter is 1.25, rounded up to 2; A answers 2, which is not more, so
        // nothing is reported. Rounded down to 1, the same bank would warn.
        QTest::newRow("a quarter is rounded up")
            << bankWith(
                   1, items({choice(1, 'A'), choice(2, 'A'), choice(3, 'B'), choice(4, 'C'), choice(5, 'D')}))
            << QStringList();
        // The three two-option items keyed A are left out, leaving only item 4, whose key B
        // answers 1 of 1 and so is not more than the rounded-up quarter.
        QTest::newRow("items of two letters do not count")
            << bankWith(1, items({choice(1, 'A', false, "解析", 2), choice(2, 'A', false, "解析", 2),
                                  choice(3, 'A', false, "解析", 2), choice(4, 'B')}))
            << QStringList();
        // 1 of 2 items is exactly half, not more than half.
        QTest::newRow("right option longest in half the items")
            << bankWith(1, items({choice(1, 'A', true), choice(2, 'B')})) << QStringList();
        // Items 1 and 2 have the longest right option: 2 of 3 is more than half.
        QTest::newRow("right option longest in most items; markup not counted")
            << bankWith(1, items({choice(1, 'A', true), choice(2, 'B', true), choice(3, 'C')}))
            << QStringList{kRadio +
                           "the right option is the longest in 2 of 3 single-answer items, more than "
                           "half (LEVEL_ID 1, 2)"};
        // Items 1 to 4 are flagged: null, "略", text containing "null", and a single space. Item 5
        // starts with "略" but is longer, so it passes.
        QTest::newRow("explanations missing, \"略\", \"null\" or blank")
            << bankWith(1, items({choice(1, 'A', false, QString()), choice(2, 'B', false, "略"),
                                  choice(3, 'C', false, "见null"), choice(4, 'D', false, " "),
                                  choice(5, 'E', false, "略去的步骤见教材")}))
            << QStringList{kRadio + "4 answerable items without an explanation (empty, \"略\" or "
                                    "\"null\") (LEVEL_ID 1, 2, 3, 4)"};
        // Both items have the longest right option and share the key A, yet only the missing
        // explanation of item 2 is reported for this kind.
        QTest::newRow("multiple choice: explanations only")
            << bankWith(2, items({choice(1, 'A', true), choice(2, 'A', true, "略")}))
            << QStringList{
                   "ICOM_CHECK_LEVEL_TABLE: chapter 101 (练习): 1 answerable item without an explanation "
                   "(empty, \"略\" or \"null\") (LEVEL_ID 2)"};
        // A matching group: the heading carries no explanation, its items do.
        QTest::newRow("matching: keys and explanations of the items")
            << bankWith(8, R"({ "id": 1, "config": 1, "text": "A B C D E", "answerCount": 5, "children": [
                   { "id": 2, "config": 1, "answer": "A", "explain": "x" },
                   { "id": 3, "config": 1, "answer": "A", "explain": "x" },
                   { "id": 4, "config": 1, "answer": "B", "explain": "x" },
                   { "id": 5, "config": 1, "answer": "C" } ] })")
            << QStringList{
                   "ICOM_B_RADIO_LEVEL_TABLE: chapter 101 (练习): the key A answers 2 of 4 single-answer "
                   "items, "
                   "more than a quarter (LEVEL_ID 2, 3)",
                   "ICOM_B_RADIO_LEVEL_TABLE: chapter 101 (练习): 1 answerable item without an explanation "
                   "(empty, \"略\" or \"null\") (LEVEL_ID 5)"};
        // Sub-questions of a single-choice case count; those of a multiple-choice case do not.
        QTest::newRow("case: single-choice sub-questions only")
            << bankWith(3, QStringLiteral(R"({ "id": 1, "config": 1, "type": 0, "children": [ %1 ] },
                                              { "id": 10, "config": 1, "type": 1, "children": [ %2 ] })")
                               .arg(items({choice(2, 'B', true), choice(3, 'B')}),
                                    items({choice(11, 'B', true), choice(12, 'B', true)})))
            << QStringList{"ICOM_ALL_LEVEL_TABLE: chapter 101 (练习): the key B answers 2 of 2 single-answer "
                           "items, more than a quarter (LEVEL_ID 2, 3)"};
    }
    // Each row's bank must produce exactly the expected lines in the expected order, with no
    // problems among them.
    void warnings() {
        QFETCH(QByteArray, bank);
        QFETCH(QStringList, expected);
        QCOMPARE(warningsOf(bank), expected);
    }

    // Item 1 has "略" as its explanation and would give a warning in a bank without problems.
    void bankWithProblemsGetsNoWarnings() {
        test::TempBank bank(bankWith(1, choice(1, 'A', true, "略")));
        // Emptying the exam configuration table turns the bank into one with problems; from then
        // on no finding may be a warning.
        bank.db().exec(QStringLiteral("delete from QBEX_EXAM_CONFIG"));
        for (const BankFinding& f : checkBank(bank.db()))
            QVERIFY2(f.severity != BankFinding::Severity::Warning, qPrintable(f.text));
    }
};

QTEST_GUILESS_MAIN(TestBankWarnings)
#include "test_bank_warnings.moc"
