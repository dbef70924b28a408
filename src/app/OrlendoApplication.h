#pragma once

#include <QApplication>

namespace orlendo {

// The application object. A failure (an exception) that escapes an event
// handler is shown in the standard error box with its own message, and the
// program goes on with the next event.
class OrlendoApplication : public QApplication {
public:
    OrlendoApplication(int& argc, char** argv);
    ~OrlendoApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orlendo
