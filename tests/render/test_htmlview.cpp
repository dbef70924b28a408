// The view adapter's contract in the real engine: what is reported, when, what is cancelled,
// what never leaves the machine, the page calls and their answers, and a page that hangs or
// loses its renderer.

#include "render/HtmlView.h"
#include "render/PageFolder.h"
#include "support/TestSupport.h"
#include "test_page_view.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include <signal.h>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Wraps a body in a full page that declares UTF-8, so the Chinese captions and other non-ASCII
// values read back unchanged.
QString document(const QString& body) {
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head><body>") +
           body + QStringLiteral("</body></html>");
}

// A page whose button navigates the way page markup does, by calling href.
QString pageNavigatingTo(const QString& url) {
    // The URL goes into a single-quoted script string as it stands, so the tests only pass URLs
    // without quotes.
    return document(QStringLiteral("<input id=\"go\" type=\"button\" onclick=\"window.location.href('") +
                    url + QStringLiteral("')\" value=\"go\">"));
}

} // namespace

// Most tests share one view, shown at 800 by 600, each replacing its document in turn. Tests that
// hang, kill or delete a renderer use views of their own.
class TestHtmlView : public QObject {
    Q_OBJECT

    TempProgramFolder m_programFolder;
    std::unique_ptr<HtmlView> m_view;
    QString m_localPage;   // a page in the program folder
    QString m_outsidePage; // a page elsewhere on the machine
    // The XXXXXX is replaced by a unique part and the .html suffix stays.
    QTemporaryFile m_outsideFile{QDir::tempPath() + QStringLiteral("/test_htmlview-XXXXXX.html")};

    // Once the document has loaded, window.pageMarker is set to 42. pageStayed reads it back, so
    // 42 means no navigation has replaced the page since show.
    void show(const QString& html) {
        QVERIFY(m_view->showDocumentAndWait(html));
        m_view->runScript(QStringLiteral("window.pageMarker = 42"));
    }
    bool pageStayed() { return m_view->runScript(QStringLiteral("window.pageMarker")).toInt() == 42; }
    void clickGo() {
        // The trailing true is the script's result only if click() did not throw, so a missing
        // button fails the check.
        QVERIFY(m_view->runScript(QStringLiteral("document.getElementById('go').click(); true")).toBool());
    }

private Q_SLOTS:
    void initTestCase() {
        m_view = std::make_unique<HtmlView>();
        m_view->resize(800, 600);
        m_view->show();
        // One page inside the program folder, which navigation may reach, and one elsewhere in the
        // temporary folder, which it must not reach.
        m_localPage = m_programFolder.path() + QStringLiteral("local.html");
        QFile local(m_localPage);
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("<html><body>another local page</body></html>");
        local.close();
        QVERIFY(m_outsideFile.open());
        m_outsideFile.write("<html><body>a file of the machine</body></html>");
        m_outsideFile.close();
        m_outsidePage = m_outsideFile.fileName();
    }
    void cleanupTestCase() { m_view.reset(); }

    void ownDocumentLoadsAreNotReported() {
        // The filter would cancel every navigation, yet showing two documents in turn must report
        // none of them.
        PageCommandLog log(m_view.get(), [](const QString&) { return true; }); // would cancel anything
        show(document(QStringLiteral("<p id=\"a\" value=\"1\">one</p>")));
        show(document(QStringLiteral("<p id=\"a\" value=\"2\">two</p>")));
        QCOMPARE(m_view->elementValue(QStringLiteral("a")), QStringLiteral("2"));
        // Gives a late report time to arrive before the log is checked.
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
        QTest::newRow("page of the program folder let through")
            << "LOCAL" << false << "LOCAL" << false << false;
        QTest::newRow("other file of the machine refused")
            << "OUTSIDE" << false << "OUTSIDE" << false << true;
    }
    void navigationsAreReportedAndCancelled() {
        QFETCH(QString, target);
        QFETCH(bool, cancel);
        QFETCH(QString, reported);
        QFETCH(bool, isCommand);
        QFETCH(bool, pageStays);
        if (target == QLatin1String("LOCAL"))
            target = reported = QUrl::fromLocalFile(m_localPage).toString();
        if (target == QLatin1String("OUTSIDE"))
            target = reported = QUrl::fromLocalFile(m_outsidePage).toString();
        PageCommandLog log(m_view.get(), [cancel](const QString&) { return cancel; });
        show(pageNavigatingTo(target));
        clickGo();
        // Allows up to ten seconds for the click to reach beforeNavigate.
        QVERIFY(QTest::qWaitFor([&] { return !log.reported.isEmpty(); }, 10000));
        if (isCommand)
            QVERIFY(log.waitForCommands(1));
        // Only the program-folder page actually navigates, so wait until its marker is gone.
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
        // beforeNavigate runs inside the navigation decision. A page read there must return null
        // at once with a warning, while the same read from the pageCommand handler afterwards gets
        // the value.
        show(pageNavigatingTo(QStringLiteral("http://note9")) +
             QStringLiteral("<p id=\"n\" value=\"查看笔记\"></p>"));
        QString readInside = QStringLiteral("unset");
        QString readInCommand;
        // Both connections hang on this object, so deleting it below disconnects both handlers
        // before the next test.
        auto* context = new QObject;
        connect(m_view.get(), &HtmlView::beforeNavigate, context, [&](const QString&, bool& cancel) {
            // Registered before the read, since the read itself logs a warning containing inside
            // beforeNavigate.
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
        // The link, a picture and a script all point at a listening local port. With the
        // navigation let through, no connection may arrive within 300 ms after the report, and the
        // page must stay.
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
        // Values that break naive script quoting: quotes, backslash, control characters, a script
        // end tag and QString::arg markers. The empty value must read back as empty, not null.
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
        // Null is kept for a missing element or attribute, so an empty caption must not collapse
        // into it.
        QVERIFY(!m_view->elementValue(QStringLiteral("scbt_5")).isNull());
        // A button's value attribute is its caption.
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementById('scbt_5').value")).toString(),
                 value);
    }

    void missingElementsAndAttributes() {
        show(document(QStringLiteral("<div id=\"plain\"></div>")));
        // An unknown id and an element without a value attribute both read as null. A failed
        // write, a missing anchor and a throwing script all report failure.
        QVERIFY(m_view->elementValue(QStringLiteral("nothing")).isNull());
        QVERIFY(m_view->elementValue(QStringLiteral("plain")).isNull());
        QVERIFY(!m_view->setElementValue(QStringLiteral("nothing"), QStringLiteral("x")));
        QVERIFY(!m_view->scrollToAnchor(QStringLiteral("nothing")));
        QVERIFY(!m_view->runScript(QStringLiteral("throw new Error('x')")).isValid());
    }

    void scriptsMayNavigateTheOldWay() {
        PageCommandLog log(m_view.get());
        show(document(QString()));
        // The href call form also works in a script the program runs, not only from a click.
        m_view->runScript(QStringLiteral("window.location.href('http://ctfk77')"));
        QVERIFY(log.waitForCommands(1));
        QCOMPARE(log.commands, QStringList{QStringLiteral("http://ctfk77/")});
    }

    void aReplacedDocumentIsNotReportedAsShown() {
        const QString second = document(QStringLiteral("<p id=\"which\" value=\"second\"></p>"));
        // Fires while showDocumentAndWait is waiting and replaces the first document before it is
        // shown. The wait then returns false, and documentShown is emitted once, with true, for
        // the second document.
        QTimer::singleShot(0, m_view.get(), [&] { m_view->showDocument(second); });
        QSignalSpy shown(m_view.get(), &HtmlView::documentShown);
        QVERIFY(
            !m_view->showDocumentAndWait(document(QStringLiteral("<p id=\"which\" value=\"first\"></p>"))));
        // The signal may already have come during the wait, so the spy is checked before waiting
        // on it.
        QVERIFY(!shown.isEmpty() || shown.wait(10000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toBool(), true);
        QCOMPARE(m_view->elementValue(QStringLiteral("which")), QStringLiteral("second"));
    }

    void showDocumentReturnsAtOnce() {
        QSignalSpy shown(m_view.get(), &HtmlView::documentShown);
        m_view->showDocument(document(QStringLiteral("<p id=\"which\" value=\"async\"></p>")));
        // showDocument returns before loading ends, and isLoadingDocument stays true until
        // documentShown.
        QVERIFY(m_view->isLoadingDocument());
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.first().first().toBool(), true);
        QVERIFY(!m_view->isLoadingDocument());
        QCOMPARE(m_view->elementValue(QStringLiteral("which")), QStringLiteral("async"));
    }

    void picturesComeOnlyFromTheProgramFolder() {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString inside = m_programFolder.path() + QStringLiteral("pic.png");
        QTemporaryFile outside(QDir::tempPath() + QStringLiteral("/test_htmlview-XXXXXX.png"));
        QVERIFY(outside.open());
        QVERIFY(picture.save(inside) && picture.save(&outside, "PNG"));
        outside.close();
        // Relative to the base address (the program folder), as question texts refer to pictures.
        show(
            QStringLiteral("<base href=\"%1\">").arg(QUrl::fromLocalFile(m_programFolder.path()).toString()) +
            document(QStringLiteral("<img id=\"in\" src=\"pic.png\"><img id=\"out\" src=\"%1\">")
                         .arg(QUrl::fromLocalFile(outside.fileName()).toString())));
        // naturalWidth is 0 for a picture that did not load, so the 4 of the test picture shows
        // which picture arrived.
        const auto loaded = [this](const char* id) {
            return m_view->runScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
                .toInt();
        };
        QTRY_COMPARE(loaded("in"), 4);
        // Waits until the outside picture has finished; its width of 0 then shows it was refused.
        QTRY_VERIFY(m_view->runScript(QStringLiteral("document.getElementById('out').complete")).toBool());
        QCOMPARE(loaded("out"), 0);
    }

    void severalValuesInOneCall() {
        show(document(
            QStringLiteral("<p id=\"a\" value=\"1\"></p><p id=\"b\" value=\"\"></p><p id=\"plain\"></p>")));
        std::optional<ElementValues> read;
        // The reply holds only elements that exist and have a value attribute. b with its empty
        // value is in, plain and missing are out, and value() on those gives null.
        m_view->readElementValues({"a", "b", "plain", "missing"}, this,
                                  [&](const ElementValues& v) { read = v; });
        QTRY_VERIFY(read.has_value());
        QCOMPARE(read->status, PageCallStatus::Answered);
        QCOMPARE(read->values, (QHash<QString, QString>{{"a", "1"}, {"b", ""}}));
        QVERIFY(read->value(QStringLiteral("plain")).isNull());

        std::optional<ElementValues> written;
        // A write gives plain the value attribute it lacked and skips missing. The reply lists
        // what was written, with quotes and backslash unchanged.
        m_view->writeElementValues({{"a", "x'\"\\"}, {"missing", "y"}, {"plain", "z"}}, this,
                                   [&](const ElementValues& v) { written = v; });
        QTRY_VERIFY(written.has_value());
        QCOMPARE(written->values, (QHash<QString, QString>{{"a", "x'\"\\"}, {"plain", "z"}}));
        QCOMPARE(m_view->elementValue(QStringLiteral("a")), QStringLiteral("x'\"\\"));
    }

    // Every call belongs to the page it was asked of: an answer for a page replaced meanwhile is
    // dropped, and a call made during the next load is answered by the next page.
    void callsForAReplacedPageAreDropped() {
        show(document(QStringLiteral("<p id=\"which\" value=\"first\"></p>")));
        QStringList answers;
        auto record = [&](const ElementValues& v) { answers << v.value(QStringLiteral("which")); };
        // This read and the script are asked of the first page, and showDocument replaces it
        // before they answer. Only the read made afterwards comes back, with second.
        m_view->readElementValues({"which"}, this, record);
        bool scriptAnswered = false;
        m_view->runPageScript(QStringLiteral("1"), this, [&](const ScriptResult&) { scriptAnswered = true; });
        m_view->showDocument(document(QStringLiteral("<p id=\"which\" value=\"second\"></p>")));
        m_view->readElementValues({"which"}, this, record);
        QTRY_VERIFY(!answers.isEmpty());
        // Time for any dropped answer to turn up late.
        QTest::qWait(300);
        QCOMPARE(answers, QStringList{QStringLiteral("second")});
        QVERIFY(!scriptAnswered);

        // A continuation whose context is gone is dropped too.
        auto* context = new QObject;
        bool called = false;
        m_view->readElementValues({"which"}, context, [&](const ElementValues&) { called = true; });
        delete context;
        QTest::qWait(300);
        QVERIFY(!called);
    }

    void aPageThatNeverEndsItsScriptTimesOut() {
        QElapsedTimer clock;
        clock.start();
        // A view of its own with short time-outs, 1.5 s for a load and 1 s for a page call, so the
        // endless script fails fast.
        auto hung = std::make_unique<HtmlView>();
        hung->setLoadTimeout(1500);
        hung->setCallTimeout(1000);
        hung->resize(400, 300);
        hung->show();
        QVERIFY(!hung->showDocumentAndWait(
            document(QStringLiteral("<p id=\"a\" value=\"1\">before</p><script>while (true) {}</script>"))));
        QVERIFY(hung->lastLoadTimedOut());
        QVERIFY(!hung->isLoadingDocument());

        std::optional<ElementValues> read;
        hung->readElementValues({"a"}, this, [&](const ElementValues& v) { read = v; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 5000);
        // The call ends with TimedOut and no value instead of waiting on the busy page.
        QCOMPARE(read->status, PageCallStatus::TimedOut);
        QVERIFY(read->value(QStringLiteral("a")).isNull());
        QVERIFY(hung->elementValue(QStringLiteral("a")).isNull()); // the waiting form ends as well
        hung.reset();
        // Load, call and teardown together must stay under 15 s.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));

        // Other views go on working.
        show(document(QStringLiteral("<p id=\"after\" value=\"ok\"></p>")));
        QCOMPARE(m_view->elementValue(QStringLiteral("after")), QStringLiteral("ok"));
    }

    void aLostRendererIsReloadedOnceThenReported() {
        HtmlView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy shown(&view, &HtmlView::documentShown);
        QVERIFY(view.showDocumentAndWait(document(QStringLiteral("<p id=\"a\" value=\"kept\">text</p>"))));
        const auto killRenderer = [&view] {
            // A live renderer has a positive process id, and kill returns 0 once SIGKILL was sent.
            const qint64 pid = view.renderProcessId();
            QVERIFY(pid > 0);
            QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        };

        killRenderer();
        // The first loss reloads the document: documentShown fires a second time, with true, and
        // the page value is back.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 20000);
        QCOMPARE(shown.last().first().toBool(), true);
        QCOMPARE(view.elementValue(QStringLiteral("a")), QStringLiteral("kept"));
        QVERIFY(!view.hasFailed());

        killRenderer();
        // A second loss is not reloaded. The view fails and shows the pageFailure label with its
        // message, and page calls answer Failed at once.
        QTRY_VERIFY_WITH_TIMEOUT(view.hasFailed(), 20000);
        auto* message = view.findChild<QLabel*>(QStringLiteral("pageFailure"));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("页面显示失败，请关闭窗口后重试。"));
        std::optional<ElementValues> read;
        view.readElementValues({"a"}, this, [&](const ElementValues& v) { read = v; });
        QTRY_VERIFY(read.has_value()); // at once, not after the time-out
        QCOMPARE(read->status, PageCallStatus::Failed);

        // The next document is shown again.
        QVERIFY(view.showDocumentAndWait(document(QStringLiteral("<p id=\"a\" value=\"new\"></p>"))));
        QVERIFY(!message->isVisible());
        QCOMPARE(view.elementValue(QStringLiteral("a")), QStringLiteral("new"));
    }

    void pageFilesArePrivateAndGoWithThePage() {
        auto view = std::make_unique<HtmlView>();
        const QString first = document(QStringLiteral("<p>first question window.location.href('x')</p>"));
        QVERIFY(view->showDocumentAndWait(first));
        // Each shown document is a file in the process's page folder. That folder, its parent and
        // the file give no rights to group or others.
        const QString firstFile = view->documentFileName();
        const QString folder = PageFolder::processFolder();
        QCOMPARE(QFileInfo(firstFile).absolutePath(), folder);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QString& path : {folder, QFileInfo(folder).absolutePath(), firstFile})
            QVERIFY2(!(QFile::permissions(path) & others), qPrintable(path));
        // The file holds the document exactly, the href call text in the paragraph included.
        QCOMPARE(QString::fromUtf8(readFile(firstFile)), first); // the text as given, nothing rewritten

        QVERIFY(view->showDocumentAndWait(document(QStringLiteral("<p>second</p>"))));
        const QString secondFile = view->documentFileName();
        // Showing the next document deletes the previous file, and deleting the view removes the
        // last one.
        QVERIFY(!QFile::exists(firstFile));
        QVERIFY(QFile::exists(secondFile));
        view.reset();
        QVERIFY(!QFile::exists(secondFile));
    }

    // The old call form works in the handlers of the page's controls, and the question text that
    // shows the same words is left as it stands.
    void callableHrefLeavesTheTextAlone() {
        PageCommandLog log(m_view.get());
        const QString text = QStringLiteral("window.location.href('http://ctfk1')");
        show(pageNavigatingTo(QStringLiteral("http://ctfk8")) +
             QStringLiteral("<p id=\"t\" title=\"%1\">%1</p>").arg(text));
        // The button navigates to ctfk8 while the text and title show a call to ctfk1. Only ctfk8
        // becomes a command, and the text and title read back unchanged.
        clickGo();
        QVERIFY(log.waitForCommands(1));
        QCOMPARE(log.commands, QStringList{QStringLiteral("http://ctfk8/")});
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementById('t').textContent")).toString(),
                 text);
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementById('t').title")).toString(), text);
    }
};

// A full application, since HtmlView is a widget shown on screen.
QTEST_MAIN(TestHtmlView)
#include "test_htmlview.moc"
