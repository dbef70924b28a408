/*
 * Tests the JSON form of a bank from end to end: a document is imported into a new bank file,
 * exported back, and imported again, and the row dumps must agree. The helpers parse JSON the
 * tests supply, check one document against a subset of another, turn faults into text and wrap
 * tree entries in a minimal version 1 document. The data-driven rows pin each fault's message,
 * path and, where given, its line and column. Other slots check that a failed write leaves no bank
 * or temporary file, that an existing file is kept unless replaced, and that the created file is
 * not a plain SQLite file.
 */
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/authoring/BankExport.h"
#include "storage/authoring/BankImport.h"
#include "storage/authoring/Json.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace orlendo;
using namespace orlendo::authoring;

namespace {

// Every bank table and every question kind, written the way export writes it:
// all ids and codes given, null where a left-out key would be filled in.
QByteArray fixture() {
    return test::readFile(QStringLiteral(ORLENDO_BANK_FIXTURE));
}

// Parses or stops the whole run with qFatal, printing line, column and message; it is only used on
// JSON the tests themselves supply, so a parse error here means a broken test, not a failed one.
JsonValue parsed(const QByteArray& json) {
    JsonSyntaxError error;
    const auto v = parseJson(json, &error);
    if (!v)
        qFatal("test JSON does not parse: %d:%d %s", error.line, error.column, qPrintable(error.message));
    return *v;
}

// Everything `part` says is also in `whole` (which may say more: the values
// an import filled in). A null in `part` may be left out of `whole`.
bool contains(const JsonValue& whole, const JsonValue& part, const QString& path, QString* where) {
    // Objects match member by member, recursively; arrays need equal length and matching items in
    // order; everything else falls through to equality, so an object set against an array fails at
    // the last line.
    if (part.type() == JsonValue::Type::Object && whole.type() == JsonValue::Type::Object) {
        for (const JsonValue::Member& m : part.members()) {
            const JsonValue* theirs = whole.member(m.first);
            // A null in `part` may be missing from `whole`, but a null that is present must still
            // equal the value in `whole`.
            if (!theirs && m.second.isNull())
                continue;
            if (!theirs || !contains(*theirs, m.second, path + QLatin1Char('.') + m.first, where)) {
                // Only the first path written is kept, and the innermost failing member writes
                // first; for `part` {"a":[{"b":1}]} and `whole` {"a":[{"b":2}]}, `where` becomes
                // "$.a[0].b" and the outer levels leave it alone.
                if (where->isEmpty())
                    *where = path + QLatin1Char('.') + m.first;
                return false;
            }
        }
        return true;
    }
    if (part.type() == JsonValue::Type::Array && whole.type() == JsonValue::Type::Array) {
        // A length mismatch sets no path here; the enclosing object member then records the
        // array's own path, without an index.
        if (part.items().size() != whole.items().size())
            return false;
        for (size_t i = 0; i < part.items().size(); ++i) {
            if (!contains(whole.items()[i], part.items()[i], QStringLiteral("%1[%2]").arg(path).arg(i),
                          where))
                return false;
        }
        return true;
    }
    return whole == part;
}

// Each fault is formatted against the file name "f.json", one per line; no faults gives an empty
// string, which the tests compare against to mean success.
QString faultText(const std::vector<JsonFault>& faults) {
    QStringList lines;
    for (const JsonFault& f : faults)
        lines << f.toString(QStringLiteral("f.json"));
    return lines.join(QLatin1Char('\n'));
}

// `tree` is pasted in unchanged, so it must be a comma-separated list of JSON values, or empty for
// an empty tree.
QByteArray withTree(const char* tree) {
    return QByteArray(R"({"format": "orlendo-bank", "version": 1, "tree": [)") + tree + "]}";
}

} // namespace

class TestBankJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first export must equal the fixture exactly, and the second export must reproduce the
    // first export's text byte for byte, so toJson output is stable for equal banks.
    void exportGivesBackTheDocument() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.db3"));
        const QString second = dir.filePath(QStringLiteral("second.db3"));
        QCOMPARE(faultText(importBankJson(fixture(), first, ExistingFile::Keep)), QString());
        auto db = Database::open(first);
        const ExportResult exported = exportBank(*db);
        QVERIFY(exported.unplaced.isEmpty());
        // Exact equality holds only because the fixture spells out every id and code and writes
        // null where import would fill a value in; a document that leaves keys out needs
        // `contains` instead, as in the demo test.
        QVERIFY(exported.document == parsed(fixture()));

        const QByteArray text = toJson(exported.document);
        QCOMPARE(faultText(importBankJson(text, second, ExistingFile::Keep)), QString());
        auto again = Database::open(second);
        QCOMPARE(test::bankRows(*again), test::bankRows(*db));
        QCOMPARE(toJson(exportBank(*again).document), text);
    }

    // The demo bank may leave keys out, so the export is only required to contain it; "$" is the
    // root of the path reported on a mismatch.
    void demoBankRoundTrip() {
        const QByteArray demo = test::readFile(QStringLiteral(ORLENDO_DEMO_JSON));
        if (demo.isEmpty())
            QSKIP("data/demo-bank.json is not there yet");
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("demo.db3"));
        const QString second = dir.filePath(QStringLiteral("again.db3"));
        QCOMPARE(faultText(importBankJson(demo, first, ExistingFile::Keep)), QString());
        auto db = Database::open(first);
        const ExportResult exported = exportBank(*db);
        QVERIFY(exported.unplaced.isEmpty());
        QString where;
        QVERIFY2(contains(exported.document, parsed(demo), QStringLiteral("$"), &where), qPrintable(where));

        // The second leg compares rows rather than text, since the demo document and its export
        // can differ in the values that were filled in.
        QCOMPARE(faultText(importBankJson(toJson(exported.document), second, ExistingFile::Keep)), QString());
        auto again = Database::open(second);
        QCOMPARE(test::bankRows(*again), test::bankRows(*db));
    }

    // Ids are counted per table: in ICOM_RADIO_LEVEL_TABLE the largest given id is 5, so the next
    // stems get 6 and 7; among options the given 3 makes the left-out ones 4 and 5;
    // ICOM_ALL_LEVEL_TABLE has no id given, so it counts 1, 2, 3. A given code (9) is kept, the
    // others are positions, and top-level rows get -1 as their parent.
    void leftOutKeysAreFilledIn() {
        // Left-out ids count on from the largest id given in the table, in
        // document order; codes are positions; subjects come from the chapter.
        test::TempBank bank(withTree(R"(
            { "id": 1, "kind": 1, "subject": 7, "questions": [
                { "id": 5, "options": [ { "code": "A" }, { "id": 3, "code": "B" } ] },
                { "options": [ { "code": "A" } ] } ] },
            { "id": 2, "kind": 1, "questions": [ { "text": "x" } ] },
            { "id": 3, "kind": 3, "subject": 4, "questions": [ { "children": [ { }, { "code": 9 } ] } ] })"));
        Database& db = bank.db();
        // Each row becomes its values joined by spaces, with NULL spelled out so a missing subject
        // shows in the comparison.
        auto rows = [&db](const QString& sql) {
            QStringList out;
            Query q = db.query(sql);
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.columnCount(); ++i)
                    values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toText());
                out << values.join(QLatin1Char(' '));
            }
            return out;
        };
        QCOMPARE(rows(QStringLiteral(
                     "select LEVEL_ID, TREE_ID, LEVEL_CODE, SUBJECT_ID from ICOM_RADIO_LEVEL_TABLE "
                     "order by LEVEL_ID")),
                 QStringList({"5 1 1 7", "6 1 2 7", "7 2 1 NULL"}));
        QCOMPARE(
            rows(QStringLiteral("select QUESTION_ID, LEVEL_ID, QUESTION_CODE from ICOM_RADIO_QUESTION_TABLE "
                                "order by QUESTION_ID")),
            QStringList({"3 5 B", "4 5 A", "5 6 A"}));
        QCOMPARE(rows(QStringLiteral("select LEVEL_ID, UPPER_LEVEL_ID, LEVEL_CODE, SUBJECT_ID from "
                                     "ICOM_ALL_LEVEL_TABLE order by LEVEL_ID")),
                 QStringList({"1 -1 1 4", "2 1 1 4", "3 1 9 4"}));
        QCOMPARE(rows(QStringLiteral(
                     "select TREE_ID, ICO_TREE_ID from ICOM_QUESTION_TREE_TABLE order by TREE_ID")),
                 QStringList({"1 -1", "2 -1", "3 -1"}));
    }

    // Each row pairs a document with a fragment that must appear in the fault text; positions
    // appear only where the expected text shows "f.json:line:column".
    void faultsNameTheirPlace_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        QTest::newRow("syntax: line and column")
            << QByteArray("{\"format\": \"orlendo-bank\",\n \"version\": 1,\n \"tree\": [ {\"id\": 1 ]\n}")
            << QStringLiteral("f.json:3:21: expected ',' or '}' in an object, found ']'");
        // The text runs on into the newline, so the fault is a control character inside a text,
        // not a missing quote.
        QTest::newRow("syntax: text not closed")
            << QByteArray("{\"format\": \"orlendo-bank\n}")
            << QStringLiteral("f.json:1:25: control character U+000a inside a text");
        // The second key is reported at its own position, and the message names the line of the
        // first.
        QTest::newRow("key given twice")
            << QByteArray("{\"format\": \"orlendo-bank\", \"version\": 1,\n \"version\": 1}")
            << QStringLiteral(
                   "f.json:2:2: the key \"version\" appears twice in one object (first at line 1)");
        QTest::newRow("not UTF-8")
            << QByteArray("{\"format\": \"orlendo-bank\", \"version\": 1, \"kemu\": [{\"ID\": "
                          "\"\xC0\xAF\"}]}")
            << QStringLiteral("f.json:1:59: the file is not valid UTF-8");
        QTest::newRow("not an object")
            << QByteArray("[]") << QStringLiteral("f.json:1:1: $: expected an object, found a list");
        QTest::newRow("format") << QByteArray(R"({"format": "other", "version": 1})")
                                << QStringLiteral("$.format: must be \"orlendo-bank\"");
        QTest::newRow("version") << QByteArray(R"({"format": "orlendo-bank", "version": 2})")
                                 << QStringLiteral(
                                        "$.version: this program reads version 1 only, found the number 2");
        // Unknown keys are faults, not ignored, at the top level as in options.
        QTest::newRow("unknown top-level key")
            << QByteArray(R"({"format": "orlendo-bank", "version": 1, "tres": []})")
            << QStringLiteral("$.tres: unknown key \"tres\"; the top level takes format, version, kemu");
        QTest::newRow("list expected")
            << QByteArray(R"({"format": "orlendo-bank", "version": 1, "tree": {}})")
            << QStringLiteral("$.tree: expected a list, found an object");
        QTest::newRow("integer expected")
            << QByteArray(R"({"format": "orlendo-bank", "version": 1, "subjectTypes": [{"id": "1"}]})")
            << QStringLiteral("$.subjectTypes[0].id: expected an integer, found a text");
        QTest::newRow("required id") << withTree(R"({"title": "x"})")
                                     << QStringLiteral("$.tree[0]: the required key \"id\" is missing");
        QTest::newRow("option code a number")
            << withTree(R"({"id": 1, "kind": 0, "children": [ {"id": 2, "kind": 1, "questions": [
                   {"text": "q", "options": [ {"code": "A"}, {"code": 2} ] } ] } ] })")
            << QStringLiteral(
                   "$.tree[0].children[0].questions[0].options[1].code: expected a text, found the number 2");
        QTest::newRow("unknown option key")
            << withTree(R"({"id": 1, "kind": 1, "questions": [ {"options": [ {"txt": "A"} ] } ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].options[0].txt: unknown key \"txt\"; an option takes id, code, "
                   "text, right");
        QTest::newRow("questions on a node without questions")
            << withTree(R"({"id": 1, "kind": 0, "questions": [ {"text": "q"} ] })")
            << QStringLiteral(
                   "$.tree[0].questions: questions belong to chapters of kind 1, 2, 3, 4, 6, 8, 9; this "
                   "node's kind is 0");
        // Only the tail of the message is pinned here.
        QTest::newRow("questions without a kind") << withTree(R"({"id": 1, "questions": [ {"text": "q"} ] })")
                                                  << QStringLiteral("this node's kind is not given");
        QTest::newRow("sub-questions of single choice")
            << withTree(R"({"id": 1, "kind": 1, "questions": [ {"children": [ {"text": "q"} ] } ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].children: kind 1 (single choice) questions have no sub-questions");
        QTest::newRow("options of matching questions")
            << withTree(R"({"id": 1, "kind": 8, "questions": [ {"options": [ {"code": "A"} ] } ] })")
            << QStringLiteral("$.tree[0].questions[0].options: kind 8 (matching) questions have no options");
        QTest::newRow("answer of single choice")
            << withTree(R"({"id": 1, "kind": 1, "questions": [ {"answer": "A"} ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].answer: not allowed in a kind 1 (single choice) question: "
                   "ICOM_RADIO_LEVEL_TABLE has no ANSWER column");
        // Kind 9 allows three levels of questions and kind 3 two; each message names the first key
        // that goes one level too deep.
        QTest::newRow("English nested too deep")
            << withTree(R"({"id": 1, "kind": 9, "questions": [ {"children": [ {"children": [ {"children": [
                   {"text": "4"} ] } ] } ] } ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].children[0].children[0].children: kind 9 (English) questions "
                   "have at most 3 levels; this would be level 4");
        QTest::newRow("case nested too deep")
            << withTree(
                   R"({"id": 1, "kind": 3, "questions": [ {"children": [ {"children": [ {"text": "3"} ] } ] } ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].children[0].children: kind 3 (case analysis) questions have at "
                   "most 2 levels");
        // Tree ids are unique across the whole nested tree, and the message gives the path of the
        // first use.
        QTest::newRow("tree id twice")
            << withTree(R"({"id": 1, "kind": 0, "children": [ {"id": 2} ] }, {"id": 2})")
            << QStringLiteral("$.tree[1].id: id 2 is given twice in ICOM_QUESTION_TREE_TABLE (first at "
                              "$.tree[0].children[0].id)");
        // Stem ids are unique within one stem table even across chapters.
        QTest::newRow("question id twice in one stem table")
            << withTree(
                   R"({"id": 1, "kind": 1, "questions": [ {"id": 4} ] }, {"id": 2, "kind": 1, "questions": [ {"id": 4} ] })")
            << QStringLiteral("$.tree[1].questions[0].id: id 4 is given twice in ICOM_RADIO_LEVEL_TABLE");
        // An explicit null id is a fault once the question has options, since option rows name
        // their stem by LEVEL_ID.
        QTest::newRow("options need the question's id")
            << withTree(
                   R"({"id": 1, "kind": 1, "questions": [ {"id": null, "options": [ {"code": "A"} ] } ] })")
            << QStringLiteral(
                   "$.tree[0].questions[0].id: a question with options or sub-questions needs an id");
        QTest::newRow("stem with an event attribute")
            << withTree(R"({"id": 1, "kind": 1, "questions": [ {"text": "q"}, {"text": "q"}, {"text": "q"},
                   {"text": "见图<img src=x onerror=alert(1)>"} ] })")
            << QStringLiteral(
                   "f.json:2:29: $.tree[0].questions[3].text: holds script (the event attribute "
                   "onerror); bank text may carry pictures, tables and formatting, but nothing that runs");
        QTest::newRow("option with a script element")
            << withTree(
                   R"({"id": 1, "kind": 1, "questions": [ {"options": [ {"text": "<script>go()</script>"} ] } ] })")
            << QStringLiteral("$.tree[0].questions[0].options[0].text: holds script (a <script> element)");
        QTest::newRow("explanation with a script address")
            << withTree(
                   R"({"id": 1, "kind": 6, "questions": [ {"explain": "<a href='javascript:go()'>x</a>"} ] })")
            << QStringLiteral("$.tree[0].questions[0].explain: holds script (a javascript: address in href)");
        QTest::newRow("chapter title with a frame")
            << withTree(R"({"id": 1, "title": "<iframe src=x></iframe>"})")
            << QStringLiteral("$.tree[0].title: holds script (a <iframe> element)");
        // The parser rejects a number that is out of range, at its position, before any bank
        // checks run.
        QTest::newRow("id beyond any number")
            << withTree(R"({"id": 1e400})")
            << QStringLiteral("f.json:1:58: the number 1e400 is out of range");
        // Flags take true, false or an integer; a text is refused.
        QTest::newRow("flag")
            << withTree(R"({"id": 1, "kind": 2, "questions": [ {"options": [ {"right": "yes"} ] } ] })")
            << QStringLiteral("options[0].right: expected true, false or an integer, found a text");
    }
    // Each row imports into its own temporary directory, which must still be empty afterwards, so
    // a faulty document never leaves a bank or a temporary file.
    void faultsNameTheirPlace() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("bank.db3"));
        const QString faults = faultText(importBankJson(json, target, ExistingFile::Keep));
        QVERIFY2(faults.contains(expected), qPrintable(faults));
        QVERIFY(QDir(dir.path()).isEmpty()); // neither the bank nor a temporary file
    }

    // readBankJson reports every fault in document order instead of stopping at the first; the
    // second tree entry gives two faults, its text id and its unknown key.
    void everyFaultIsReported() {
        std::vector<JsonFault> faults;
        readBankJson(withTree(R"({"id": 1, "kind": 1, "questions": [ {"code": "1"}, {"text": 2} ] },
                                {"id": "3", "colour": "red"})"),
                     faults);
        const QStringList paths = [&] {
            QStringList p;
            for (const JsonFault& f : faults)
                p << f.path;
            return p;
        }();
        QCOMPARE(paths, QStringList({"$.tree[0].questions[0].code", "$.tree[0].questions[1].text",
                                     "$.tree[1].id", "$.tree[1].colour"}));
    }

    void failedWriteLeavesNothingBehind_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new bank") << false;
        QTest::newRow("bank replaced with force") << true;
    }
    // Leaving the try block by the DatabaseError must remove the temporary file, and with Replace
    // over an existing file it must leave that file's bytes untouched.
    void failedWriteLeavesNothingBehind() {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("bank.db3"));
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's bank");
        }
        QString temporary;
        try {
            NewBankFile file(target, ExistingFile::Replace);
            temporary = file.temporaryPath();
            file.db().exec(QStringLiteral("insert into kemu (ID) values ('x')"));
            // The temporary file exists while rows are being written, so the later check shows it
            // was removed and not merely never made.
            QVERIFY(QFileInfo::exists(temporary));
            file.db().exec(QStringLiteral("insert into no_such_table values (1)"));
            QFAIL("the statement should have failed");
        } catch (const DatabaseError&) {
        }
        QVERIFY(!temporary.isEmpty());
        QVERIFY(!QFileInfo::exists(temporary));
        // Hidden files are listed too, so a temporary file whose name starts with a dot would
        // still be counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
        if (existing)
            QCOMPARE(test::readFile(target), QByteArray("the user's bank"));
    }

    // Keep refuses an existing file with BankFileError and leaves its bytes alone; Replace then
    // puts the fixture's bank there, and afterwards only that one file is in the directory.
    void existingBankIsKeptWithoutForce() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("bank.db3"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's bank");
        }
        QVERIFY_THROWS_EXCEPTION(BankFileError, importBankJson(fixture(), target, ExistingFile::Keep));
        QCOMPARE(test::readFile(target), QByteArray("the user's bank"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        QCOMPARE(faultText(importBankJson(fixture(), target, ExistingFile::Replace)), QString());
        QCOMPARE(Database::open(target)->scalarText(QStringLiteral("select MZ from kemu")),
                 QStringLiteral("yaoshi1"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The bank must not begin with the plain SQLite header; with the sqlcipher shell installed,
    // the key and 4096-byte pages must read the data, while opening without a key must report "not
    // a database".
    void createdBankIsEncryptedWithFourKiBPages() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("bank.db3"));
        QCOMPARE(faultText(importBankJson(fixture(), target, ExistingFile::Keep)), QString());
        QVERIFY(!test::readFile(target).startsWith("SQLite format 3"));

        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (shell.isEmpty())
            QSKIP("the sqlcipher shell is not installed");
        // The script goes in on standard input; standard output and standard error come back
        // together, so both results and errors can be searched.
        auto run = [&](const QByteArray& script) {
            QProcess p;
            p.start(shell, {target});
            p.write(script);
            p.closeWriteChannel();
            p.waitForFinished();
            return p.readAllStandardOutput() + p.readAllStandardError();
        };
        const QByteArray withKey = run("PRAGMA key='brakonsVEMU@8341^KdW';\nPRAGMA cipher_page_size=4096;\n"
                                       "select MZ from kemu;\n");
        QVERIFY2(withKey.contains("yaoshi1"), withKey.constData());
        const QByteArray withoutKey = run("select MZ from kemu;\n");
        QVERIFY2(!withoutKey.contains("yaoshi1") && withoutKey.contains("not a database"),
                 withoutKey.constData());
    }
};

QTEST_GUILESS_MAIN(TestBankJson)
#include "test_bank_json.moc"
