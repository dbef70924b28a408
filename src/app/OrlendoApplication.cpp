/*
 * Wraps event delivery so that an exception from any handler ends in an error box instead of
 * leaving the event loop.
 */
#include "app/OrlendoApplication.h"

#include "storage/Database.h"
#include "util/LogFailureBox.h"
#include "util/MessageDialogs.h"

#include <exception>

namespace orlendo {

OrlendoApplication::OrlendoApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Orlendo"));
    setApplicationDisplayName(QStringLiteral("Orlendo"));
    reportLogFailuresInErrorBox();
}

OrlendoApplication::~OrlendoApplication() {
    stopReportingLogFailures(); // no box without the application
}

bool OrlendoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DatabaseError& error) {
        ErrorBox(error.message());
    } catch (const std::exception& error) {
        ErrorBox(QString::fromUtf8(error.what()));
    }
    // Reached only after an exception, so the event counts as not handled.
    return false;
}

} // namespace orlendo
