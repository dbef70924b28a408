// The view adapter's contract in the real engine: what is reported, when, what is cancelled,
// what never leaves the machine, and the synchronous page access the windows rely on.

#include "render/HtmlView.h"
#include "test_page_view.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

QString document(const QString& body) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>") +
           body + QStringLiteral("</body></html>");
}

// A page whose button navigates the way page markup does, by calling href.
QString pageNavigatingTo(const QString& url) {
    return document(QStringLiteral("<input id=\"go\" type=\"button\" onclick=\"window.location.href('") +
                    url + QStringLiteral("')\" value=\"go\">"));
}

} // namespace

class TestHtmlView : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlView> m_view;
    QTemporaryFile m_localPage{QDir::tempPath() + QStringLiteral("/test_htmlview-XXXXXX.html")};

    void show(const QString& html) {
        QVERIFY(m_view->showDocumentAndWait(html));
        m_view->runScript(QStringLiteral("window.pageMarker = 42"));
    }
    bool pageStayed() { return m_view->runScript(QStringLiteral("window.pageMarker")).toInt() == 42; }
    void clickGo() {
        QVERIFY(m_view->runScript(QStringLiteral("document.getElementById('go').click(); true")).toBool());
    }

private Q_SLOTS:
    void initTestCase() {
        m_view = std::make_unique<HtmlView>();
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(m_localPage.open());
        m_localPage.write("<html><body>another local page</body></html>");
        m_localPage.close();
    }
    void cleanupTestCase() { m_view.reset(); }

    void ownDocumentLoadsAreNotReported() {
        PageCommandLog log(m_view.get(), [](const QString&) { return true; }); // would cancel anything
        show(document(QStringLiteral("<p id=\"a\" value=\"1\">one</p>")));
        show(document(QStringLiteral("<p id=\"a\" value=\"2\">two</p>")));
        QCOMPARE(m_view->elementValue(QStringLiteral("a")), QStringLiteral("2"));
        QTest::qWait(50);
        QVERIFY(log.reported.isEmpty());
    }

    void navigationsAreReportedAndCancelled_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("isCommand");
        QTest::addColumn<bool>("pageStays");
        QTest::newRow("collect, cancelled") << "http://ctfk5" << true << "http://ctfk5/" << true << true;
        QTest::newRow("progress, cancelled")
            << "http://stat12_3456" << true << "http://stat12_3456/" << true << true;
        QTest::newRow("exam answer, cancelled")
            << "http://scbt_40" << true << "http://scbt_40/" << true << true;
        // Nothing leaves the machine even when a window lets a pseudo-URL through.
        QTest::newRow("pseudo-URL let through")
            << "http://ctfk5" << false << "http://ctfk5/" << false << true;
        QTest::newRow("local page let through") << "LOCAL" << false << "LOCAL" << false << false;
    }
    void navigationsAreReportedAndCancelled() {
        QFETCH(QString, target);
        QFETCH(bool, cancel);
        QFETCH(QString, reported);
        QFETCH(bool, isCommand);
        QFETCH(bool, pageStays);
        if (target == QLatin1String("LOCAL"))
            target = reported = QUrl::fromLocalFile(m_localPage.fileName()).toString();
        PageCommandLog log(m_view.get(), [cancel](const QString&) { return cancel; });
        show(pageNavigatingTo(target));
        clickGo();
        QVERIFY(QTest::qWaitFor([&] { return !log.reported.isEmpty(); }, 10000));
        if (isCommand)
            QVERIFY(log.waitForCommands(1));
        if (!pageStays)
            QVERIFY(QTest::qWaitFor([&] { return !pageStayed(); }, 10000));
        QTest::qWait(50);
        QCOMPARE(log.reported, QStringList{reported});
        QCOMPARE(log.commands, isCommand ? QStringList{reported} : QStringList{});
        QCOMPARE(pageStayed(), pageStays);
        // The command comes after the decision, never inside it.
        QCOMPARE(log.commandsAtDecision, QList<int>{0});
    }

    void pageAccessInsideTheDecisionReturnsAtOnce() {
        show(pageNavigatingTo(QStringLiteral("http://note9")) +
             QStringLiteral("<p id=\"n\" value=\"查看笔记\"></p>"));
        QString readInside = QStringLiteral("unset");
        QString readInCommand;
        auto* context = new QObject;
        connect(m_view.get(), &HtmlView::beforeNavigate, context, [&](const QString&, bool& cancel) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inside beforeNavigate"));
            readInside = m_view->elementValue(QStringLiteral("n"));
            cancel = true;
        });
        connect(m_view.get(), &HtmlView::pageCommand, context,
                [&](const QString&) { readInCommand = m_view->elementValue(QStringLiteral("n")); });
        clickGo();
        QVERIFY(QTest::qWaitFor([&] { return !readInCommand.isNull(); }, 10000));
        delete context;
        QVERIFY(readInside.isNull());
        QCOMPARE(readInCommand, QStringLiteral("查看笔记"));
    }

    void pagesNeverReachTheNetwork() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString origin = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
        PageCommandLog log(m_view.get(), [](const QString&) { return false; });
        show(pageNavigatingTo(origin + QStringLiteral("page")) + QStringLiteral("<img src=\"") + origin +
             QStringLiteral("pic.png\"><script src=\"") + origin + QStringLiteral("lib.js\"></script>"));
        clickGo();
        QVERIFY(QTest::qWaitFor([&] { return !log.reported.isEmpty(); }, 10000));
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(pageStayed());
    }

    void elementValues_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("caption") << QStringLiteral("取消收藏");
        QTest::newRow("quotes and backslash") << QStringLiteral("a'b\"c\\d");
        QTest::newRow("line break and tab") << QStringLiteral("x\ny\tz");
        QTest::newRow("script end tag and arg marker") << QStringLiteral("</script>%1%2");
        QTest::newRow("empty") << QString("");
    }
    void elementValues() {
        QFETCH(QString, value);
        show(document(QStringLiteral(
            "<input id=\"scbt_5\" type=\"button\" value=\"收藏本题\"><div id=\"plain\"></div>")));
        QVERIFY(m_view->setElementValue(QStringLiteral("scbt_5"), value));
        QCOMPARE(m_view->elementValue(QStringLiteral("scbt_5")), value);
        QVERIFY(!m_view->elementValue(QStringLiteral("scbt_5")).isNull());
        // A button's value attribute is its caption.
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementById('scbt_5').value")).toString(),
                 value);
    }

    void missingElementsAndAttributes() {
        show(document(QStringLiteral("<div id=\"plain\"></div>")));
        QVERIFY(m_view->elementValue(QStringLiteral("nothing")).isNull());
        QVERIFY(m_view->elementValue(QStringLiteral("plain")).isNull());
        QVERIFY(!m_view->setElementValue(QStringLiteral("nothing"), QStringLiteral("x")));
        QVERIFY(!m_view->scrollToAnchor(QStringLiteral("nothing")));
        QVERIFY(!m_view->runScript(QStringLiteral("throw new Error('x')")).isValid());
    }

    void scriptsMayNavigateTheOldWay() {
        PageCommandLog log(m_view.get());
        show(document(QString()));
        m_view->runScript(QStringLiteral("window.location.href('http://ctfk77')"));
        QVERIFY(log.waitForCommands(1));
        QCOMPARE(log.commands, QStringList{QStringLiteral("http://ctfk77/")});
    }

    void aReplacedDocumentIsNotReportedAsShown() {
        const QString second = document(QStringLiteral("<p id=\"which\" value=\"second\"></p>"));
        QTimer::singleShot(0, m_view.get(), [&] { m_view->showDocument(second); });
        QSignalSpy shown(m_view.get(), &HtmlView::documentShown);
        QVERIFY(
            !m_view->showDocumentAndWait(document(QStringLiteral("<p id=\"which\" value=\"first\"></p>"))));
        QVERIFY(!shown.isEmpty() || shown.wait(10000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toBool(), true);
        QCOMPARE(m_view->elementValue(QStringLiteral("which")), QStringLiteral("second"));
    }

    void showDocumentReturnsAtOnce() {
        QSignalSpy shown(m_view.get(), &HtmlView::documentShown);
        m_view->showDocument(document(QStringLiteral("<p id=\"which\" value=\"async\"></p>")));
        QVERIFY(m_view->isLoadingDocument());
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.first().first().toBool(), true);
        QVERIFY(!m_view->isLoadingDocument());
        QCOMPARE(m_view->elementValue(QStringLiteral("which")), QStringLiteral("async"));
    }
};

QTEST_MAIN(TestHtmlView)
#include "test_htmlview.moc"
