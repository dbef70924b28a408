#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QFile;
class QLabel;
class QStackedLayout;
class QTimer;
class QWebEngineView;
class QWebEngineNavigationRequest;
class QWebEngineLoadingInfo;

namespace orlendo {

// How a page call ended. A call whose page was replaced (another document shown, the page reloaded
// after its renderer was lost) or whose view or context object is gone gets no answer at all: its
// continuation is dropped, never called.
enum class PageCallStatus {
    Answered, // the page ran the call; the values or the script's result are there
    TimedOut, // the page did not answer within the call time-out (a script that never ends)
    Failed,   // there is no page to ask: none shown yet, or its renderer could not be brought back
};

// What a read or write of element values brought back. For a read, `values` holds the "value"
// attribute of every asked element that has one; a missing element or attribute is absent. For a
// write, `values` holds the pairs that were written (elements that exist).
struct ElementValues {
    PageCallStatus status = PageCallStatus::Failed;
    QHash<QString, QString> values;

    bool answered() const { return status == PageCallStatus::Answered; }
    bool contains(const QString& id) const { return values.contains(id); }
    // The value, or a null text when the element, its attribute or the answer is missing.
    QString value(const QString& id) const { return values.value(id); }
};

struct ScriptResult {
    PageCallStatus status = PageCallStatus::Failed;
    QVariant value; // the script's completion value; invalid when the script threw
};

using ElementValuesCallback = std::function<void(const ElementValues&)>;
using ScriptCallback = std::function<void(const ScriptResult&)>;
using ElementWrites = QList<QPair<QString, QString>>; // element id, new value

// The embedded HTML view of every question page, on Qt WebEngine. Windows reach their page only
// through this class.
//
// Loading. showDocument() shows a whole generated document of any size and returns at once;
// documentShown(ok) follows. A document whose page stops answering while it loads (a script that
// never ends: no answer within one load time-out after being asked), or that is still loading after
// twelve load time-outs, is left as far as it got and reported as not shown (lastLoadTimedOut()
// tells it apart from a failed load). The text is written as UTF-8 to a page
// file in the process's private page folder (PageFolder) and loaded from there: the engine's
// in-memory route fails on documents above about 0.8 MB. The file is removed when the next
// document is shown and when the view goes. Question boxes (class "wk") are laid out lazily
// (content-visibility) through a style the view injects, and the old engine's call form
// "window.location.href(url)" in the event handlers of the page's controls is turned into
// "window.location.assign(url)" just before the handler runs; the document text is never changed.
//
// A lost page renderer (crashed or killed) is brought back once by loading the document again;
// if that fails too, the view shows "页面显示失败，请关闭窗口后重试。" in the page's place and
// every page call answers Failed at once.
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
// directly (the default within one thread) since cancel is a reference. Each cancelled navigation
// is then delivered through pageCommand after the callback has returned, in order, one per turn of
// the event loop. The page always stays. A navigation nobody cancels goes ahead only to a local
// address in the program folder or the page folder (or data:, about:): the view never reaches the
// network, never loads other files of the machine (as pages or as pictures, scripts ...), and back,
// forward and reload are refused.
//
// Page calls. readElementValues/writeElementValues read and write the "value" attribute of several
// elements in one call (on a button that is its caption), runPageScript runs a script in the page's
// window, scrollToElement brings an element to the top. They return at once; the continuation runs
// later from the event loop, exactly once with the answer or with TimedOut after the call
// time-out, unless the call was dropped (see PageCallStatus): every call belongs to the document
// shown (or being loaded) when it was made, and a call made during a load waits for that load
// (bounded by the load time-out) before its own time-out starts.
// Calls reach the page in the order they are made. A continuation is given a context object and
// is dropped when that object is gone.
//
// The waiting calls (showDocumentAndWait, elementValue, setElementValue, runScript,
// scrollToAnchor) run a local event loop until the answer comes or the time-out passes; they are
// for tests and tools. Windows use the calls above and never wait.
class HtmlView : public QWidget {
    Q_OBJECT

public:
    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    static constexpr int kDefaultLoadTimeoutMs = 10000;
    static constexpr int kDefaultCallTimeoutMs = 10000;
    void setLoadTimeout(int ms) { m_loadTimeoutMs = ms; }
    void setCallTimeout(int ms) { m_callTimeoutMs = ms; }
    int callTimeout() const { return m_callTimeoutMs; }

    void showDocument(const QString& documentText);
    bool isLoadingDocument() const { return m_loadPending; }
    // The last load ended by the load time-out; the page is shown as far as it got.
    bool lastLoadTimedOut() const { return m_loadTimedOut; }
    // The renderer was lost twice for this document; the failure message is shown.
    bool hasFailed() const { return m_failed; }
    // The page file of the document shown or being loaded (empty when none).
    QString documentFileName() const;

    void readElementValues(const QStringList& ids, QObject* context, ElementValuesCallback then);
    void writeElementValues(const ElementWrites& writes, QObject* context = nullptr,
                            ElementValuesCallback then = {});
    void runPageScript(const QString& script, QObject* context = nullptr, ScriptCallback then = {});
    void scrollToElement(const QString& id);

    // The process of the page's renderer (0 when there is none).
    qint64 renderProcessId() const;

    // Waiting forms, for tests and tools (see above).
    // False when the document was not fully shown: the engine could not load it, another document
    // replaced it before it was shown, the load time-out passed, or the view was closed meanwhile.
    bool showDocumentAndWait(const QString& documentText);
    // The "value" attribute of the element with this id; a null text when there is no such element
    // or attribute, or no answer.
    QString elementValue(const QString& id);
    // False when there is no element with this id.
    bool setElementValue(const QString& id, const QString& value);
    // The script's completion value (strings, numbers, booleans, arrays); invalid on error.
    QVariant runScript(const QString& script);
    // False when there is no element with this id.
    bool scrollToAnchor(const QString& id);

Q_SIGNALS:
    void beforeNavigate(const QString& url, bool& cancel);
    void pageCommand(const QString& url);
    // The latest document given to showDocument() has been loaded (ok) or could not be, or its load
    // timed out. Emitted again (ok) when a timed-out document gets there after all, and when the
    // document is back after a lost renderer.
    void documentShown(bool ok);

    // Internal: the load with this number has ended.
    void loadSettled(quint64 serial, bool ok, QPrivateSignal);

private:
    struct PendingCall;
    class WaitScope;

    bool startLoad(const QString& documentText);
    void beginLoad();
    void issueLoadWhenSettled();
    void onNavigationRequested(QWebEngineNavigationRequest& request);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onRenderProcessTerminated(int status, int exitCode);
    void checkUnfinishedLoad();
    void loadTimedOut();
    void settleLoad(bool ok);
    void showFailure();
    bool canWaitForPage(const char* operation) const;
    void scheduleCommandDelivery();
    void deliverCommand();

    void callPage(const QString& script, QObject* context, std::function<void(const ScriptResult&)> then);
    void sendCall(const std::shared_ptr<PendingCall>& call);
    void finishCall(const std::shared_ptr<PendingCall>& call, const ScriptResult& result);
    QVariant waitFor(const std::function<void(QObject*, ScriptCallback)>& start, const char* operation);

    QWebEngineView* m_view = nullptr;
    QLabel* m_failureMessage = nullptr;
    QStackedLayout* m_stack = nullptr;
    QTimer* m_loadIssueFallback = nullptr;
    QTimer* m_loadCheck = nullptr;
    QTimer* m_loadTimeout = nullptr;
    std::unique_ptr<QFile> m_documentFile; // the page file of the document being loaded or shown
    std::unique_ptr<QFile> m_shownFile;    // the previous one, kept until the new one is shown
    QUrl m_documentUrl;
    quint64 m_loadSerial = 0;
    quint64 m_pageGeneration = 0; // changes whenever the page's content starts over
    quint64 m_fileCounter = 0;
    bool m_loadPending = false;
    bool m_loadIssued = false;
    bool m_loadTimedOut = false;
    bool m_failed = false;
    int m_recoveries = 0;
    int m_loadAttempts = 0;
    int m_loadChecks = 0;
    int m_loadTimeoutMs = kDefaultLoadTimeoutMs;
    int m_loadPeriods = 0;
    quint64 m_livenessSerial = 0;
    bool m_livenessAnswered = true;
    int m_callTimeoutMs = kDefaultCallTimeoutMs;
    QString m_lastLoadError;
    bool m_rejectedNavigationInFlight = false;
    bool m_inNavigationCallback = false;
    int m_waitDepth = 0;
    QStringList m_pendingCommands;
    bool m_commandDeliveryScheduled = false;
    QList<std::shared_ptr<PendingCall>> m_callsAwaitingLoad;
};

} // namespace orlendo
