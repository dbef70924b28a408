#pragma once

#include <QString>
#include <QWidget>

namespace orlendo::test {

// Saves the window's picture when ORLENDO_SCREENSHOT_DIR names a folder (for reviewing by eye).
inline void saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ORLENDO_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name);
}

} // namespace orlendo::test
