/*
 * Builds a fixed 523×285 frameless splash holding a scaled picture, and starts a single-shot timer
 * at construction. When the program shows the window (a non-spontaneous show), it is placed on the
 * primary screen by placement. If a tick already came while the window was hidden, the tick is
 * replayed. A tick while visible hides the splash and emits handOver; a tick while not visible
 * only sets m_tickWaiting.
 */
#include "app/TfrmSplash.h"

#include "util/AppPath.h"
#include "util/ErrorLog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orlendo {

TfrmSplash::TfrmSplash(int intervalMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(523, 285);
    setFont(QFont(QStringLiteral("Arial")));

    Panel1 = new QWidget(this);
    Image1 = new QLabel(Panel1);
    Image1->setScaledContents(true);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Image1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    FormCreate();

    Timer1.setSingleShot(true);
    Timer1.setInterval(intervalMs);
    connect(&Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    Timer1.start();
}

void TfrmSplash::FormCreate() {
    // A missing picture is only logged, and the splash then shows without an image.
    const QPixmap picture(AppPath() + QStringLiteral("Images/Splash.jpg"));
    if (picture.isNull()) {
        ProcessLog(QStringLiteral("Load Image\\Splash.png failed!"));
        return;
    }
    Image1->setPixmap(picture);
}

QPoint TfrmSplash::placement(const QSize& screen, const QSize& window) {
    // On a 1920×1080 screen: left = (1920 − 523) / 2 = 698, top = (1080 − 285) / 2 − 60 = 397 − 60
    // = 337.
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2 - 60};
}

void TfrmSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().topLeft() + placement(screen->geometry().size(), size()));
    if (m_tickWaiting) {
        m_tickWaiting = false;
        // Queued with a zero delay, so hide and handOver happen after this showEvent has returned.
        QTimer::singleShot(0, this, &TfrmSplash::Timer1Timer);
    }
}

void TfrmSplash::Timer1Timer() {
    Timer1.stop();
    // A tick during start-up (a message box's loop runs while the other
    // windows are still being built) is handled once the splash is up.
    if (!isVisible()) {
        m_tickWaiting = true;
        return;
    }
    hide();
    Q_EMIT handOver();
}

} // namespace orlendo
