#pragma once

#include <QPointer>
#include <QString>

#include <functional>

namespace orlendo {

class HtmlView;

// Reads and writes the "value" attribute of page elements without waiting for the page.
//
// A command handler must not wait for the page: right after the engine has refused the page's
// navigation (which is how every command arrives), a call that waits in a local event loop may
// never be answered, and the window would hang. So reads hand their value to a continuation,
// which runs from the window's event loop once the page has answered, and only while `context`
// lives. Reads and writes reach the page in the order they are made.
class PageValues {
public:
    explicit PageValues(HtmlView* view);

    // `then` gets the value, or a null text when the element or its attribute is missing.
    void read(const QString& elementId, QObject* context, std::function<void(const QString&)> then) const;
    void write(const QString& elementId, const QString& value) const;

private:
    QPointer<HtmlView> m_view;
};

} // namespace orlendo
