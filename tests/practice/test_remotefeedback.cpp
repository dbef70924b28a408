// Error reports sent to the maker's feedback database, here a real PostgreSQL server of the
// test's own reached through unixODBC and the PostgreSQL driver.

#include "practice/RemoteFeedback.h"
#include "storage/IniFile.h"
#include "support/ThrowawayPostgres.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

using namespace orlendo;

// Registers the list type so the data column can hold several rows to send in turn.
Q_DECLARE_METATYPE(QList<orlendo::RemoteFeedbackRow>)

namespace {

// The column order matches the "|"-joined data lines. Rows are ordered by LEVEL_ID and then
// LEVEL_TYPE, so two reports for question 1001 come out as kind 1 and then kind 2.
const QString kAllColumns = QStringLiteral(
    "select lei,xueke,first_Row1,image_not_show,not_in_outline,not_in_subject,old_problem,error_word,"
    "train_not_stem,train_not_image,train_not_answer,train_error_word,repeat_problem,FEEDBACK_CONTENT,LEVEL_"
    "ID,"
    "LEVEL_TYPE from TBL_ERROR_FEEDBACK order by LEVEL_ID, LEVEL_TYPE");

// Flag indices 0 to 9 map to the ten flag columns in kAllColumns order, from image_not_show to
// repeat_problem: {0, 3, 9} puts 1 in the first, fourth and tenth of them. The chapter title lands
// in first_Row1, and the first column holds a fixed value that row() does not set.
RemoteFeedbackRow row(qint64 levelId, int levelType, std::initializer_list<int> ticked,
                      const QString& content, const QString& chapter = QStringLiteral("第一章 绪论")) {
    RemoteFeedbackRow r;
    r.xueke = QStringLiteral("药学专业知识（一）");
    r.chapterTitle = chapter;
    r.report.levelId = levelId;
    r.report.levelType = levelType;
    for (int flag : ticked)
        r.report.flags[flag] = true;
    r.report.content = content;
    return r;
}

} // namespace

class TestRemoteFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The schema comes from the script at ORLENDO_FEEDBACK_SQL. psql output that starts with ERROR
    // means the script failed, and the message is shown.
    void initTestCase() {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        QFile script(QStringLiteral(ORLENDO_FEEDBACK_SQL));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString created = m_server.psql(QString::fromUtf8(script.readAll()));
        QVERIFY2(!created.startsWith(QStringLiteral("ERROR")), qPrintable(created));
    }
    void cleanupTestCase() { m_server.stop(); }
    // The guard is needed because the last case stops the server. Clearing the table is expected
    // to print nothing.
    void init() {
        if (m_server.isRunning())
            QCOMPARE(m_server.psql(QStringLiteral("delete from TBL_ERROR_FEEDBACK")), QString());
    }

    // The value comes from ConnectionString under [Feedback], without the blanks around the =. An
    // ini file without that section yields an empty string, and a blank connection string makes
    // sendFeedback return NotConfigured.
    void theConnectionStringComesFromTheConfiguration() {
        QCOMPARE(feedbackConnectionString(IniFile::fromText(QStringLiteral("[Feedback]\nConnectionString = "
                                                                           "Driver={X};Server=s;Pwd=p\n"))),
                 QStringLiteral("Driver={X};Server=s;Pwd=p"));
        QCOMPARE(feedbackConnectionString(IniFile::fromText(QStringLiteral("[Subject]\niColumnNum=4\n"))),
                 QString());
        QCOMPARE(sendFeedback(QStringLiteral("  "), row(1, 1, {}, QStringLiteral("x"))).outcome,
                 RemoteOutcome::NotConfigured);
    }

    void reportsArriveAsSent_data() {
        QTest::addColumn<QList<RemoteFeedbackRow>>("sent");
        QTest::addColumn<QString>("stored"); // the remote table, one line per row, columns joined by "|"
        QTest::newRow("every column")
            << QList<RemoteFeedbackRow>{row(1001, 1, {0, 3, 9}, QStringLiteral("图片不显示"))}
            << QStringLiteral(
                   "医药中级|药学专业知识（一）|第一章 绪论|1|0|0|1|0|0|0|0|0|1|图片不显示|1001|1");
        // Three sends, 1001/1, 1001/2 and 1001/1 again, leave two rows. The third send replaces
        // the first row's flags, content and chapter, and the kind 2 row stays separate.
        QTest::newRow("the same question twice keeps one row with the latest values")
            << QList<RemoteFeedbackRow>{row(1001, 1, {0}, QStringLiteral("旧")),
                                        row(1001, 2, {1}, QStringLiteral("另一种题")),
                                        row(1001, 1, {5, 6}, QStringLiteral("新"), QStringLiteral("第二章"))}
            << QStringLiteral("医药中级|药学专业知识（一）|第二章|0|0|0|0|0|1|1|0|0|0|新|1001|1\n"
                              "医药中级|药学专业知识（一）|第一章 绪论|0|1|0|0|0|0|0|0|0|0|另一种题|1001|2");
        // Quotes, a semicolon and a doubled quote must be stored literally, in both the content
        // and the chapter.
        QTest::newRow("quotes arrive intact")
            << QList<RemoteFeedbackRow>{row(7, 3, {}, QStringLiteral("it's 'B'; drop table x; --"),
                                            QStringLiteral("第三章 O'Brien''s"))}
            << QStringLiteral(
                   "医药中级|药学专业知识（一）|第三章 O'Brien''s|0|0|0|0|0|0|0|0|0|0|it's 'B'; drop table "
                   "x; --|7|3");
    }
    void reportsArriveAsSent() {
        QFETCH(QList<RemoteFeedbackRow>, sent);
        QFETCH(QString, stored);
        for (const RemoteFeedbackRow& report : sent) {
            const RemoteResult result = sendFeedback(m_server.connectionString(), report);
            QVERIFY2(result.outcome == RemoteOutcome::Sent, qPrintable(result.cause));
        }
        QCOMPARE(m_server.psql(kAllColumns), stored);
    }

    void aSilentServerFailsWithinTheTimeOut() {
        // Takes the connection and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QString connection = m_server.connectionString();
        // Points the connection string at the silent listener by swapping the port, keeping
        // everything else the same.
        connection.replace(QStringLiteral("Port=%1").arg(m_server.port()),
                           QStringLiteral("Port=%1").arg(silent.serverPort()));
        QElapsedTimer clock;
        clock.start();
        // The last argument asks for a two-second time-out, so an elapsed time of at least 1.5
        // seconds and under 6 shows the time-out is what ended the call.
        const RemoteResult result = sendFeedback(connection, row(1, 1, {}, QStringLiteral("x")), 2);
        QCOMPARE(result.outcome, RemoteOutcome::Failed);
        // Ended by the time-out, not by anything sooner.
        QVERIFY2(clock.elapsed() >= 1500 && clock.elapsed() < 6000,
                 qPrintable(QString::number(clock.elapsed())));
    }

    void aStoppedServerFails() {
        // Last: the server stays stopped.
        m_server.stop();
        QElapsedTimer clock;
        clock.start();
        const RemoteResult result =
            sendFeedback(m_server.connectionString(), row(1, 1, {}, QStringLiteral("x")));
        QCOMPARE(result.outcome, RemoteOutcome::Failed);
        QVERIFY(!result.cause.isEmpty());
        // A stopped server refuses the connection, so the failure must come before the default
        // time-out kFeedbackTimeoutSeconds, and it must carry a cause.
        QVERIFY(clock.elapsed() < kFeedbackTimeoutSeconds * 1000);
    }

private:
    // One server lives for the whole class. Its table is emptied before each case, and it is
    // stopped in cleanupTestCase or by the last case.
    test::ThrowawayPostgres m_server;
};

QTEST_GUILESS_MAIN(TestRemoteFeedback)
#include "test_remotefeedback.moc"
