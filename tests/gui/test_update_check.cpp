// The update check against an HTTP server of the test's own: the descriptor downloaded into
// tmp.ini, the comparison with predate.ini, the message and the updater; silence on failures.

#include "app/SoftwareUpdate.h"
#include "app/TFrm_Main.h"
#include "app/UpdateCheck.h"
#include "storage/DataModule.h"
#include "support/TestSupport.h"
#include "util/MessageDialogs.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Answers every GET with one reply; `silent` accepts connections and never answers.
class TinyHttpServer : public QObject {
public:
    // Listens on a loopback port picked by the system. url() reads the port back, so each server
    // gets its own address and no fixed port is shared between cases.
    TinyHttpServer(int status, QByteArray body, bool silent = false)
        : m_status(status), m_body(std::move(body)), m_silent(silent) {
        // One newConnection signal can stand for several queued sockets, which accept() drains in
        // a loop.
        connect(&m_server, &QTcpServer::newConnection, this, &TinyHttpServer::accept);
        m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    // Holds the first line of each complete request, such as "GET /upd/yaoshi/Predate.ini
    // HTTP/1.1". Requests are recorded in silent mode too, so tests can count downloads and check
    // the exact path.
    QStringList requests; // request lines received

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // The socket is the context object, so this handler goes away with the socket. Because
            // it captures this, the server must outlive its sockets.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Requests can arrive in pieces, so bytes are collected until the blank line that
                // ends the headers. A request body is never waited for, and the buffer is shared
                // by all sockets.
                m_pending += socket->readAll();
                if (!m_pending.contains("\r\n\r\n"))
                    return;
                // Keeps only the text before the first CRLF, which is the request line.
                requests << QString::fromLatin1(m_pending.left(m_pending.indexOf("\r\n")));
                m_pending.clear();
                // A silent server records the request but leaves the client waiting, so only the
                // client's own timeout can end the check.
                if (m_silent)
                    return;
                // The reason phrase is a placeholder "X". Content-Length tells the client where
                // the body ends; for example, descriptor("2015-06-02") is 9 + 17 = 26 bytes.
                socket->write(
                    QStringLiteral("HTTP/1.1 %1 X\r\nContent-Type: text/plain\r\nContent-Length: %2\r\n"
                                   "Connection: close\r\n\r\n")
                        .arg(m_status)
                        .arg(m_body.size())
                        .toLatin1() +
                    m_body);
                // Closing after the single reply matches the Connection: close header, so each
                // download uses a fresh connection.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    bool m_silent;
    // Holds received bytes until a full header block is present; it is cleared after each request.
    QByteArray m_pending;
};

// Builds a one-section INI with CRLF line ends. An empty date gives the line "Date=" with no
// value, which the "empty remote date" row relies on.
QByteArray descriptor(const QString& date) {
    return QStringLiteral("[File1]\r\nDate=%1\r\n").arg(date).toUtf8();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open records a test failure and returns only from this helper, so the calling test
    // keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An updater beside the program that leaves a mark when started.
void installUpdater(const TempProgramFolder& folder) {
    const QString program = updaterProgram(folder.path());
    // The script writes a file named updater-started beside itself. The test checks for that file
    // instead of watching a process, and it needs /bin/sh to run.
    writeFile(program, "#!/bin/sh\necho started > \"$(dirname \"$0\")/updater-started\"\n");
    // Without the owner execute bit, starting the updater would fail and every "updater starts"
    // expectation would fail with it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Whether the updater ran: waited for when it is expected, given a moment to show up otherwise.
bool updaterStarted(const TempProgramFolder& folder, bool expected) {
    const QString mark = folder.path() + QStringLiteral("updater-started");
    // When the updater is expected, the test polls for up to 5 s.
    if (expected)
        return QTest::qWaitFor([&] { return QFile::exists(mark); }, 5000);
    // When it is not expected, the test waits 300 ms so a wrongly started script has time to leave
    // its mark, then looks once.
    QTest::qWait(300);
    return QFile::exists(mark);
}

// Runs the start-up check to its end.
bool runStartupCheck(SoftwareUpdate& update) {
    bool ended = false;
    // The connection is made before the timer starts, so a check that ends at once is still seen.
    QObject::connect(&update, &SoftwareUpdate::checkEnded, [&ended] { ended = true; });
    // Starts the check timer directly, which drives the start-up path without waiting for whatever
    // normally starts it.
    update.Timer2->start();
    // Returns false if checkEnded never fires within 20 s, which the caller turns into a failure
    // with QVERIFY.
    return QTest::qWaitFor([&] { return ended; }, 20000);
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case starts with an empty message record in record-only mode, so shown texts can be
    // compared afterwards.
    void init() {
        MessageDialogHooks::reset();
        MessageDialogHooks::setRecordOnly(true);
    }
    void cleanup() { MessageDialogHooks::reset(); }

    void startupCheckComparesTheDownloadedDate_data();
    void startupCheckComparesTheDownloadedDate();
    void toolbarCheckUsesTheDescriptorOnDisk_data();
    void toolbarCheckUsesTheDescriptorOnDisk();
    void mainWindowChecksOnceASecondAfterShowing();
};

void TestUpdateCheck::startupCheckComparesTheDownloadedDate_data() {
    QTest::addColumn<QString>("server"); // "answer", "none" (nothing listens), "silent", "404"
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local"); // empty: no predate.ini
    // With predate.ini present, a check is due only when the remote date is later. Without it, the
    // remote date is compared with the fixed today, 2015-06-01.
    QTest::addColumn<bool>("due");
    // Today is 2015-06-01.
    QTest::newRow("remote a day newer") << "answer"
                                        << "2015-06-02"
                                        << "2015-06-01" << true;
    QTest::newRow("same date") << "answer"
                               << "2015-06-01"
                               << "2015-06-01" << false;
    QTest::newRow("remote older") << "answer"
                                  << "2015-05-01"
                                  << "2015-06-01" << false;
    QTest::newRow("empty remote date") << "answer"
                                       << ""
                                       << "2015-06-01" << false;
    QTest::newRow("no predate.ini, remote after today") << "answer"
                                                        << "2015-06-02"
                                                        << "" << true;
    QTest::newRow("no predate.ini, remote today") << "answer"
                                                  << "2015-06-01"
                                                  << "" << false;
    // The three failure rows use a newer remote date, so only the failure itself can explain the
    // silence.
    QTest::newRow("no server") << "none"
                               << "2015-06-02"
                               << "2015-06-01" << false;
    QTest::newRow("server never answers") << "silent"
                                          << "2015-06-02"
                                          << "2015-06-01" << false;
    QTest::newRow("HTTP error") << "404"
                                << "2015-06-02"
                                << "2015-06-01" << false;
}

// Due: "软件需要更新" in the plain box captioned "信息", and the updater starts. Not due or failed:
// nothing shown, nothing started; a failed download leaves the tmp.ini of the last one.
void TestUpdateCheck::startupCheckComparesTheDownloadedDate() {
    QFETCH(QString, server);
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(bool, due);
    // Pins the current time for the rows that compare with today.
    FixedClock clock(QDateTime(QDate(2015, 6, 1), QTime(9, 0)));
    TempProgramFolder folder;
    installUpdater(folder);
    if (!local.isEmpty())
        writeFile(folder.path() + QStringLiteral("predate.ini"), descriptor(local));
    // Pre-filling tmp.ini lets a failed download, which leaves this text, be told apart from a
    // successful one that overwrites it.
    writeFile(folder.path() + QStringLiteral("tmp.ini"), "last download");

    // Stays null in the "none" row, where nothing listens.
    std::unique_ptr<TinyHttpServer> http;
    QString url = QStringLiteral("http://127.0.0.1:9/upd/yaoshi/Predate.ini"); // discard port: refused
    if (server != QLatin1String("none")) {
        // "404" answers with status 404, "silent" never answers, and "answer" replies 200 with the
        // descriptor.
        http = std::make_unique<TinyHttpServer>(server == QLatin1String("404") ? 404 : 200,
                                                descriptor(remote), server == QLatin1String("silent"));
        url = http->url(QStringLiteral("/upd/yaoshi/Predate.ini"));
    }
    SoftwareUpdate update(nullptr);
    update.sChkURL = url;
    // A 500 ms timeout ends the silent row quickly, well within runStartupCheck's 20 s.
    update.timeoutMs = 500;
    QVERIFY(runStartupCheck(update));

    // Exactly one GET to the descriptor path is expected, including in the silent and 404 rows.
    if (http)
        QCOMPARE(http->requests, QStringList{QStringLiteral("GET /upd/yaoshi/Predate.ini HTTP/1.1")});
    // Only a 200 reply replaces tmp.ini.
    const bool downloaded = server == QLatin1String("answer");
    QCOMPARE(readFile(folder.path() + QStringLiteral("tmp.ini")),
             downloaded ? descriptor(remote) : QByteArray("last download"));
    QCOMPARE(MessageDialogHooks::recordedTexts(),
             due ? QStringList{QStringLiteral("软件需要更新")} : QStringList());
    QCOMPARE(updaterStarted(folder, due), due);
}

void TestUpdateCheck::toolbarCheckUsesTheDescriptorOnDisk_data() {
    QTest::addColumn<bool>("connected");
    // No network access is involved here; the result depends only on tmp.ini, predate.ini and the
    // stubbed connection test.
    QTest::addColumn<QString>("downloaded"); // tmp.ini's date; empty: no tmp.ini
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("updater");
    QTest::newRow("newer release") << true << "2015-06-02"
                                   << "软件需要更新" << true;
    QTest::newRow("same release") << true << "2015-06-01"
                                  << "已经是最新版本" << false;
    QTest::newRow("nothing downloaded yet") << true << ""
                                            << "已经是最新版本" << false;
    // The network message wins even though tmp.ini holds a newer date.
    QTest::newRow("no network") << false << "2015-06-02"
                                << "请检查网络连接" << false;
}

void TestUpdateCheck::toolbarCheckUsesTheDescriptorOnDisk() {
    QFETCH(bool, connected);
    QFETCH(QString, downloaded);
    QFETCH(QString, message);
    QFETCH(bool, updater);
    FixedClock clock(QDateTime(QDate(2015, 6, 1), QTime(9, 0)));
    TempProgramFolder folder;
    installUpdater(folder);
    writeFile(folder.path() + QStringLiteral("predate.ini"), descriptor(QStringLiteral("2015-06-01")));
    if (!downloaded.isEmpty())
        writeFile(folder.path() + QStringLiteral("tmp.ini"), descriptor(downloaded));

    SoftwareUpdate update(nullptr);
    // Replaces the connectivity test, so the case depends on no real network.
    update.networkConnected = [connected] { return connected; };
    update.Img_SoftUpdateClick();
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{message});
    // Every row expects exactly one message, and it must be of the Info kind.
    QCOMPARE(int(MessageDialogHooks::recorded().first().kind), int(MessageKind::Info));
    QCOMPARE(updaterStarted(folder, updater), updater);
}

// The address is the configured location + the subject folder (kemu.MZ) + "/Predate.ini", and
// the download starts by itself a second after the window shows, once.
void TestUpdateCheck::mainWindowChecksOnceASecondAfterShowing() {
    FixedClock clock(QDateTime(QDate(2015, 6, 1), QTime(9, 0)));
    TinyHttpServer http(200, descriptor(QStringLiteral("2015-06-02")));
    TempProgramFolder folder;
    folder.installDemo();
    QString config = QString::fromUtf8(readFile(folder.configPath()));
    // The demo config must contain an empty Location line; otherwise the replace below would do
    // nothing.
    QVERIFY(config.contains(QStringLiteral("\nLocation=\n")));
    folder.writeConfig(
        config.replace(QStringLiteral("\nLocation=\n"),
                       QStringLiteral("\nLocation=%1\n").arg(http.url(QStringLiteral("/upd")))));
    installUpdater(folder);
    writeFile(folder.path() + QStringLiteral("predate.ini"), descriptor(QStringLiteral("2015-06-01")));

    // The data module is opened before the window that reads it is built.
    TDm_Sqlite dm(folder.path());
    dm.open();
    TFrm_Main main(dm);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(main.sChkURL, http.url(QStringLiteral("/upd/yaoshi/Predate.ini")));
    // Half a second after exposure the one-second delay has not run out, so no request may have
    // arrived yet.
    QTest::qWait(500);
    QVERIFY(http.requests.isEmpty());
    // Polls for up to 10 s while the delayed download and comparison finish.
    QTRY_COMPARE_WITH_TIMEOUT(MessageDialogHooks::recordedTexts(),
                              QStringList{QStringLiteral("软件需要更新")}, 10000);
    QVERIFY(updaterStarted(folder, true));
    // Waits another 1.5 s, long enough for a repeating one-second timer to fire again; the request
    // count must still be one.
    QTest::qWait(1500);
    QCOMPARE(http.requests.size(), 1);
}

// QTEST_MAIN builds a full GUI application, which the main-window case needs.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
