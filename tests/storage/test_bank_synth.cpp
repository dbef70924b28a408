/*
 * Tests the generated bank: createSyntheticBank builds a file from a question count and a seed.
 * One test reads back its layout: chapter sizes, shares of each question kind, options, text sizes
 * and the start-up tables the program needs. Another shows that equal seeds give equal banks.
 */
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/authoring/BankCheck.h"
#include "storage/authoring/SyntheticBank.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::authoring;

namespace {

// Keep means an existing file would be refused, so each call uses a new name in a fresh temporary
// directory.
QString synth(const QTemporaryDir& dir, const QString& name, qint64 questions, quint64 seed) {
    const QString path = dir.filePath(name);
    createSyntheticBank(path, {questions, seed}, ExistingFile::Keep);
    return path;
}

QStringList column(Database& db, const QString& sql) {
    QStringList values;
    Query q = db.query(sql);
    // Only the first column of each row is kept, as text.
    while (q.next())
        values << q.value(0).toText();
    return values;
}

} // namespace

class TestBankSynth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 2500 questions with seed 1 must pass checkBankFile with no problems or notes; warnings are
    // filtered out by linesOf.
    void layoutServesTheBenchmarks() {
        QTemporaryDir dir;
        const QString path = synth(dir, QStringLiteral("bank.db3"), 2500, 1);
        QCOMPARE(linesOf(checkBankFile(path)), QStringList());
        auto db = Database::open(path);

        // One section of single-choice chapters of exactly 1,000; the last takes the rest.
        QCOMPARE(column(*db, QStringLiteral(
                                 "select count(s.LEVEL_ID) from ICOM_QUESTION_TREE_TABLE t left join "
                                 "ICOM_RADIO_LEVEL_TABLE s on s.TREE_ID = t.TREE_ID where t.ICO_TREE_ID = 10 "
                                 "and t.LEVEL_TYPE = 1 group by t.TREE_ID order by t.ORDERNUMBER")),
                 QStringList({"1000", "1000", "500"}));
        // The total in the table equals the sum of those chapters, so no single-choice stem lies
        // outside that section.
        QCOMPARE(column(*db, QStringLiteral("select count(*) from ICOM_RADIO_LEVEL_TABLE")),
                 QStringList({"2500"}));

        // Every other kind has chapters with rows, about a tenth of the questions in all.
        qint64 others = 0;
        // Each kind other than single choice needs rows in chapters of its own kind; their total
        // must be from 250 to 299, about 10 to 12 percent of 2500.
        for (const int kind : questionKinds()) {
            if (kind == kind::Single)
                continue;
            const qint64 rows =
                db->scalarInt(QStringLiteral("select count(*) from %1 s join ICOM_QUESTION_TREE_TABLE t "
                                             "on s.TREE_ID = t.TREE_ID where t.LEVEL_TYPE = %2")
                                  .arg(stemTableOf(kind))
                                  .arg(kind))
                    .value_or(0);
            QVERIFY2(rows > 0, qPrintable(stemTableOf(kind)));
            others += rows;
        }
        QVERIFY2(others >= 250 && others < 300, qPrintable(QString::number(others)));

        // Choice questions: 4 or 5 options, exactly one right.
        QCOMPARE(column(*db, QStringLiteral(
                                 "select LEVEL_ID from ICOM_RADIO_QUESTION_TABLE group by LEVEL_ID having "
                                 "count(*) not in (4, 5) or sum(IF_RIGHT) <> 1")),
                 QStringList());
        // Real sizes: about 750 bytes per question with its options, text and numbers.
        const qint64 textBytes =
            db->scalarInt(QStringLiteral(
                              "select (select sum(length(cast(LEVEL_VALUE as blob)) + "
                              "length(cast(EXPLAIN_VALUE as blob))) from ICOM_RADIO_LEVEL_TABLE) + (select "
                              "sum(length(cast(QUESTION_VALUE as blob))) from ICOM_RADIO_QUESTION_TABLE)"))
                .value_or(0) /
            2500;
        QVERIFY2(textBytes > 600 && textBytes < 800, qPrintable(QString::number(textBytes)));
        // The program starts with it: exam types with configurations, a subject, an outline.
        QVERIFY(db->scalarInt(QStringLiteral("select count(*) from QBEX_EXAM_CONFIG")).value_or(0) > 0);
        QVERIFY(db->scalarInt(QStringLiteral("select count(*) from ICOM_OUTLINE_VALUE_TABLE")).value_or(0) >
                0);
        QCOMPARE(column(*db, QStringLiteral("select count(*) from kemu")), QStringList({"1"}));
    }

    // Equal seeds must give identical row dumps; seed 10 against seed 9 must differ.
    void sameSeedSameBank() {
        QTemporaryDir dir;
        auto a = Database::open(synth(dir, QStringLiteral("a.db3"), 300, 9));
        auto b = Database::open(synth(dir, QStringLiteral("b.db3"), 300, 9));
        auto c = Database::open(synth(dir, QStringLiteral("c.db3"), 300, 10));
        const QStringList rows = test::bankRows(*a);
        QCOMPARE(test::bankRows(*b), rows);
        QVERIFY(test::bankRows(*c) != rows);
    }

private:
    // Problems and notes; the content warnings (keys drawn at random cluster
    // now and then) are about authored banks, not this generated one.
    static QStringList linesOf(const std::vector<BankFinding>& findings) {
        QStringList lines;
        for (const BankFinding& f : findings) {
            // Problems and notes are kept; only warnings are dropped.
            if (f.severity != BankFinding::Severity::Warning)
                lines << f.text;
        }
        return lines;
    }
};

QTEST_GUILESS_MAIN(TestBankSynth)
#include "test_bank_synth.moc"
