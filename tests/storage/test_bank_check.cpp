#include "storage/Database.h"
#include "storage/authoring/BankCheck.h"
#include "storage/authoring/BankExport.h"
#include "storage/authoring/SyntheticBank.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::authoring;

namespace {

// The synthetic bank has rows of every table and kind; its layout
// (docs/synthetic-bank.md) fixes the ids the corruptions below use:
// chapters 10001 (kind 1), 20001 (kind 2), the first case text of
// ICOM_ALL_LEVEL_TABLE is LEVEL_ID 1, the first matching group of
// ICOM_B_RADIO_LEVEL_TABLE is LEVEL_ID 1 with sub-questions 2 to 5.
QString makeBank(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("bank.db3"));
    createSyntheticBank(path, {60, 3}, ExistingFile::Keep);
    return path;
}

QStringList linesOf(const std::vector<BankFinding>& findings, BankFinding::Severity severity) {
    QStringList lines;
    for (const BankFinding& f : findings) {
        if (f.severity == severity)
            lines << f.text;
    }
    return lines;
}

} // namespace

class TestBankCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void syntheticBankIsClean() {
        QTemporaryDir dir;
        const std::vector<BankFinding> findings = checkBankFile(makeBank(dir));
        QCOMPARE(linesOf(findings, BankFinding::Severity::Problem), QStringList());
        QCOMPARE(linesOf(findings, BankFinding::Severity::Note), QStringList());
    }

    void reportsWhatIsWrong_data() {
        QTest::addColumn<QString>("corruption");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("isProblem");

        QTest::newRow("missing bank table") << "drop table ICOM_CHECK_QUESTION_TABLE"
                                            << "ICOM_CHECK_QUESTION_TABLE: the table is missing" << true;
        QTest::newRow("missing user table is a note")
            << "drop table tbl_collect"
            << "tbl_collect: the table of the user's own records is missing; the program creates it at start"
            << false;
        QTest::newRow("missing column")
            << "alter table ICOM_MAIN_LEVEL_TABLE rename to old_main;"
               "create table ICOM_MAIN_LEVEL_TABLE as select LEVEL_ID, TREE_ID, SUBJECT_ID, LEVEL_VALUE, "
               "LEVEL_CODE, "
               "CONFIG_ID, UPPER_LEVEL_ID from old_main; drop table old_main"
            << "ICOM_MAIN_LEVEL_TABLE: the column EXPLAIN_VALUE is missing" << true;
        QTest::newRow("text in an integer column")
            << "update ICOM_RADIO_LEVEL_TABLE set LEVEL_CODE='abc' where LEVEL_ID in (4, 9)"
            << "ICOM_RADIO_LEVEL_TABLE: LEVEL_CODE holds text values where it should hold integers (LEVEL_ID "
               "4, 9)"
            << true;
        QTest::newRow("repeated id")
            << "update ICOM_RADIO_LEVEL_TABLE set LEVEL_ID=5 where LEVEL_ID=6"
            << "ICOM_RADIO_LEVEL_TABLE: LEVEL_ID values are used by more than one row: 5 (2 rows)" << true;
        QTest::newRow("missing id")
            << "update ICOM_RADIO_QUESTION_TABLE set QUESTION_ID=null where QUESTION_ID=3"
            << "ICOM_RADIO_QUESTION_TABLE: 1 row without QUESTION_ID (NULL)" << true;
        QTest::newRow("options of a missing stem") << "delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=1"
                                                   << "ICOM_RADIO_QUESTION_TABLE: options of the stem "
                                                      "(LEVEL_ID) 1, which is not in ICOM_RADIO_LEVEL_TABLE "
                                                      "(QUESTION_ID 1, 2, 3, 4"
                                                   << true;
        QTest::newRow("sub-questions of a missing parent")
            << "delete from ICOM_ALL_LEVEL_TABLE where LEVEL_ID=1"
            << "ICOM_ALL_LEVEL_TABLE: the parent row (UPPER_LEVEL_ID) 1 of these sub-questions does not "
               "exist "
               "(LEVEL_ID 2, 3, 4)"
            << true;
        QTest::newRow("sub-question without UPPER_LEVEL_ID")
            << "update ICOM_GB_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=null where LEVEL_ID=2"
            << "ICOM_GB_RADIO_LEVEL_TABLE: UPPER_LEVEL_ID is NULL; -1 marks a top-level row (LEVEL_ID 2)"
            << true;
        QTest::newRow("sub-question in another chapter")
            << "insert into ICOM_QUESTION_TREE_TABLE (TREE_ID, ICO_TREE_ID, LEVEL_TYPE) values (30001, 20, "
               "8);"
               "update ICOM_B_RADIO_LEVEL_TABLE set TREE_ID=30001 where LEVEL_ID=3"
            << "ICOM_B_RADIO_LEVEL_TABLE: these sub-questions are in another chapter than their parent row 1 "
               "(LEVEL_ID 3)"
            << true;
        QTest::newRow("nested too deep")
            << "update ICOM_B_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=2 where LEVEL_ID=3"
            << "ICOM_B_RADIO_LEVEL_TABLE: these rows lie deeper than the 2 levels kind 8 "
               "questions have (LEVEL_ID 3)"
            << true;
        QTest::newRow("loop of sub-questions")
            << "update ICOM_B_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=3 where LEVEL_ID=2;"
               "update ICOM_B_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=2 where LEVEL_ID=3"
            << "ICOM_B_RADIO_LEVEL_TABLE: following UPPER_LEVEL_ID from these rows runs round in a loop and "
               "never "
               "reaches a top-level row (LEVEL_ID 2, 3)"
            << true;
        QTest::newRow("unknown chapter kind")
            << "update ICOM_QUESTION_TREE_TABLE set LEVEL_TYPE=11 where TREE_ID=20"
            << "ICOM_QUESTION_TREE_TABLE: kind (LEVEL_TYPE) 11 is unknown" << true;
        QTest::newRow("chapter of a missing parent")
            << "update ICOM_QUESTION_TREE_TABLE set ICO_TREE_ID=5 where TREE_ID=20"
            << "ICOM_QUESTION_TREE_TABLE: the parent node (ICO_TREE_ID) 5 does not exist (TREE_ID 20)"
            << true;
        QTest::newRow("loop of chapters")
            << "update ICOM_QUESTION_TREE_TABLE set ICO_TREE_ID=10001 where TREE_ID=10;"
               "update ICOM_QUESTION_TREE_TABLE set ICO_TREE_ID=10 where TREE_ID=10001"
            << "ICOM_QUESTION_TREE_TABLE: following ICO_TREE_ID from these rows runs round in a loop and "
               "never "
               "reaches a top-level row (TREE_ID 10, 10001)"
            << true;
        QTest::newRow("stem of a missing chapter")
            << "update ICOM_RADIO_LEVEL_TABLE set TREE_ID=999 where LEVEL_ID=2"
            << "ICOM_RADIO_LEVEL_TABLE: the chapter (TREE_ID) 999 is not in ICOM_QUESTION_TREE_TABLE "
               "(LEVEL_ID 2)"
            << true;
        QTest::newRow("stem in a chapter of another kind")
            << "update ICOM_CHECK_LEVEL_TABLE set TREE_ID=10001 where LEVEL_ID=1"
            << "ICOM_CHECK_LEVEL_TABLE: holds questions of kind 2, but the chapter 10001 is of kind 1, so "
               "the program "
               "never shows them (LEVEL_ID 1)"
            << true;
        QTest::newRow("stem of a missing configuration")
            << "update ICOM_RADIO_LEVEL_TABLE set CONFIG_ID=77 where LEVEL_ID=3"
            << "ICOM_RADIO_LEVEL_TABLE: the question type configuration (CONFIG_ID) 77 is not in "
               "ICOM_SUBJECT_TYPE_CONFIG (LEVEL_ID 3)"
            << true;
        QTest::newRow("top-level stem without configuration")
            << "update ICOM_MAIN_LEVEL_TABLE set CONFIG_ID=null where LEVEL_ID=1"
            << "ICOM_MAIN_LEVEL_TABLE: top-level rows without CONFIG_ID" << true;
        QTest::newRow("configuration of a missing question type")
            << "delete from ICOM_SUBJECT_TYPE_TABLE where SUBJECT_TYPE_ID=2"
            << "ICOM_SUBJECT_TYPE_CONFIG: the question type (SUBJECT_TYPE_ID) 2 is not in "
               "ICOM_SUBJECT_TYPE_TABLE "
               "(CONFIG_ID 2)"
            << true;
        QTest::newRow("exam configuration of a missing question type")
            << "delete from ICOM_SUBJECT_TYPE_TABLE where SUBJECT_TYPE_ID=2"
            << "QBEX_EXAM_CONFIG: the question type of configuration 2 (SUBJECT_TYPE_ID 2) is missing, so "
               "the exam "
               "set-up leaves this part out (EXAM_ID 2, 6)"
            << true;
        QTest::newRow("exam configuration of a missing configuration")
            << "update QBEX_EXAM_CONFIG set CONFIG_ID=55 where EXAM_ID=1"
            << "QBEX_EXAM_CONFIG: the question type configuration (CONFIG_ID) 55 is not in "
               "ICOM_SUBJECT_TYPE_CONFIG "
               "(EXAM_ID 1)"
            << true;
        QTest::newRow("exam configuration of a missing exam type")
            << "delete from QBEX_EXAM_TYPE where EXAM_TYPE_ID=2"
            << "QBEX_EXAM_CONFIG: the exam type (EXAM_TYPE_ID) 2 is not in QBEX_EXAM_TYPE (EXAM_ID 5, 6, 7, "
               "8, 9)"
            << true;
        QTest::newRow("no exam configuration") << "delete from QBEX_EXAM_CONFIG"
                                               << "QBEX_EXAM_CONFIG: no row" << true;
        QTest::newRow("parent question type missing")
            << "update ICOM_SUBJECT_TYPE_TABLE set UP_SUBJECT_TYPE_ID=40 where SUBJECT_TYPE_ID=9"
            << "ICOM_SUBJECT_TYPE_TABLE: the parent question type (UP_SUBJECT_TYPE_ID) 40 does not exist "
               "(SUBJECT_TYPE_ID 9)"
            << true;
        QTest::newRow("answer letters out of range")
            << "update ICOM_B_RADIO_LEVEL_TABLE set ANSWER_COUNT=12 where LEVEL_ID=1"
            << "ICOM_B_RADIO_LEVEL_TABLE: ANSWER_COUNT 12 is outside 0 to 10 (letters A to J) (LEVEL_ID 1)"
            << true;
        QTest::newRow("unknown case text type")
            << "update ICOM_ALL_LEVEL_TABLE set LEVEL_TYPE=4 where LEVEL_ID=1"
            << "ICOM_ALL_LEVEL_TABLE: case texts of type (LEVEL_TYPE) 4" << true;
        QTest::newRow("section text of a missing outline node")
            << "delete from ICOM_OUTLINE_TABLE where OUTLINE_ID=2"
            << "ICOM_OUTLINE_VALUE_TABLE: the section text of outline node 2, which does not exist" << true;
    }
    void reportsWhatIsWrong() {
        QFETCH(QString, corruption);
        QFETCH(QString, expected);
        QFETCH(bool, isProblem);
        QTemporaryDir dir;
        const QString path = makeBank(dir);
        Database::open(path)->execScript(corruption);

        const std::vector<BankFinding> findings = checkBankFile(path);
        const QStringList problems = linesOf(findings, BankFinding::Severity::Problem);
        const QStringList notes = linesOf(findings, BankFinding::Severity::Note);
        const QStringList& where = isProblem ? problems : notes;
        QVERIFY2(!where.filter(expected).isEmpty(),
                 qPrintable(QStringLiteral("problems:\n%1\nnotes:\n%2")
                                .arg(problems.join(QLatin1Char('\n')), notes.join(QLatin1Char('\n')))));
        if (!isProblem)
            QCOMPARE(problems, QStringList());
    }

    void fileThatDoesNotOpenIsOneProblem_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("not a database") << QByteArray(8192, 'x') << QByteArray(Database::kPassPhrase);
        QTest::newRow("another pass phrase") << QByteArray() << QByteArray("another pass phrase");
    }
    void fileThatDoesNotOpenIsOneProblem() {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, key);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("other.db3"));
        if (content.isEmpty()) {
            path = makeBank(dir);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const std::vector<BankFinding> findings = checkBankFile(path, key);
        QCOMPARE(findings.size(), size_t(1));
        QVERIFY2(findings[0].text.startsWith(QStringLiteral("cannot open the bank: ")),
                 qPrintable(findings[0].text));
        QVERIFY(findings[0].text.contains(path));
    }

    void exportNamesRowsWithoutPlace() {
        QTemporaryDir dir;
        const QString path = makeBank(dir);
        auto db = Database::open(path);
        QVERIFY(exportBank(*db).unplaced.isEmpty());
        db->execScript(QStringLiteral("delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=1;"
                                      "update ICOM_QUESTION_TREE_TABLE set ICO_TREE_ID=5 where TREE_ID=20"));
        const QStringList unplaced = exportBank(*db).unplaced;
        QVERIFY2(!unplaced.filter(QStringLiteral("ICOM_RADIO_QUESTION_TABLE: ")).isEmpty(),
                 qPrintable(unplaced.join('\n')));
        QVERIFY(!unplaced.filter(QStringLiteral("ICOM_QUESTION_TREE_TABLE: ")).isEmpty());
        QVERIFY(!unplaced.filter(QStringLiteral("ICOM_CHECK_LEVEL_TABLE: ")).isEmpty()); // below chapter 20
    }
};

QTEST_GUILESS_MAIN(TestBankCheck)
#include "test_bank_check.moc"
