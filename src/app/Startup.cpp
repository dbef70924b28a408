#include "app/Startup.h"

#include "app/AppFonts.h"
#include "app/AppTranslations.h"
#include "app/OrlendoApplication.h"
#include "app/SingleInstance.h"
#include "app/TFrm_Main.h"
#include "app/TfrmSplash.h"
#include "render/PageFolder.h"
#include "storage/DataModule.h"
#include "storage/DatabaseOpenError.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/QuitOnSignal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <functional>

namespace orlendo {

namespace {

QString describe(const std::exception& error) {
    if (const auto* databaseError = dynamic_cast<const DatabaseError*>(&error))
        return databaseError->message();
    return QString::fromUtf8(error.what());
}

// The engine's own words for a failure: for the log, not for the user.
QString technicalCause(const std::exception& error) {
    const auto* openError = dynamic_cast<const DatabaseOpenError*>(&error);
    return openError ? openError->detail() : QString::fromUtf8(error.what());
}

// Tells once, after the watched window's first paint, that it is ready.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* window, std::function<void()> ready)
        : QObject(window), m_ready(std::move(ready)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint and its flush to the screen finish first.
            QTimer::singleShot(0, this, [this] {
                m_ready();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_ready;
};

} // namespace

Startup::Startup(StartupOptions options) : m_options(options) {}

Startup::~Startup() = default;

bool Startup::createWindows() {
    // Its timer runs from here, so the time the other windows take to build is part of the wait.
    m_splash = std::make_unique<TfrmSplash>(m_options.splashMs);
    connect(m_splash.get(), &TfrmSplash::handOver, this, &Startup::showMainWindow);

    m_dm = std::make_unique<TDm_Sqlite>(AppPath(), [](const QString& text) { PlainMessageBox(text); });
    try {
        m_dm->open();
    } catch (const std::exception& error) {
        // One message naming the file and the cause; every later window would fail on the same bank.
        ProcessLog(QStringLiteral("题库无法打开：%1（%2）").arg(describe(error), technicalCause(error)));
        InfoDlg(QStringLiteral("题库无法打开，程序将退出。\n") + describe(error));
        return false;
    }
    if (m_dm->isReadOnly())
        InfoDlg(readOnlyBankNotice(m_dm->sDatabasePath));

    try {
        m_main = std::make_unique<TFrm_Main>(*m_dm);
    } catch (const std::exception& error) {
        ProcessLog(QStringLiteral("主窗口无法创建：%1").arg(technicalCause(error)));
        ErrorBox(QStringLiteral("主窗口无法创建，程序将退出。"));
        return false;
    }
    // Further long-lived windows (backup, restore, score report, feedback,
    // exam date, practice) are created here, in that order.
    return true;
}

void Startup::showSplash() {
    m_splash->show();
}

void Startup::showMainWindow() {
    new FirstPaintWatcher(m_main.get(), [this] { Q_EMIT mainWindowReady(); });
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
}

int runOrlendo(int& argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();

    if (!IsOneInstance())
        return kExitNormal;

    OrlendoApplication app(argc, argv);
    quitOnTerminationSignals();
    // Page files a killed run left behind go now, not only when a page is first shown.
    PageFolder::processFolder();
    installChineseFonts();
    installChineseTranslations();

    const StartupOptions options = StartupOptions::fromEnvironment();
    Startup startup(options);
    if (options.reportReady) {
        QObject::connect(&startup, &Startup::mainWindowReady, &app, [&sinceStart] {
            std::printf("ready %lld\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    if (!startup.createWindows())
        return kExitCannotStart;
    startup.showSplash();
    return QApplication::exec();
}

} // namespace orlendo
