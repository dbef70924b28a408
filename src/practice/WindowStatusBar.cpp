/*
 * Builds a fixed-height framed bar of sunken labels, one per entry of panelWidths, laid out left
 * to right. The labels ignore the mouse, so every press lands on the bar itself, where a left
 * press starts a system move of the window through startWindowMove.
 */
#include "practice/WindowStatusBar.h"

#include "util/WindowText.h"
#include "util/WindowChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace orlendo {

WindowStatusBar::WindowStatusBar(const QList<int>& panelWidths, int height, QWidget* parent)
    : QFrame(parent) {
    setFixedHeight(height);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 3, 2, 3);
    layout->setSpacing(2);
    const QFont font = windowFont({QStringLiteral("微软雅黑")}, 12, true);
    for (int width : panelWidths) {
        auto* panel = new QLabel(this);
        panel->setFont(font);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(width);
        panel->setContentsMargins(4, 0, 4, 0);
        // Lets presses on a panel fall through to the bar, so the whole bar, panels included,
        // drags the window.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(panel);
        m_panels.append(panel);
    }
    // As in a status bar of the platform, the last panel reaches to the right end.
    if (!m_panels.isEmpty()) {
        // The last panel keeps its given width only as a minimum and loses the fixed maximum, so
        // the stretch factor can widen it; with an empty width list there is no panel and this is
        // skipped.
        m_panels.last()->setMinimumWidth(panelWidths.last());
        m_panels.last()->setMaximumWidth(QWIDGETSIZE_MAX);
        layout->setStretchFactor(m_panels.last(), 1);
    }
}

void WindowStatusBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        startWindowMove(this);
    QFrame::mousePressEvent(event);
}

} // namespace orlendo
