#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QTimer;
class QWidget;

namespace orlendo {

// Fetches `sURL` with an HTTP GET and saves the body to the file `sFName`, which a failed or
// partial download leaves as it was. `done` is told true on success, false on a network error, an
// HTTP error status, no answer within `timeoutMs`, or a file error. Asynchronous: the window
// stays responsive while the server is slow.
void DownLoadFile(QNetworkAccessManager& http, const QString& sURL, const QString& sFName, int timeoutMs,
                  QObject* context, std::function<void(bool ok)> done);

// Whether the system reports this computer as connected to a network beyond itself.
bool NetCheckMacAttachNet();

// The update check of the main window: once, a second after the window shows (`Timer2`), the
// descriptor of the newest release is downloaded into "tmp.ini"; when it names a newer release
// than "predate.ini" the user is told and the updater beside the program starts. The toolbar
// picture repeats the comparison on the descriptor already downloaded.
class SoftwareUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;

    explicit SoftwareUpdate(QWidget* owner);

    QString sChkURL; // empty: no update location configured, no check
    QTimer* Timer2;
    int timeoutMs = kTimeoutMs;
    // The network state the toolbar check asks (tests answer it themselves).
    std::function<bool()> networkConnected = NetCheckMacAttachNet;

    void Timer2Timer();
    void Img_SoftUpdateClick();

Q_SIGNALS:
    // The start-up check has ended, whatever its outcome.
    void checkEnded();

private:
    void startUpdater();

    QWidget* m_owner;
    QNetworkAccessManager* m_http = nullptr; // made for the first download
};

} // namespace orlendo
