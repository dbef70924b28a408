#pragma once

// A view under test with a record of what its page reported.

#include "render/HtmlView.h"

#include <QStringList>
#include <QTest>

#include <functional>

namespace orlendo::test {

class PageCommandLog : public QObject {
public:
    // By default a handler that cancels every "http://" pseudo-URL, as the windows do.
    explicit PageCommandLog(HtmlView* view, std::function<bool(const QString&)> cancelIf = isPseudoUrl)
        : m_cancelIf(std::move(cancelIf)) {
        connect(view, &HtmlView::beforeNavigate, this, [this](const QString& url, bool& cancel) {
            reported.append(url);
            cancel = m_cancelIf(url);
            commandsAtDecision.append(commands.size());
        });
        connect(view, &HtmlView::pageCommand, this, [this](const QString& url) { commands.append(url); });
    }

    static bool isPseudoUrl(const QString& url) { return url.startsWith(QStringLiteral("http://")); }

    bool waitForCommands(int count) const {
        return QTest::qWaitFor([&] { return commands.size() >= count; }, 10000);
    }
    void clear() {
        reported.clear();
        commands.clear();
        commandsAtDecision.clear();
    }

    QStringList reported;          // every URL given to beforeNavigate
    QStringList commands;          // every URL delivered by pageCommand
    QList<int> commandsAtDecision; // how many commands had arrived when each decision was taken

private:
    std::function<bool(const QString&)> m_cancelIf;
};

} // namespace orlendo::test
