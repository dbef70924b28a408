/*
 * Tests checkBankFile's report on a synthetic bank. The untouched bank must give no findings apart
 * from its random content warnings, and each SQL corruption must give its expected line, as a
 * problem or as a note. Other tests cover findActiveMarkup on texts that would or would not run as
 * script, files that cannot be opened, a page overwritten in the middle of the file, a LEVEL_CODE
 * warning and the rows exportBank cannot place. Each test builds its own bank in a QTemporaryDir
 * through makeBank, so no corruption carries over.
 */
#include "storage/Database.h"
#include "storage/authoring/ActiveMarkup.h"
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
    // The chapter-code test below relies on chapter 10001 of this bank holding 60 rows.
    createSyntheticBank(path, {60, 3}, ExistingFile::Keep);
    return path;
}

// The synthetic bank's keys and option lengths are drawn at random, so the
// content warnings (tested on their own in test_bank_warnings) are left out.
bool isContentWarning(const BankFinding& f) {
    // Recognised only by phrases in the text, so every other warning still reaches the
    // comparisons.
    return f.severity == BankFinding::Severity::Warning &&
           (f.text.contains(u"single-answer items") || f.text.contains(u"without an explanation"));
}

// The texts of one severity's findings, in the report's order, with content warnings dropped.
QStringList linesOf(const std::vector<BankFinding>& findings, BankFinding::Severity severity) {
    QStringList lines;
    for (const BankFinding& f : findings) {
        if (f.severity == severity && !isContentWarning(f))
            lines << f.text;
    }
    return lines;
}

} // namespace

class TestBankCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The untouched bank must report nothing at any of the three severities.
    void syntheticBankIsClean() {
        QTemporaryDir dir;
        const std::vector<BankFinding> findings = checkBankFile(makeBank(dir));
        QCOMPARE(linesOf(findings, BankFinding::Severity::Problem), QStringList());
        QCOMPARE(linesOf(findings, BankFinding::Severity::Warning), QStringList());
        QCOMPARE(linesOf(findings, BankFinding::Severity::Note), QStringList());
    }

    // What question text may carry, and the pieces that would run in a page, also disguised.
    void activeMarkupIsFound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // empty: allowed
        // The rows up to "words that only look like it" must all give an empty result: comparison
        // signs in text, pictures, tables, styles and plain links are allowed, and so are words
        // containing "on" or "javascript" outside any attribute.
        QTest::newRow("plain text") << "阿司匹林 < 100 mg 且 > 50 mg"
                                    << "";
        QTest::newRow("picture") << R"(见图<img src="images/1.png" width=200>)"
                                 << "";
        QTest::newRow("sub- and superscripts, line break") << "H<sub>2</sub>O, 10<sup>3</sup><br/>"
                                                           << "";
        QTest::newRow("table") << "<table border=1><tr><td>甲</td></tr></table>"
                               << "";
        QTest::newRow("styled span") << R"(<span style="color:red;font-weight:bold">注意</span>)"
                                     << "";
        QTest::newRow("link to a page") << R"(<a href="https://example.org/a">见</a>)"
                                        << "";
        QTest::newRow("words that only look like it") << "one=1 onion online: javascript 入门"
                                                      << "";
        // The script element is found in any case, and whether a space, a slash or '>' follows its
        // name.
        QTest::newRow("script element") << "<script>alert(1)</script>"
                                        << "a <script> element";
        QTest::newRow("script element in capitals") << "<SCRIPT src=x></SCRIPT>"
                                                    << "a <script> element";
        QTest::newRow("script element with slash") << "<script/src=x>"
                                                   << "a <script> element";
        // Event attributes are found after a space, after a slash, straight after a closing quote,
        // and past a '>' inside a quoted value. The last case means a tag does not end at the
        // first '>' the scan meets.
        QTest::newRow("event attribute") << "<img src=x onerror=alert(1)>"
                                         << "the event attribute onerror";
        QTest::newRow("event attribute after a slash") << "<img/onerror=alert(1)>"
                                                       << "the event attribute onerror";
        QTest::newRow("event attribute after a quoted value") << R"x(<img src="x"onerror="alert(1)">)x"
                                                              << "the event attribute onerror";
        QTest::newRow("event attribute after a quoted '>'") << R"(<img alt=">" onload=alert(1) src=x>)"
                                                            << "the event attribute onload";
        QTest::newRow("event attribute in capitals") << "<body ONLOAD=go()>"
                                                     << "the event attribute onload";
        // A javascript: address in href is still found with a tab inside the word and with
        // character references, decimal or hexadecimal, standing for some of its letters.
        QTest::newRow("script address") << R"x(<a href="javascript:alert(1)">x</a>)x"
                                        << "a javascript: address in href";
        QTest::newRow("script address with a tab and a reference")
            << "<a href=\"jav\tascr&#105;pt&colon;alert(1)\">x</a>"
            << "a javascript: address in href";
        QTest::newRow("script address, hexadecimal references") << R"(<a href='&#x6A;avascript:go()'>x</a>)"
                                                                << "a javascript: address in href";
        // A vbscript: address in mixed case and without quotes gets its own description.
        QTest::newRow("vbscript address") << "<a href=VBScript:msgbox(1)>x</a>"
                                          << "a vbscript: address in href";
        // These elements are reported by tag name alone, whatever their attributes.
        QTest::newRow("inline frame") << R"(<iframe src="https://example.org"></iframe>)"
                                      << "a <iframe> element";
        QTest::newRow("frame set") << "<frameset><frame src=a.html></frameset>"
                                   << "a <frameset> element";
        QTest::newRow("object") << R"(<object data="x.swf"></object>)"
                                << "a <object> element";
        QTest::newRow("embed") << R"(<embed src="x.svg">)"
                               << "a <embed> element";
        QTest::newRow("base address") << R"(<base href="https://example.org/">)"
                                      << "a <base> element";
        QTest::newRow("refresh") << R"(<meta http-equiv="refresh" content="0;url=x">)"
                                 << "a <meta> element";
    }
    void activeMarkupIsFound() {
        QFETCH(QString, text);
        QFETCH(QString, found);
        // The returned description is compared exactly, so "found" must match it word for word.
        QCOMPARE(findActiveMarkup(text), found);
    }

    // Each row runs an SQL script on a fresh bank. It then looks for the expected text within some
    // line of the chosen severity, so an expected text may be the start of a longer line.
    void reportsWhatIsWrong_data() {
        QTest::addColumn<QString>("corruption");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("isProblem");

        QTest::newRow("missing bank table") << "drop table ICOM_CHECK_QUESTION_TABLE"
                                            << "ICOM_CHECK_QUESTION_TABLE: the table is missing" << true;
        // Only a note, because the program creates this table; the test also requires that no
        // problem comes with it.
        QTest::newRow("missing user table is a note")
            << "drop table tbl_collect"
            << "tbl_collect: the table of the user's own records is missing; the program creates it at start"
            << false;
        // The table is rebuilt under its own name without EXPLAIN_VALUE, so only that one column
        // goes missing.
        QTest::newRow("missing column")
            << "alter table ICOM_MAIN_LEVEL_TABLE rename to old_main;"
               "create table ICOM_MAIN_LEVEL_TABLE as select LEVEL_ID, TREE_ID, SUBJECT_ID, LEVEL_VALUE, "
               "LEVEL_CODE, "
               "CONFIG_ID, UPPER_LEVEL_ID from old_main; drop table old_main"
            << "ICOM_MAIN_LEVEL_TABLE: the column EXPLAIN_VALUE is missing" << true;
        // Both bad rows are named in one line, with their ids in ascending order.
        QTest::newRow("text in an integer column")
            << "update ICOM_RADIO_LEVEL_TABLE set LEVEL_CODE='abc' where LEVEL_ID in (4, 9)"
            << "ICOM_RADIO_LEVEL_TABLE: LEVEL_CODE holds text values where it should hold integers (LEVEL_ID "
               "4, 9)"
            << true;
        // Row 6 takes id 5, so id 5 is held by 2 rows.
        QTest::newRow("repeated id")
            << "update ICOM_RADIO_LEVEL_TABLE set LEVEL_ID=5 where LEVEL_ID=6"
            << "ICOM_RADIO_LEVEL_TABLE: LEVEL_ID values are used by more than one row: 5 (2 rows)" << true;
        QTest::newRow("missing id")
            << "update ICOM_RADIO_QUESTION_TABLE set QUESTION_ID=null where QUESTION_ID=3"
            << "ICOM_RADIO_QUESTION_TABLE: 1 row without QUESTION_ID (NULL)" << true;
        // The expected text stops before the closing parenthesis, so it matches as long as ids 1
        // to 4 lead the list.
        QTest::newRow("options of a missing stem") << "delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=1"
                                                   << "ICOM_RADIO_QUESTION_TABLE: options of the stem "
                                                      "(LEVEL_ID) 1, which is not in ICOM_RADIO_LEVEL_TABLE "
                                                      "(QUESTION_ID 1, 2, 3, 4"
                                                   << true;
        // Deleting case text 1 leaves its sub-questions 2, 3 and 4 without a parent.
        QTest::newRow("sub-questions of a missing parent")
            << "delete from ICOM_ALL_LEVEL_TABLE where LEVEL_ID=1"
            << "ICOM_ALL_LEVEL_TABLE: the parent row (UPPER_LEVEL_ID) 1 of these sub-questions does not "
               "exist "
               "(LEVEL_ID 2, 3, 4)"
            << true;
        // NULL is a problem here, since only -1 marks a top-level row.
        QTest::newRow("sub-question without UPPER_LEVEL_ID")
            << "update ICOM_GB_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=null where LEVEL_ID=2"
            << "ICOM_GB_RADIO_LEVEL_TABLE: UPPER_LEVEL_ID is NULL; -1 marks a top-level row (LEVEL_ID 2)"
            << true;
        // Adds chapter 30001 of kind 8 under node 20 and moves sub-question 3 into it, away from
        // its parent row 1.
        QTest::newRow("sub-question in another chapter")
            << "insert into ICOM_QUESTION_TREE_TABLE (TREE_ID, ICO_TREE_ID, LEVEL_TYPE) values (30001, 20, "
               "8);"
               "update ICOM_B_RADIO_LEVEL_TABLE set TREE_ID=30001 where LEVEL_ID=3"
            << "ICOM_B_RADIO_LEVEL_TABLE: these sub-questions are in another chapter than their parent row 1 "
               "(LEVEL_ID 3)"
            << true;
        // 3 under 2 under 1 makes three levels, one more than the 2 levels of kind 8.
        QTest::newRow("nested too deep")
            << "update ICOM_B_RADIO_LEVEL_TABLE set UPPER_LEVEL_ID=2 where LEVEL_ID=3"
            << "ICOM_B_RADIO_LEVEL_TABLE: these rows lie deeper than the 2 levels kind 8 "
               "questions have (LEVEL_ID 3)"
            << true;
        // Rows 2 and 3 become each other's parents, so neither reaches a top-level row.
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
        // Chapters 10 and 10001 become each other's parents.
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
        // This table holds kind 2 questions; moving one into chapter 10001, which is of kind 1,
        // hides it.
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
        // This corruption is the same as in the next row; each row checks one of the two lines it
        // produces.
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
        // Exam type 2 is used by exam rows 5 to 9, and all five are named.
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
        // 12 is above the upper bound of 10.
        QTest::newRow("answer letters out of range")
            << "update ICOM_B_RADIO_LEVEL_TABLE set ANSWER_COUNT=12 where LEVEL_ID=1"
            << "ICOM_B_RADIO_LEVEL_TABLE: ANSWER_COUNT 12 is outside 0 to 10 (letters A to J) (LEVEL_ID 1)"
            << true;
        QTest::newRow("unknown case text type")
            << "update ICOM_ALL_LEVEL_TABLE set LEVEL_TYPE=4 where LEVEL_ID=1"
            << "ICOM_ALL_LEVEL_TABLE: case texts of type (LEVEL_TYPE) 4" << true;
        // Both stems are named in one line, along with the description findActiveMarkup gives.
        QTest::newRow("stems holding script")
            << "update ICOM_RADIO_LEVEL_TABLE set LEVEL_VALUE='<img src=x onerror=alert(1)>' where LEVEL_ID "
               "in "
               "(2, 3)"
            << "ICOM_RADIO_LEVEL_TABLE: LEVEL_VALUE holds script (the event attribute onerror), which the "
               "question pages would run (LEVEL_ID 2, 3)"
            << true;
        // No id list is expected, so the line matches whatever follows the description.
        QTest::newRow("option holding a script element")
            << "update ICOM_CHECK_QUESTION_TABLE set QUESTION_VALUE='A<script>x()</script>' where "
               "QUESTION_ID=4"
            << "ICOM_CHECK_QUESTION_TABLE: QUESTION_VALUE holds script (a <script> element)" << true;
        // These bytes are stored as text but are not valid UTF-8, so the check must report them
        // rather than read them.
        QTest::newRow("text that is not UTF-8")
            << "update ICOM_RADIO_QUESTION_TABLE set QUESTION_VALUE=cast(x'b0a2cbbe' as text) where "
               "QUESTION_ID=5"
            << "ICOM_RADIO_QUESTION_TABLE: QUESTION_VALUE holds text that is not valid UTF-8 (QUESTION_ID 5)"
            << true;
        // Deleting outline node 2 leaves its section text behind without a node.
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
        // The handle is a temporary, destroyed at the end of this statement, before checkBankFile
        // opens the file.
        Database::open(path)->execScript(corruption);

        const std::vector<BankFinding> findings = checkBankFile(path);
        const QStringList problems = linesOf(findings, BankFinding::Severity::Problem);
        const QStringList notes = linesOf(findings, BankFinding::Severity::Note);
        const QStringList& where = isProblem ? problems : notes;
        // On failure the message lists every problem and note, so the actual wording can be
        // compared with the expected one.
        QVERIFY2(!where.filter(expected).isEmpty(),
                 qPrintable(QStringLiteral("problems:\n%1\nnotes:\n%2")
                                .arg(problems.join(QLatin1Char('\n')), notes.join(QLatin1Char('\n')))));
        // A corruption that only gives a note must add no problem.
        if (!isProblem)
            QCOMPARE(problems, QStringList());
    }

    void fileThatDoesNotOpenIsOneProblem_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("key");
        // Two ways of failing to open: 8192 bytes of filler with the right pass phrase, or a real
        // bank with another pass phrase. Empty content selects the second way.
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
        // However the open fails, it is exactly one finding, and that finding names the path.
        QCOMPARE(findings.size(), size_t(1));
        QVERIFY2(findings[0].text.startsWith(QStringLiteral("cannot open the bank: ")),
                 qPrintable(findings[0].text));
        QVERIFY(findings[0].text.contains(path));
    }

    void chapterCodesFarAboveTheQuestionsAreAWarning() {
        QTemporaryDir dir;
        const QString path = makeBank(dir);
        // One row of chapter 10001 gets code 300000 while the chapter holds 60 rows, which must
        // give one warning and no problem.
        Database::open(path)->exec(
            QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set LEVEL_CODE=300000 where LEVEL_ID=7"));
        const std::vector<BankFinding> findings = checkBankFile(path);
        const QStringList warnings = linesOf(findings, BankFinding::Severity::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].startsWith(QStringLiteral("ICOM_RADIO_LEVEL_TABLE: the chapter 10001 (")),
                 qPrintable(warnings[0]));
        QVERIFY2(warnings[0].contains(QStringLiteral("has 60 rows but its highest LEVEL_CODE is 300000")),
                 qPrintable(warnings[0]));
        QCOMPARE(linesOf(findings, BankFinding::Severity::Problem), QStringList());
    }

    // A page of the file overwritten: the damage is a problem, and the check never stops with an error.
    void damagedFileIsAProblem() {
        QTemporaryDir dir;
        const QString path = makeBank(dir);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Finds the middle of the file rounded down to a 4096-byte boundary. A 40960-byte file
            // gives offset 20480, and 512 bytes are then written from 20680.
            const qint64 page = (f.size() / 4096 / 2) * 4096;
            QVERIFY(f.seek(page + 200));
            // The file closes at the end of this block, before the check opens it.
            f.write(QByteArray(512, '\x5a'));
        }
        std::vector<BankFinding> findings;
        // A DatabaseError that escapes the check fails the test with its message instead of ending
        // the run.
        try {
            findings = checkBankFile(path);
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(QStringLiteral("the check stopped: ") + e.message()));
        }
        const QStringList problems = linesOf(findings, BankFinding::Severity::Problem);
        QVERIFY2(!problems.filter(QStringLiteral("the file is damaged: ")).isEmpty(),
                 qPrintable(problems.join('\n')));
    }

    void exportNamesRowsWithoutPlace() {
        QTemporaryDir dir;
        const QString path = makeBank(dir);
        auto db = Database::open(path);
        // The untouched bank exports with no unplaced rows.
        QVERIFY(exportBank(*db).unplaced.isEmpty());
        // Deleting stem 1 leaves its options without a stem, and moving chapter 20 under node 5,
        // which does not exist, leaves that chapter without a place.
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
