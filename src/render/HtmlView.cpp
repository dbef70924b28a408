#include "render/HtmlView.h"

#include "render/PageBehaviour.h"
#include "render/PageFolder.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace orlendo {

namespace {

const QString kFailureText = QStringLiteral("页面显示失败，请关闭窗口后重试。");

const int kLoadAttempts = 3;
const int kLoadChecks = 20; // of kLoadCheckMs each
const int kLoadCheckMs = 250;
const int kMaxLoadPeriods = 12; // of the load time-out

// Scripts the program runs itself may use the old call form as well.
QString withCallableHref(QString text) {
    return text.replace(QStringLiteral("window.location.href("), QStringLiteral("window.location.assign("));
}

bool isInsideFolder(const QString& path, const QString& folder) {
    if (folder.isEmpty())
        return false;
    QString root = QDir::cleanPath(folder);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root, Qt::CaseSensitive);
}

// Pages are local: no network, and of the machine's files only the program folder (pictures of
// the questions) and the page folder (the pages themselves).
bool isAllowedUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
        scheme == QLatin1String("blob"))
        return true;
    if (scheme != QLatin1String("file") || !url.host().isEmpty())
        return false;
    const QString path = url.toLocalFile();
    return isInsideFolder(path, AppPath()) || isInsideFolder(path, PageFolder::processFolder());
}

// A JavaScript string literal holding the text.
QString jsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString jsStringArray(const QStringList& texts) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!isAllowedUrl(info.requestUrl()))
            info.block(true);
    }
};

// Lazy layout of the question boxes (a page of 1,000 questions shows about four times faster),
// one font family, picking an option by its text, and keys that scroll instead of changing an
// answer: injected here, not in the page text.
QWebEngineScript pageBehaviour() {
    QWebEngineScript script;
    script.setName(QStringLiteral("orlendo-page-behaviour"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(pageBehaviourScript());
    return script;
}

// The page's controls navigate by calling the location's href as a function, which only the old
// engine accepted. Just before a click or change reaches a control, the handler attribute of the
// control (and of the elements around it) is given the callable form. Only handler attributes
// change; the text and other attributes the page shows are never touched.
QWebEngineScript callableHrefScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("orlendo-callable-href"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's own world: a handler set from another world would run beside the old one.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(
        QStringLiteral("(function () {"
                       "  var call = 'window.location.href(';"
                       "  function mend(event) {"
                       "    var name = 'on' + event.type;"
                       "    for (var e = event.target; e && e.getAttribute; e = e.parentNode) {"
                       "      var handler = e.getAttribute(name);"
                       "      if (handler && handler.indexOf(call) >= 0)"
                       "        e.setAttribute(name, handler.split(call).join('window.location.assign('));"
                       "    }"
                       "  }"
                       "  window.addEventListener('click', mend, true);"
                       "  window.addEventListener('change', mend, true);"
                       "})();"));
    return script;
}

// One profile for all page views: nothing kept on disk, no network, the page helpers above.
QWebEngineProfile* pageProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
        profile->scripts()->insert(pageBehaviour());
        profile->scripts()->insert(callableHrefScript());
    }
    return profile;
}

} // namespace

struct HtmlView::PendingCall {
    QString script;
    quint64 generation = 0;
    QPointer<QObject> context;
    bool hasContext = false;
    std::function<void(const ScriptResult&)> then;
    bool finished = false;
};

// Counts a local event loop of this view; commands wait until the outermost one has ended, so a
// caller never handles a command in the middle of one of its own waits.
class HtmlView::WaitScope {
public:
    explicit WaitScope(HtmlView* view) : m_view(view) { ++m_view->m_waitDepth; }
    ~WaitScope() {
        if (m_view && --m_view->m_waitDepth == 0)
            m_view->scheduleCommandDelivery();
    }

private:
    QPointer<HtmlView> m_view;
};

HtmlView::HtmlView(QWidget* parent)
    : QWidget(parent), m_view(new QWebEngineView(this)), m_failureMessage(new QLabel(kFailureText, this)),
      m_loadIssueFallback(new QTimer(this)), m_loadCheck(new QTimer(this)), m_loadTimeout(new QTimer(this)) {
    // Leftovers of a run that was killed go before this run writes its first page.
    PageFolder::processFolder();

    auto* page = new QWebEnginePage(pageProfile(), m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    m_view->setPage(page);
    // The engine's menu offers back, reload and "view source": none of them fits a question page.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);

    m_failureMessage->setObjectName(QStringLiteral("pageFailure"));
    m_failureMessage->setAlignment(Qt::AlignCenter);
    m_failureMessage->setWordWrap(true);
    m_failureMessage->setAutoFillBackground(true);
    QPalette colours = m_failureMessage->palette();
    colours.setColor(QPalette::Window, Qt::white);
    m_failureMessage->setPalette(colours);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_failureMessage);
    m_stack->setCurrentWidget(m_view);
    setFocusProxy(m_view);

    m_loadIssueFallback->setSingleShot(true);
    m_loadIssueFallback->setInterval(1000);
    connect(m_loadIssueFallback, &QTimer::timeout, this, [this] {
        m_rejectedNavigationInFlight = false;
        issueLoadWhenSettled();
    });

    m_loadCheck->setSingleShot(true);
    m_loadCheck->setInterval(kLoadCheckMs);
    connect(m_loadCheck, &QTimer::timeout, this, &HtmlView::checkUnfinishedLoad);

    m_loadTimeout->setSingleShot(true);
    connect(m_loadTimeout, &QTimer::timeout, this, &HtmlView::loadTimedOut);

    connect(page, &QWebEnginePage::navigationRequested, this, &HtmlView::onNavigationRequested);
    connect(page, &QWebEnginePage::loadingChanged, this, &HtmlView::onLoadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onRenderProcessTerminated(int(status), exitCode);
            });
}

HtmlView::~HtmlView() {
    m_view->page()->disconnect(this);
    // The engine goes first, so that no page still reads the files removed below.
    delete m_view;
    m_view = nullptr;
    if (m_documentFile)
        m_documentFile->remove();
    if (m_shownFile)
        m_shownFile->remove();
}

QString HtmlView::documentFileName() const {
    return m_documentFile ? m_documentFile->fileName() : QString();
}

qint64 HtmlView::renderProcessId() const {
    return m_view ? m_view->page()->renderProcessPid() : 0;
}

// ---------------------------------------------------------------- loading

bool HtmlView::startLoad(const QString& documentText) {
    if (m_loadPending) // replaced before it was shown: its waiter gives up
        Q_EMIT loadSettled(m_loadSerial, false, QPrivateSignal());
    ++m_loadSerial;
    ++m_pageGeneration;
    m_loadPending = false;
    m_loadTimeout->stop();

    const QString folder = PageFolder::processFolder();
    if (folder.isEmpty()) {
        ProcessLog(QStringLiteral("HtmlView: no private folder for the page file"));
        return false;
    }
    auto file = std::make_unique<QFile>(folder + QStringLiteral("/page-%1.html").arg(++m_fileCounter));
    const QByteArray bytes = documentText.toUtf8();
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file->setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file->write(bytes) != bytes.size() ||
        !file->flush()) {
        ProcessLog(QStringLiteral("HtmlView: cannot write the page file %1: %2")
                       .arg(file->fileName(), file->errorString()));
        file->close();
        file->remove();
        return false;
    }
    file->close();

    if (m_documentFile) {
        if (m_shownFile) // never shown: replaced while it loaded
            m_shownFile->remove();
        m_shownFile = std::move(m_documentFile);
    }
    m_documentFile = std::move(file);
    m_documentUrl = QUrl::fromLocalFile(m_documentFile->fileName());
    m_recoveries = 0;
    if (m_failed) {
        m_failed = false;
        m_stack->setCurrentWidget(m_view);
    }
    beginLoad();
    return true;
}

void HtmlView::beginLoad() {
    m_loadPending = true;
    m_loadIssued = false;
    m_loadTimedOut = false;
    m_loadAttempts = 0;
    m_loadPeriods = 0;
    ++m_livenessSerial; // an answer to an earlier check no longer counts
    m_livenessAnswered = true;
    m_loadTimeout->start(m_loadTimeoutMs);
    issueLoadWhenSettled();
}

// A navigation the view has just refused is still being wound down by the engine for a moment;
// a load started meanwhile is aborted along with it. So the load waits for that to end (at most
// a second).
void HtmlView::issueLoadWhenSettled() {
    if (!m_loadPending || m_loadIssued)
        return;
    if (m_rejectedNavigationInFlight) {
        if (!m_loadIssueFallback->isActive())
            m_loadIssueFallback->start();
        return;
    }
    m_loadIssueFallback->stop();
    m_loadIssued = true;
    ++m_loadAttempts;
    m_loadChecks = 0;
    m_view->load(m_documentUrl);
}

void HtmlView::showDocument(const QString& documentText) {
    if (!startLoad(documentText)) {
        const quint64 serial = m_loadSerial;
        QMetaObject::invokeMethod(
            this,
            [this, serial] {
                Q_EMIT loadSettled(serial, false, QPrivateSignal());
                Q_EMIT documentShown(false);
            },
            Qt::QueuedConnection);
    }
}

bool HtmlView::showDocumentAndWait(const QString& documentText) {
    if (!startLoad(documentText))
        return false;
    if (!canWaitForPage("showDocumentAndWait"))
        return false;
    const quint64 serial = m_loadSerial;
    bool ok = false;
    WaitScope scope(this);
    QEventLoop loop;
    connect(this, &HtmlView::loadSettled, &loop, [&](quint64 settled, bool settledOk) {
        if (settled == serial) {
            ok = settledOk;
            loop.quit();
        }
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

void HtmlView::settleLoad(bool ok) {
    m_loadPending = false;
    m_loadIssueFallback->stop();
    m_loadCheck->stop();
    m_loadTimeout->stop();
    if (m_shownFile) {
        m_shownFile->remove();
        m_shownFile.reset();
    }
    if (!ok && !m_loadTimedOut && m_recoveries > 0) {
        showFailure(); // the document could not be brought back after a lost renderer
        return;
    }
    // The engine does not inject the profile's scripts into the page of a renderer started after
    // a lost one; the view does it itself then.
    if (ok && m_recoveries > 0) {
        m_view->page()->runJavaScript(pageBehaviourScript(), QWebEngineScript::ApplicationWorld);
        m_view->page()->runJavaScript(callableHrefScript().sourceCode(), QWebEngineScript::MainWorld);
    }
    // Calls made during the load go to the page as far as it got.
    const auto waiting = std::exchange(m_callsAwaitingLoad, {});
    for (const auto& call : waiting)
        sendCall(call);
    Q_EMIT loadSettled(m_loadSerial, ok, QPrivateSignal());
    Q_EMIT documentShown(ok);
}

// A big chapter on a busy machine may take long to load while its page keeps answering; a page
// whose script never ends answers nothing. So each period of the load time-out asks the page for
// a sign of life, and the load is given up when the last one went unanswered, or after
// kMaxLoadPeriods in any case.
void HtmlView::loadTimedOut() {
    if (!m_loadPending)
        return;
    if (m_livenessAnswered && ++m_loadPeriods < kMaxLoadPeriods) {
        m_livenessAnswered = false;
        const quint64 serial = ++m_livenessSerial;
        QPointer<HtmlView> self(this);
        m_view->page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                                      [self, serial](const QVariant&) {
                                          if (self && serial == self->m_livenessSerial)
                                              self->m_livenessAnswered = true;
                                      });
        m_loadTimeout->start(m_loadTimeoutMs);
        return;
    }
    ProcessLog(QStringLiteral("HtmlView: the page did not finish loading (%1 ms without an answer or "
                              "%2 ms in all); shown as far as it got")
                   .arg(m_loadTimeoutMs)
                   .arg(m_loadTimeoutMs * kMaxLoadPeriods));
    m_loadTimedOut = true;
    settleLoad(false);
}

void HtmlView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    if (!m_loadPending && m_loadTimedOut && info.url() == m_documentUrl &&
        info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        m_loadTimedOut = false; // a slow page that got there after all
        Q_EMIT documentShown(true);
        return;
    }
    const bool ours = m_loadPending && m_loadIssued && info.url() == m_documentUrl;
    if (!ours) { // a refused navigation has been wound down
        m_rejectedNavigationInFlight = false;
        if (m_loadPending && !m_loadIssued)
            QMetaObject::invokeMethod(this, &HtmlView::issueLoadWhenSettled, Qt::QueuedConnection);
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        settleLoad(true);
        return;
    }
    // Right after a refused navigation the engine reports failures of loads that then go on and
    // succeed, and sometimes really drops one. Judge only once the engine has stopped loading.
    m_lastLoadError = QStringLiteral("%1 (%2)").arg(info.errorString(), QString::number(info.errorCode()));
    m_loadCheck->start();
}

void HtmlView::checkUnfinishedLoad() {
    if (!m_loadPending || !m_loadIssued)
        return;
    if (m_view->page()->isLoading() && ++m_loadChecks < kLoadChecks) {
        m_loadCheck->start();
        return;
    }
    if (m_loadAttempts < kLoadAttempts) {
        m_loadIssued = false;
        issueLoadWhenSettled();
        return;
    }
    ProcessLog(QStringLiteral("HtmlView: page not loaded: ") + m_lastLoadError);
    settleLoad(false);
}

void HtmlView::onRenderProcessTerminated(int status, int exitCode) {
    ProcessLog(QStringLiteral("HtmlView: page process ended (status %1, exit code %2)")
                   .arg(QString::number(status), QString::number(exitCode)));
    if (!m_view || !m_documentFile || m_failed)
        return;
    ++m_pageGeneration; // whatever the page held is gone; answers still on their way are dropped
    if (m_recoveries > 0) {
        if (m_loadPending) {
            m_loadPending = false;
            m_loadTimeout->stop();
        }
        showFailure();
        return;
    }
    ++m_recoveries;
    ProcessLog(QStringLiteral("HtmlView: loading the page again"));
    m_rejectedNavigationInFlight = false;
    beginLoad();
}

void HtmlView::showFailure() {
    ProcessLog(QStringLiteral("HtmlView: the page cannot be shown"));
    m_failed = true;
    m_stack->setCurrentWidget(m_failureMessage);
    const auto waiting = std::exchange(m_callsAwaitingLoad, {});
    for (const auto& call : waiting)
        finishCall(call, {PageCallStatus::Failed, {}});
    Q_EMIT loadSettled(m_loadSerial, false, QPrivateSignal());
    Q_EMIT documentShown(false);
}

// ------------------------------------------------------------- navigation

void HtmlView::onNavigationRequested(QWebEngineNavigationRequest& request) {
    using Request = QWebEngineNavigationRequest;
    const QUrl url = request.url();
    // A reload or a step back would replace the page and its answers with an older file.
    if (request.navigationType() == Request::BackForwardNavigation ||
        request.navigationType() == Request::ReloadNavigation) {
        request.reject();
        return;
    }
    if (request.navigationType() == Request::TypedNavigation && url == m_documentUrl) {
        request.accept(); // our own document
        return;
    }
    if (!request.isMainFrame()) {
        isAllowedUrl(url) ? request.accept() : request.reject();
        return;
    }

    const QString reported = url.toString();
    bool cancel = false;
    m_inNavigationCallback = true;
    Q_EMIT beforeNavigate(reported, cancel);
    m_inNavigationCallback = false;

    if (cancel || !isAllowedUrl(url)) {
        request.reject();
        m_rejectedNavigationInFlight = true;
        if (cancel) {
            m_pendingCommands.append(reported);
            scheduleCommandDelivery();
        }
        return;
    }
    request.accept();
}

void HtmlView::scheduleCommandDelivery() {
    if (m_commandDeliveryScheduled || m_pendingCommands.isEmpty())
        return;
    m_commandDeliveryScheduled = true;
    QMetaObject::invokeMethod(this, &HtmlView::deliverCommand, Qt::QueuedConnection);
}

void HtmlView::deliverCommand() {
    m_commandDeliveryScheduled = false;
    if (m_waitDepth > 0 || m_pendingCommands.isEmpty())
        return; // the outermost wait schedules it again when it ends
    const QString url = m_pendingCommands.takeFirst();
    scheduleCommandDelivery(); // the next one after this handler
    Q_EMIT pageCommand(url);
}

// ------------------------------------------------------------- page calls

void HtmlView::callPage(const QString& script, QObject* context,
                        std::function<void(const ScriptResult&)> then) {
    auto call = std::make_shared<PendingCall>();
    call->script = script;
    call->generation = m_pageGeneration;
    call->context = context;
    call->hasContext = context != nullptr;
    call->then = std::move(then);
    if (m_failed || !m_documentFile) {
        finishCall(call, {PageCallStatus::Failed, {}});
        return;
    }
    if (m_loadPending) {
        m_callsAwaitingLoad.append(call);
        return;
    }
    sendCall(call);
}

void HtmlView::sendCall(const std::shared_ptr<PendingCall>& call) {
    if (call->finished)
        return;
    // Counted from here: a call made during a load waits for the load, which has its own time-out.
    QTimer::singleShot(m_callTimeoutMs, this, [this, call] {
        finishCall(call, {PageCallStatus::TimedOut, {}});
    });
    QPointer<HtmlView> self(this);
    m_view->page()->runJavaScript(withCallableHref(call->script), QWebEngineScript::MainWorld,
                                  [self, call](const QVariant& value) {
                                      if (self)
                                          self->finishCall(call, {PageCallStatus::Answered, value});
                                  });
}

void HtmlView::finishCall(const std::shared_ptr<PendingCall>& call, const ScriptResult& result) {
    if (call->finished)
        return;
    call->finished = true;
    // Out of the engine's callback (a continuation may open a message box), and only while the
    // page it was asked of is still the one shown.
    QMetaObject::invokeMethod(
        this,
        [this, then = std::exchange(call->then, {}), generation = call->generation, context = call->context,
         hasContext = call->hasContext, result] {
            if (!then || generation != m_pageGeneration || (hasContext && !context))
                return;
            then(result);
        },
        Qt::QueuedConnection);
}

void HtmlView::readElementValues(const QStringList& ids, QObject* context, ElementValuesCallback then) {
    const QString script =
        QStringLiteral("(function (ids) { var found = {};"
                       " ids.forEach(function (id) { var e = document.getElementById(id);"
                       "  if (e !== null && e.hasAttribute('value')) found[id] = e.getAttribute('value'); });"
                       " return found; })(%1)")
            .arg(jsStringArray(ids));
    callPage(script, context, [then = std::move(then)](const ScriptResult& result) {
        ElementValues values;
        values.status = result.status;
        const QVariantMap found = result.value.toMap();
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            values.values.insert(it.key(), it.value().toString());
        then(values);
    });
}

void HtmlView::writeElementValues(const ElementWrites& writes, QObject* context, ElementValuesCallback then) {
    QJsonArray pairs;
    for (const auto& [id, value] : writes)
        pairs.append(QJsonArray{id, value});
    const QString script =
        QStringLiteral("(function (pairs) { var written = {};"
                       " pairs.forEach(function (p) { var e = document.getElementById(p[0]);"
                       "  if (e !== null) { e.setAttribute('value', p[1]); written[p[0]] = p[1]; } });"
                       " return written; })(%1)")
            .arg(QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact)));
    callPage(script, context, [then = std::move(then)](const ScriptResult& result) {
        if (!then)
            return;
        ElementValues values;
        values.status = result.status;
        const QVariantMap written = result.value.toMap();
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            values.values.insert(it.key(), it.value().toString());
        then(values);
    });
}

void HtmlView::runPageScript(const QString& script, QObject* context, ScriptCallback then) {
    callPage(script, context, [then = std::move(then)](const ScriptResult& result) {
        if (then)
            then(result);
    });
}

void HtmlView::scrollToElement(const QString& id) {
    // The boxes around it are laid out as they come into view: the jump holds the element at the
    // top until their sizes have settled.
    runPageScript(jumpToElementScript(id));
}

// ----------------------------------------------------------- waiting forms

bool HtmlView::canWaitForPage(const char* operation) const {
    // The engine cannot answer the page while it waits for a navigation decision: waiting here
    // would only run into the time-out.
    if (m_inNavigationCallback) {
        qWarning("HtmlView::%s called inside beforeNavigate; handle the command in pageCommand", operation);
        return false;
    }
    return true;
}

QVariant HtmlView::waitFor(const std::function<void(QObject*, ScriptCallback)>& start,
                           const char* operation) {
    if (!canWaitForPage(operation))
        return {};
    WaitScope scope(this);
    QEventLoop loop;
    QVariant value;
    // The call's context: an answer that comes after the wait has given up is dropped with it.
    QObject context;
    start(&context, [&value, &loop](const ScriptResult& result) {
        value = result.value;
        loop.quit();
    });
    // A dropped call never answers; the time-out ends the wait then.
    QTimer::singleShot(m_callTimeoutMs + (m_loadPending ? m_loadTimeoutMs * kMaxLoadPeriods : 0) + 500, &loop,
                       &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return value;
}

QVariant HtmlView::runScript(const QString& script) {
    return waitFor(
        [&](QObject* context, ScriptCallback done) { runPageScript(script, context, std::move(done)); },
        "runScript");
}

QString HtmlView::elementValue(const QString& id) {
    const QVariant value =
        runScript(QStringLiteral("(function (e) { return e === null ? null : e.getAttribute('value'); })"
                                 "(document.getElementById(%1))")
                      .arg(jsString(id)));
    return value.isNull() ? QString() : value.toString();
}

bool HtmlView::setElementValue(const QString& id, const QString& value) {
    return runScript(QStringLiteral("(function (e) { if (e === null) return false;"
                                    " e.setAttribute('value', %2); return true; })"
                                    "(document.getElementById(%1))")
                         .arg(jsString(id), jsString(value)))
        .toBool();
}

bool HtmlView::scrollToAnchor(const QString& id) {
    return runScript(jumpToElementScript(id)).toBool();
}

} // namespace orlendo
