#pragma once

#include <QProcessEnvironment>

namespace orlendo {

// Switches for scripted runs (tests, benchmarks), read from the environment;
// without them the program behaves as shipped.
//   ORLENDO_SPLASH_MS=<ms>    how long the splash stays up (default 5000)
//   ORLENDO_REPORT_READY=1    print "ready <ms>" on standard output once the
//                             main window is shown and painted (ms since main())
struct StartupOptions {
    static constexpr int kDefaultSplashMs = 5000;
    int splashMs = kDefaultSplashMs;
    bool reportReady = false;

    static StartupOptions
    fromEnvironment(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
};

} // namespace orlendo
