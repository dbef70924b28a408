/*
 * Checks Database, the wrapper over an encrypted SQLite bank file, with Query, Transaction and the
 * schema helpers. The tests cover opening with and without the right pass phrase, error messages
 * in Chinese that name the file, NULL results, names matched without regard to case, nested
 * Transaction units, value conversions, bound text, queries running side by side, index creation,
 * the bound on prepared statements, and read-only banks. Raw sqlite3 calls are used where a result
 * must be checked from outside the wrapper: writing a bank with plain settings, and counting the
 * statements prepared on the connection.
 */
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <sqlite3.h>

using namespace orlendo;

class TestDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A plain SQLite file begins with the text "SQLite format 3"; an encrypted one must not.
    void fileIsEncryptedAndNeedsThePassPhrase() {
        test::TempBank bank;
        bank.db().insertRow(QStringLiteral("kemu"), {{QStringLiteral("ID"), QStringLiteral("药学")}});
        const QByteArray head = test::readFile(bank.path()).left(16);
        QVERIFY(!head.startsWith("SQLite format 3"));

        // The wrong pass phrase makes open throw; open without one uses the program's own phrase
        // and reads the row back.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(bank.path(), "wrong pass phrase"));
        auto reopened = Database::open(bank.path());
        QCOMPARE(reopened->scalarText(QStringLiteral("select ID from kemu")).value(), QStringLiteral("药学"));
    }

    void opensBankWithDefaultCipherSettings() {
        // A bank made by another SQLCipher with its default page size must open.
        QTemporaryDir dir;
        // The bank is written only through raw sqlite3 calls with a key and no other settings, so
        // the library's defaults apply.
        const QString path = dir.filePath(QStringLiteral("other.db3"));
        {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), 0);
            sqlite3_key(raw, Database::kPassPhrase, int(strlen(Database::kPassPhrase)));
            QCOMPARE(sqlite3_exec(raw, "create table kemu(ID text); insert into kemu values('x')", nullptr,
                                  nullptr, nullptr),
                     0);
            // The connection is closed before the wrapper opens the same file.
            sqlite3_close(raw);
        }
        auto db = Database::open(path);
        QCOMPARE(db->scalarText(QStringLiteral("select ID from kemu")).value(), QStringLiteral("x"));
    }

    // One row has no file at all; the other has 4096 bytes of 'x', which is not a database.
    void openFailuresNameFileAndCause_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("不存在");
        QTest::newRow("not a database")
            << QByteArray(4096, 'x') << true << QStringLiteral("不是本程序的题库文件");
    }
    void openFailuresNameFileAndCause() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Qb_Data.db3"));
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            Database::open(path);
            QFAIL("opened");
        } catch (const DatabaseError& e) {
            // The message must name both the path and the cause in Chinese.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            QVERIFY2(e.message().contains(cause), qPrintable(e.message()));
            // What the user reads is Chinese; the engine's own words are kept for the log.
            QVERIFY2(!e.message().mid(path.size()).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(e.message()));
        }
        // Opening must not leave a new empty file behind.
        QCOMPARE(QFileInfo::exists(path), create); // a missing file is not created
    }

    void nullMaximumIsNoValue() {
        test::TempBank bank;
        const QString max =
            QStringLiteral("select max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=7");
        // max() over no rows is SQL NULL, which comes back as an empty optional.
        QVERIFY(!bank.db().scalarInt(max).has_value());
        bank.db().insertRow(QStringLiteral("ICOM_RADIO_LEVEL_TABLE"),
                            {{QStringLiteral("TREE_ID"), 7}, {QStringLiteral("LEVEL_CODE"), 0}});
        QCOMPARE(bank.db().scalarInt(max), std::optional<qint64>(0)); // 0 is a value, not "none"
    }

    void namesMatchWithoutRegardToCase() {
        test::TempBank bank;
        Database& db = bank.db();
        // Table and column names are written in mixed case and still match the schema.
        db.insertRow(QStringLiteral("ICOM_Check_LEVEL_TABLE"), {{QStringLiteral("level_id"), 5},
                                                                {QStringLiteral("Tree_Id"), 9},
                                                                {QStringLiteral("CONFIG_ID"), 1}});
        db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), 5},
                                                     {QStringLiteral("TREE_ID"), 99},
                                                     {QStringLiteral("LEVEL_TYPE"), 2},
                                                     {QStringLiteral("FUNCTION_TYPE"), 1}});
        Query q = db.query(QStringLiteral("select * from ICOM_CHECK_LEVEL_TABLE a, tbl_collect b where "
                                          "b.FUNCTION_TYPE=1 and a.LEVEL_ID=b.LEVEL_ID order by config_id"));
        QVERIFY(q.next());
        // Both tables have TREE_ID; a lookup by name returns the column of the first table, 9, not
        // 99.
        QCOMPARE(q.value(QStringLiteral("tree_id")).toInt(), 9); // first table of the from clause wins
        QCOMPARE(q.value(QStringLiteral("Function_Type")).toInt(), 1);
        // A NULL column reads as null, and as empty text.
        QVERIFY(q.value(QStringLiteral("NOTES")).isNull());
        QCOMPARE(q.value(QStringLiteral("NOTES")).toText(), QString());
        // An unknown column name throws rather than returning null.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q.value(QStringLiteral("NO_SUCH_COLUMN")));
        QVERIFY(!q.next());
    }

    // Leaving a Transaction's scope without commit() rolls its work back.
    void transactionsCommitOrRollBack() {
        test::TempBank bank;
        Database& db = bank.db();
        const QString count = QStringLiteral("select count(*) from ICOM_Person_Machine");
        {
            Transaction t(db);
            db.insertRow(QStringLiteral("ICOM_Person_Machine"), {{QStringLiteral("LEVEL_ID"), 1}});
        } // not committed
        QCOMPARE(db.scalarInt(count).value(), 0);
        try {
            // The failing statement throws before commit(), so unwinding destroys t and rolls back
            // the row inserted before it.
            Transaction t(db);
            db.insertRow(QStringLiteral("ICOM_Person_Machine"), {{QStringLiteral("LEVEL_ID"), 1}});
            db.exec(QStringLiteral("insert into no_such_table values (1)"));
            t.commit();
        } catch (const DatabaseError&) {
        }
        QCOMPARE(db.scalarInt(count).value(), 0);
        // After the rollback no transaction is left open.
        QVERIFY(!db.inTransaction());
        {
            Transaction t(db);
            db.insertRow(QStringLiteral("ICOM_Person_Machine"), {{QStringLiteral("LEVEL_ID"), 1}});
            t.commit();
        }
        QCOMPARE(db.scalarInt(count).value(), 1);
        // IF_TRUE defaults to "not answered"
        QCOMPARE(db.scalarInt(QStringLiteral("select IF_TRUE from ICOM_Person_Machine")).value(), 0);
    }

    // Each row sets whether the inner unit commits, whether a statement in it fails, and whether
    // the outer unit commits.
    void transactionsNest_data() {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("innerFails");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<QList<int>>(
            "kept"); // LEVEL_IDs left: 1 and 3 written by the outer unit, 2 by the inner
        QTest::newRow("inner rolled back, outer kept") << false << false << true << QList<int>{1, 3};
        // The failure throws before the inner commit, so row 2 is lost, while rows 1 and 3 of the
        // outer unit stay.
        QTest::newRow("inner statement fails, outer goes on") << true << true << true << QList<int>{1, 3};
        QTest::newRow("both committed") << true << false << true << QList<int>{1, 2, 3};
        // An inner commit only holds if the outer unit commits as well.
        QTest::newRow("outer rolled back discards the committed inner")
            << true << false << false << QList<int>{};
    }
    void transactionsNest() {
        QFETCH(bool, innerCommits);
        QFETCH(bool, innerFails);
        QFETCH(bool, outerCommits);
        QFETCH(QList<int>, kept);
        test::TempBank bank;
        Database& db = bank.db();
        const QString table = QStringLiteral("ICOM_Person_Machine");
        {
            Transaction outer(db);
            QVERIFY(!outer.isNested());
            db.insertRow(table, {{QStringLiteral("LEVEL_ID"), 1}});
            try {
                Transaction inner(db);
                QVERIFY(inner.isNested());
                db.insertRow(table, {{QStringLiteral("LEVEL_ID"), 2}});
                if (innerFails)
                    db.exec(QStringLiteral("insert into no_such_table values (1)"));
                if (innerCommits)
                    inner.commit();
            } catch (const DatabaseError&) {
            }
            QVERIFY(db.inTransaction()); // the inner unit never ends the outer one
            db.insertRow(table, {{QStringLiteral("LEVEL_ID"), 3}});
            if (outerCommits)
                outer.commit();
        }
        QVERIFY(!db.inTransaction());
        QList<int> left;
        Query q = db.query(QStringLiteral("select LEVEL_ID from ICOM_Person_Machine order by LEVEL_ID"));
        while (q.next())
            left << int(q.value(0).toInt());
        QCOMPARE(left, kept);

        // Deeper nesting, and a unit inside a transaction begun without one.
        db.begin();
        {
            // Both units are nested inside the transaction begun by hand, so their commits leave
            // it open.
            Transaction a(db);
            Transaction b(db);
            db.insertRow(table, {{QStringLiteral("LEVEL_ID"), 9}});
            b.commit();
            a.commit();
        }
        // Rolling back the hand-begun transaction discards row 9 despite both inner commits.
        QVERIFY(db.inTransaction());
        db.rollback();
        QCOMPARE(
            db.scalarInt(QStringLiteral("select count(*) from ICOM_Person_Machine where LEVEL_ID=9")).value(),
            0);
    }

    void columnsReadAsTextIntegerAndDateTime() {
        test::TempBank bank;
        Database& db = bank.db();
        const QDateTime when(QDate(2027, 4, 17), QTime(9, 0));
        db.insertRow(QStringLiteral("TBL_SETDATE"),
                     {{QStringLiteral("ID"), 1}, {QStringLiteral("KAOSDATE"), when}});
        // updateRows takes a where clause with ? placeholders and the values bound to them.
        db.updateRows(QStringLiteral("TBL_SETDATE"), {{QStringLiteral("KAOSDATE"), when.addDays(1)}},
                      QStringLiteral("ID=?"), {1});
        Query q = db.query(QStringLiteral("select ID, KAOSDATE, 'x''y' as T from TBL_SETDATE"));
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("KAOSDATE")).toDateTime(), when.addDays(1));
        // An integer column reads as its decimal text, and the doubled quote in the SQL literal
        // reads back as one quote.
        QCOMPARE(q.value(QStringLiteral("ID")).toText(), QStringLiteral("1"));
        QCOMPARE(q.value(QStringLiteral("T")).toText(), QStringLiteral("x'y"));
        // Text that is not a number converts to 0.
        QCOMPARE(q.value(QStringLiteral("T")).toInt(), 0);
    }

    void boundTextNeedsNoEscaping() {
        test::TempBank bank;
        // The value holds a quote, a percent sign, a semicolon and a comment marker; bound as a
        // parameter it is stored and matched exactly as written.
        const QString note = QStringLiteral("it's 50% \"done\"; drop table tbl_collect; --");
        bank.db().insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("NOTES"), note}});
        QCOMPARE(bank.db()
                     .scalarText(QStringLiteral("select NOTES from tbl_collect where NOTES=?"), {note})
                     .value(),
                 note);
    }

    // The inner query uses the same SQL text while the outer one is still stepping; 3 × 3 = 9
    // pairs shows that the inner query neither resets nor moves the outer one.
    void nestedQueriesOfTheSameTextDoNotDisturbEachOther() {
        test::TempBank bank;
        Database& db = bank.db();
        for (int i = 1; i <= 3; ++i)
            db.insertRow(QStringLiteral("geshu"), {{QStringLiteral("ID"), i}});
        const QString sql = QStringLiteral("select ID from geshu order by ID");
        int pairs = 0;
        Query outer = db.query(sql);
        while (outer.next()) {
            Query inner = db.query(sql);
            while (inner.next())
                ++pairs;
        }
        QCOMPARE(pairs, 9);
    }

    void indexesAreAddedToABankWithoutThem() {
        test::TempBank bank;
        Database& db = bank.db();
        // Drops the index on the question table's LEVEL_ID so that ensureIndexes has to create it
        // again.
        db.execScript(QStringLiteral("drop index orl_icom_radio_question_table_level_id"));
        ensureIndexes(db);
        QVERIFY(db.scalarInt(QStringLiteral("select count(*) from sqlite_master where type='index' and "
                                            "tbl_name='ICOM_RADIO_QUESTION_TABLE'"))
                    .value() >= 1);
        // The options lookup of a page uses the index, not a scan.
        Query plan = db.query(
            QStringLiteral("explain query plan select * from ICOM_RADIO_QUESTION_TABLE where LEVEL_ID=5"));
        // The first plan row must mention an INDEX, meaning the lookup does not scan the table.
        QVERIFY(plan.next());
        QVERIFY2(plan.value(QStringLiteral("detail")).toText().contains(QStringLiteral("INDEX")),
                 qPrintable(plan.value(QStringLiteral("detail")).toText()));
    }

    // Statements built from id lists are each run once; they must not pile up for the life of the program.
    void preparedStatementsStayBounded() {
        test::TempBank bank;
        Database& db = bank.db();
        // Counts every statement prepared on the connection by walking sqlite3_next_stmt.
        auto liveStatements = [&] {
            int n = 0;
            for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s;
                 s = sqlite3_next_stmt(db.handle(), s))
                ++n;
            return n;
        };
        const QString repeated = QStringLiteral("select count(*) from tbl_collect where LEVEL_ID=?");
        // Each pass prepares a new SQL text with the numbers written into it, and runs one fixed
        // text with a bound parameter.
        for (int i = 0; i < 1000; ++i) {
            QCOMPARE(db.scalarInt(QStringLiteral("select count(*) from tbl_collect where LEVEL_ID in (%1,%2)")
                                      .arg(i)
                                      .arg(i + 1)),
                     0);
            db.scalarInt(repeated, {i});
        }
        // After 1000 distinct texts, the number of live statements must still be within
        // kStatementCacheSize.
        QVERIFY2(liveStatements() <= Database::kStatementCacheSize,
                 qPrintable(QString::number(liveStatements())));
        // The statement in steady use stays prepared, so running it again prepares nothing new.
        const int before = liveStatements();
        db.scalarInt(repeated, {5});
        QCOMPARE(liveStatements(), before);
    }

    // The bank is made read-only either by protecting the file or by protecting its folder.
    void readOnlyBankRefusesChangesPlainly_data() {
        QTest::addColumn<test::ReadOnlyBy>("by");
        QTest::newRow("file write-protected") << test::ReadOnlyBy::File;
        QTest::newRow("folder write-protected") << test::ReadOnlyBy::Folder;
    }
    void readOnlyBankRefusesChangesPlainly() {
        QFETCH(test::ReadOnlyBy, by);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Qb_Data.db3"));
        {
            // The bank is created, given a schema and a row while still writable, and closed at
            // the end of the block.
            auto db = Database::create(path);
            createSchema(*db);
            db->insertRow(QStringLiteral("kemu"), {{QStringLiteral("ID"), QStringLiteral("执业药师")}});
            QVERIFY(!db->isReadOnly());
        }
        const QByteArray before = test::readFile(path);
        {
            // While readOnly is alive the bank opens, reports itself read-only and can be read;
            // each change must throw with kReadOnlyMessage.
            test::ReadOnlyBank readOnly(path, by);
            auto db = Database::open(path);
            QVERIFY(db->isReadOnly());
            QCOMPARE(db->scalarText(QStringLiteral("select ID from kemu")), QStringLiteral("执业药师"));
            for (const QString& change :
                 {QStringLiteral("insert into tbl_collect (LEVEL_ID, FUNCTION_TYPE) values (1, 1)"),
                  QStringLiteral("delete from kemu")}) {
                try {
                    db->exec(change);
                    QFAIL(qPrintable(QStringLiteral("the change went through: ") + change));
                } catch (const DatabaseError& error) {
                    QCOMPARE(error.message(), Database::kReadOnlyMessage);
                }
            }
            // requireWritable throws for a read-only bank.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db->requireWritable());
        }
        // The file's bytes are unchanged after the refused changes.
        QCOMPARE(test::readFile(path), before);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
