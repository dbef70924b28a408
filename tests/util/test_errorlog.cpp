/*
 * Tests that ProcessLog writes each message, stamped with the installed clock's time, to a file
 * named after that time's day in the log folder of a temporary program folder, and that it creates
 * that folder when it is missing. FixedClock sets the time of each message, so the day boundary
 * can be crossed between two writes.
 */
#include "support/TestSupport.h"
#include "util/ErrorLog.h"

#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {
// Parses an ISO 8601 time without offset as local time; a malformed text gives an invalid
// QDateTime.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}
} // namespace

class TestErrorLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesGoToTheFileOfTheirDay_data();
    void linesGoToTheFileOfTheirDay();
    void missingLogFolderIsCreated();
};

// Each row writes two messages, the clock moved between them; the expected
// text of every day file afterwards.
void TestErrorLog::linesGoToTheFileOfTheirDay_data() {
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QByteArray>>("contents");

    QTest::newRow("same day, in order")
        << at("2015-06-01T09:05:07") << at("2015-06-01T23:59:59") << QStringList{"2015-06-01Log.txt"}
        << QList<QByteArray>{"2015-06-01 09:05:07  first\r\n2015-06-01 23:59:59  second\r\n"};
    QTest::newRow("just after midnight")
        << at("2015-06-01T23:59:59") << at("2015-06-02T00:00:00")
        << QStringList{"2015-06-01Log.txt", "2015-06-02Log.txt"}
        << QList<QByteArray>{"2015-06-01 23:59:59  first\r\n", "2015-06-02 00:00:00  second\r\n"};
    // Both stamps must show the hour as 13, not in a 12-hour form.
    QTest::newRow("24-hour clock") << at("2015-12-31T13:00:00") << at("2015-12-31T13:00:00")
                                   << QStringList{"2015-12-31Log.txt"}
                                   << QList<QByteArray>{
                                          "2015-12-31 13:00:00  first\r\n2015-12-31 13:00:00  second\r\n"};
}

void TestErrorLog::linesGoToTheFileOfTheirDay() {
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, contents);

    TempProgramFolder folder;
    FixedClock clock(first);
    QVERIFY(ProcessLog(QStringLiteral("first")));
    clock.set(second);
    QVERIFY(ProcessLog(QStringLiteral("second")));

    // Files are listed by name, so the earlier day's file lines up with the first expected
    // content.
    QCOMPARE(QDir(folder.path() + "log").entryList(QDir::Files, QDir::Name), files);
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(readFile(folder.path() + "log/" + files.at(i)), contents.at(i));
}

void TestErrorLog::missingLogFolderIsCreated() {
    TempProgramFolder folder;
    // With log/ removed, ProcessLog itself must create the folder before writing the line.
    QVERIFY(QDir(folder.path() + "log").removeRecursively());
    FixedClock clock(at("2016-02-29T08:00:00"));
    const QString text = QStringLiteral("  ---->  [无法打开] \"InfoDlg调用错误\"");
    QVERIFY(ProcessLog(text));
    QCOMPARE(QString::fromUtf8(readFile(folder.path() + "log/2016-02-29Log.txt")),
             QStringLiteral("2016-02-29 08:00:00  ") + text + QStringLiteral("\r\n"));
}

QTEST_GUILESS_MAIN(TestErrorLog)
#include "test_errorlog.moc"
