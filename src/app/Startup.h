#pragma once

#include "app/StartupOptions.h"

#include <QObject>

#include <memory>

namespace orlendo {

class TDm_Sqlite;
class TFrm_Main;
class TfrmSplash;

// Exit codes of the process.
constexpr int kExitNormal = 0; // closed by the user, or another copy already runs
constexpr int kExitCannotStart =
    1; // the bank (or the main window) could not be opened; the user was told why

// The long-lived windows of the program, created in a fixed order and
// destroyed in reverse order when the program ends.
class Startup : public QObject {
    Q_OBJECT
public:
    explicit Startup(StartupOptions options = {});
    ~Startup() override;

    // Creates the splash, the data module (opens the bank, reads the base
    // data) and the hidden main window. When one cannot be created, shows
    // one message saying why and returns false: the program then ends.
    bool createWindows();
    // Shows the splash; when its time is up it hides and the main window shows.
    void showSplash();

    TfrmSplash* splash() const { return m_splash.get(); }
    TDm_Sqlite* dataModule() const { return m_dm.get(); }
    TFrm_Main* mainWindow() const { return m_main.get(); }

Q_SIGNALS:
    // The main window is shown and has been painted once.
    void mainWindowReady();

private:
    void showMainWindow();

    StartupOptions m_options;
    std::unique_ptr<TfrmSplash> m_splash;
    std::unique_ptr<TDm_Sqlite> m_dm;
    std::unique_ptr<TFrm_Main> m_main;
};

// The whole program: single-instance test, application object, windows,
// message loop. Returns the process exit code.
int runOrlendo(int& argc, char** argv);

} // namespace orlendo
