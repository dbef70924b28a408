#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <memory>

class QTemporaryFile;
class QTimer;
class QWebEngineView;
class QWebEngineNavigationRequest;
class QWebEngineLoadingInfo;

namespace orlendo {

// The embedded HTML view of every question page, on Qt WebEngine.
//
// Loading. showDocument() shows a whole generated document of any size and returns at once;
// documentShown(ok) follows. showDocumentAndWait() does the same and returns when the engine has
// loaded it (the event queue keeps running meanwhile, so window events may run in between). The
// text is stored as UTF-8 in a temporary .html file and loaded from there: the engine's in-memory
// route fails on documents above about 0.8 MB. Question boxes (class "wk") are laid out lazily
// (content-visibility) through a style the view injects; the document text is not touched for it,
// except that the old engine's call form "window.location.href(url)" is turned into
// "window.location.assign(url)" so that page markup navigates as written. A load that follows a
// refused navigation waits until the engine has wound that one down, and a load the engine drops
// is tried again (three times in all).
//
// Commands from the page. A page reports a click by navigating to a pseudo-URL such as
// "http://ctfk12", which arrives with a closing "/" ("http://ctfk12/"). Every navigation of the
// page except the view's own document loads is reported in two steps:
//
//   connect(view, &HtmlView::beforeNavigate, this, [](const QString& url, bool& cancel) {
//       cancel = url.startsWith("http://ctfk");       // decide only; no page access here
//   });
//   connect(view, &HtmlView::pageCommand, this, &Window::handleCommand); // act on it
//
// beforeNavigate runs inside the engine's navigation callback and must only decide: connect it
// directly (the default within one thread) since cancel is a reference. The page cannot run
// scripts at that moment, so the synchronous page calls below refuse to run there (they return
// empty at once, with a warning). Each cancelled navigation is then delivered through pageCommand
// after the callback has returned, in order, one per turn of the event loop, and never while one
// of this view's own waits (below) is running: a handler may read and write the page and open
// modal windows, and is not re-entered by the next command in the middle of a page call. The page
// always stays. A navigation nobody cancels goes ahead only to a local address (file:, data:, about:): the
// view never reaches the network, and back, forward and reload are refused. The engine does not
// report navigations to "about:blank"; the view never makes one.
//
// Page access. elementValue/setElementValue read and write an element's "value" attribute (on a
// button that is its caption), runScript runs a script in the page's window, scrollToAnchor
// brings an element to the top. They wait for the page's answer in a local event loop.
class HtmlView : public QWidget {
    Q_OBJECT

public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    void showDocument(const QString& documentText);
    // False when the engine could not load the document, another document replaced it before it
    // was shown, or the view was closed meanwhile.
    bool showDocumentAndWait(const QString& documentText);
    bool isLoadingDocument() const { return m_loadPending; }

    // The "value" attribute of the element with this id; a null text when there is no such element
    // or attribute.
    QString elementValue(const QString& id);
    // False when there is no element with this id.
    bool setElementValue(const QString& id, const QString& value);
    // The script's completion value (strings, numbers, booleans, arrays); invalid on error.
    QVariant runScript(const QString& script);
    // False when there is no element with this id.
    bool scrollToAnchor(const QString& id);

    QWebEngineView* engineView() const { return m_view; }

Q_SIGNALS:
    void beforeNavigate(const QString& url, bool& cancel);
    void pageCommand(const QString& url);
    // The latest document given to showDocument() has been loaded (ok) or could not be.
    void documentShown(bool ok);

    // Internal: the load with this number has ended.
    void loadSettled(quint64 serial, bool ok, QPrivateSignal);

private:
    class WaitScope;

    bool startLoad(const QString& documentText);
    void issueLoadWhenSettled();
    void onNavigationRequested(QWebEngineNavigationRequest& request);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void checkUnfinishedLoad();
    void settleLoad(bool ok);
    bool canWaitForPage(const char* operation) const;
    void scheduleCommandDelivery();
    void deliverCommand();

    QWebEngineView* m_view = nullptr;
    QTimer* m_loadIssueFallback = nullptr;
    QTimer* m_loadCheck = nullptr;
    std::unique_ptr<QTemporaryFile> m_documentFile; // the file of the document being loaded or shown
    std::unique_ptr<QTemporaryFile> m_shownFile;    // the previous one, kept until the new one is shown
    QUrl m_documentUrl;
    quint64 m_loadSerial = 0;
    bool m_loadPending = false;
    bool m_loadIssued = false;
    int m_loadAttempts = 0;
    int m_loadChecks = 0;
    QString m_lastLoadError;
    bool m_rejectedNavigationInFlight = false;
    bool m_inNavigationCallback = false;
    int m_waitDepth = 0;
    QStringList m_pendingCommands;
    bool m_commandDeliveryScheduled = false;
};

} // namespace orlendo
