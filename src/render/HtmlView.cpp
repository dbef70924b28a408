#include "render/HtmlView.h"

#include "render/PageBehaviour.h"
#include "util/ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>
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

// Page markup calls the location's href as a function, which only the old engine accepted.
QString withCallableHref(QString text) {
    return text.replace(QStringLiteral("window.location.href("), QStringLiteral("window.location.assign("));
}

const int kLoadAttempts = 3;
const int kLoadChecks = 20; // of kLoadCheckMs each
const int kLoadCheckMs = 250;

bool isLocalUrl(const QUrl& url) {
    static const QStringList localSchemes = {QStringLiteral("file"), QStringLiteral("about"),
                                             QStringLiteral("data"), QStringLiteral("blob")};
    return localSchemes.contains(url.scheme(), Qt::CaseInsensitive);
}

// A JavaScript string literal holding the text.
QString jsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Pages are local; a question text must not make the program reach the network.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!isLocalUrl(info.requestUrl()))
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

// One profile for all page views: nothing kept on disk, no network, the lazy layout style.
QWebEngineProfile* pageProfile() {
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
        profile->scripts()->insert(pageBehaviour());
    }
    return profile;
}

} // namespace

// Counts a local event loop of this view; commands wait until the outermost one has ended, so a
// window never handles a command in the middle of one of its own page calls.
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
    : QWidget(parent), m_view(new QWebEngineView(this)), m_loadIssueFallback(new QTimer(this)),
      m_loadCheck(new QTimer(this)) {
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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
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

    connect(page, &QWebEnginePage::navigationRequested, this, &HtmlView::onNavigationRequested);
    connect(page, &QWebEnginePage::loadingChanged, this, &HtmlView::onLoadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                ProcessLog(QStringLiteral("HtmlView: page process ended (status %1, exit code %2)")
                               .arg(QString::number(int(status)), QString::number(exitCode)));
                if (m_loadPending)
                    settleLoad(false);
            });
}

HtmlView::~HtmlView() = default;

bool HtmlView::startLoad(const QString& documentText) {
    if (m_loadPending) // replaced before it was shown: its waiter gives up
        Q_EMIT loadSettled(m_loadSerial, false, QPrivateSignal());
    ++m_loadSerial;
    m_loadPending = false;

    auto file =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orlendo-page-XXXXXX.html"));
    const QByteArray bytes = withCallableHref(documentText).toUtf8();
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        ProcessLog(QStringLiteral("HtmlView: cannot write the page file %1: %2")
                       .arg(file->fileName(), file->errorString()));
        return false;
    }
    file->close();

    if (m_documentFile)
        m_shownFile = std::move(m_documentFile);
    m_documentFile = std::move(file);
    m_documentUrl = QUrl::fromLocalFile(m_documentFile->fileName());
    m_loadPending = true;
    m_loadIssued = false;
    m_loadAttempts = 0;
    issueLoadWhenSettled();
    return true;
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
    m_shownFile.reset();
    Q_EMIT loadSettled(m_loadSerial, ok, QPrivateSignal());
    Q_EMIT documentShown(ok);
}

void HtmlView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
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
        isLocalUrl(url) ? request.accept() : request.reject();
        return;
    }

    const QString reported = url.toString();
    bool cancel = false;
    m_inNavigationCallback = true;
    Q_EMIT beforeNavigate(reported, cancel);
    m_inNavigationCallback = false;

    if (cancel || !isLocalUrl(url)) {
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

bool HtmlView::canWaitForPage(const char* operation) const {
    // The engine cannot answer the page while it waits for a navigation decision: waiting here
    // would never end.
    if (m_inNavigationCallback) {
        qWarning("HtmlView::%s called inside beforeNavigate; handle the command in pageCommand", operation);
        return false;
    }
    return true;
}

QVariant HtmlView::runScript(const QString& script) {
    if (!canWaitForPage("runScript"))
        return {};
    struct Pending {
        bool done = false;
        QVariant result;
        QPointer<QEventLoop> loop;
    };
    auto pending = std::make_shared<Pending>();
    QWebEnginePage* page = m_view->page();
    page->runJavaScript(withCallableHref(script), QWebEngineScript::MainWorld,
                        [pending](const QVariant& result) {
                            pending->result = result;
                            pending->done = true;
                            if (pending->loop)
                                pending->loop->quit();
                        });
    if (!pending->done) {
        WaitScope scope(this);
        QEventLoop loop;
        pending->loop = &loop;
        connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
        connect(page, &QWebEnginePage::renderProcessTerminated, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pending->result;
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
