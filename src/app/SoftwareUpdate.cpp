/*
 * Checks for a newer release and reports whether the computer is on a network. DownLoadFile runs
 * an asynchronous GET with its own deadline and writes the body through a QSaveFile.
 * SoftwareUpdate wires a one-second single-shot timer to Timer2Timer. Timer2Timer downloads the
 * descriptor, asks updateIsDue about the program folder and today's date, and on a due update
 * tells the user and starts the updater. Img_SoftUpdateClick asks networkConnected and then
 * repeats only the updateIsDue comparison. checkEnded is emitted on every path out of the timed
 * check.
 */
#include "app/SoftwareUpdate.h"

#include "app/UpdateCheck.h"
#include "util/AppPath.h"
#include "util/Clock.h"
#include "util/MessageDialogs.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace orlendo {

void DownLoadFile(QNetworkAccessManager& http, const QString& sURL, const QString& sFName, int timeoutMs,
                  QObject* context, std::function<void(bool ok)> done) {
    QNetworkRequest request{QUrl(sURL)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    request.setRawHeader("Accept", "text/html, */*");
    // Both the timer below and the finished handler hang off this reply, so nothing outlives it.
    QNetworkReply* reply = http.get(request);
    // A server that accepts the connection and then says nothing is given up as well.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // An abort makes the reply finish with an error, so a timeout reaches `done` as false through
    // the same handler.
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
    // Connected with `context`: once that object is destroyed the handler, and so `done`, is no
    // longer called.
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, sFName, done = std::move(done)] {
        // Deferred deletion, so reading the reply below is still valid.
        reply->deleteLater();
        bool ok = reply->error() == QNetworkReply::NoError;
        if (ok) {
            QSaveFile file(sFName);
            // QSaveFile writes to a temporary file and replaces `sFName` only on commit, so a
            // failed write leaves the old file in place; write returns -1 on error.
            ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
        }
        done(ok);
    });
}

bool NetCheckMacAttachNet() {
    // Loading the default backend makes instance() non-null, so the dereference is reached only
    // with a backend.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        // Unknown is not trusted either way and falls through to the interface scan.
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability != QNetworkInformation::Reachability::Disconnected;
    }
    // No backend can tell: a network interface that is up, other than the loopback, counts.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        // Each of the four tests must hold for one interface; an up loopback or an interface
        // without addresses does not count.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return true;
    }
    // No interface passed: reported as offline.
    return false;
}

// Timer2 is parented to this object and only configured here; the owner window starts it when it
// is first shown.
SoftwareUpdate::SoftwareUpdate(QWidget* owner) : QObject(owner), Timer2(new QTimer(this)), m_owner(owner) {
    Timer2->setInterval(1000);
    Timer2->setSingleShot(true);
    // Single-shot, one second: the check runs once, one second after start().
    connect(Timer2, &QTimer::timeout, this, &SoftwareUpdate::Timer2Timer);
}

void SoftwareUpdate::Timer2Timer() {
    // Also covers a direct call while the timer is still pending.
    Timer2->stop(); // the check runs once per start
    // No location configured: the start-up check ends at once, with no download.
    if (sChkURL.isEmpty()) {
        Q_EMIT checkEnded();
        return;
    }
    // Made here, not with the window: the window's building is part of the splash's time.
    if (!m_http) {
        // Created once and reused by any later check.
        m_http = new QNetworkAccessManager(this);
        // Requests bypass any system proxy.
        m_http->setProxy(QNetworkProxy::NoProxy);
    }
    const QString folder = AppPath();
    // The descriptor always lands in "tmp.ini" inside the program folder, where updateIsDue and
    // the toolbar check look for it.
    DownLoadFile(*m_http, sChkURL, folder + QStringLiteral("tmp.ini"), timeoutMs, this,
                 [this, folder](bool ok) {
                     // Failures stay silent: the program goes on as if there were no update location.
                     if (ok && updateIsDue(folder, Clock::current().now().date())) {
                         // Modal: the updater starts only after the user closes this message.
                         PlainMessageBox(QStringLiteral("软件需要更新"), QStringLiteral("信息"), m_owner);
                         startUpdater();
                     }
                     // Emitted whether the download failed, no update was due, or the updater was
                     // started.
                     Q_EMIT checkEnded();
                 });
}

// Works on files already in the program folder; no new download is made here.
void SoftwareUpdate::Img_SoftUpdateClick() {
    // networkConnected can be replaced, so the check runs without a real network.
    if (!networkConnected()) {
        InfoDlg(QStringLiteral("请检查网络连接"));
        return;
    }
    // Compares against whatever "tmp.ini" the start-up check left; if that download failed, the
    // earlier file or none is used.
    if (updateIsDue(AppPath(), Clock::current().now().date())) {
        InfoDlg(QStringLiteral("软件需要更新"));
        startUpdater();
    } else {
        InfoDlg(QStringLiteral("已经是最新版本"));
    }
}

// The updater runs detached with the program folder as its working directory; the returned success
// flag is not used.
void SoftwareUpdate::startUpdater() {
    // A missing updater fails silently.
    QProcess::startDetached(updaterProgram(AppPath()), {}, AppPath());
}

} // namespace orlendo
