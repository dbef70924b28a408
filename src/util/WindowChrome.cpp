/*
 * Helpers for borderless windows and their title bar. Moving a window is delegated to the platform
 * through startSystemMove on its native handle. The title bar keeps a list of right-anchored
 * children. placeAnchored repositions them whenever the title text, title position, anchors or bar
 * width change. It then limits the title so it ends kTitleGap pixels before the leftmost anchored
 * widget. The title label ignores the mouse, so presses on it reach the bar and start a move.
 */
#include "util/WindowChrome.h"

#include "util/PictureButton.h"
#include "util/WindowText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace orlendo {

namespace {
const QColor kTitleFallback(0x1e, 0x5a, 0xa8);
const QSize kButtonSize(27, 22);
constexpr int kTitleGap = 10; // between the title and the first button
} // namespace

bool startWindowMove(QWidget* grip) {
    QWidget* window = grip->window();
    // A maximised window or one without a native handle cannot be moved this way. Returning false
    // lets the caller handle the press normally.
    if (window->isMaximized() || !window->windowHandle())
        return false;
    return window->windowHandle()->startSystemMove();
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area 1920 wide starting at x 0 and a window 428 wide give x =
        // (1920 − 428) / 2 = 746. Nothing moves when the window has no screen.
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

bool dragWindowBy(QWidget* grip, QMouseEvent* event) {
    // The && short-circuits, so presses of other buttons never try to start a move.
    return event->button() == Qt::LeftButton && startWindowMove(grip);
}

WindowTitleBar::WindowTitleBar(const QString& pictureFile, int height, QWidget* parent)
    : QWidget(parent), m_picture(pictureFile) {
    setFixedHeight(height);
    m_title = colouredLabel(QString(), Qt::white, this);
    m_title->setFont(windowFont({QStringLiteral("Tahoma")}, 13, true));
    m_title->move(kDefaultTitlePosition);
    // Presses on the title move the window like presses on the bar.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WindowTitleBar::setTitle(const QString& text) {
    m_title->setText(text);
    placeAnchored();
}

void WindowTitleBar::setTitlePosition(QPoint position) {
    m_title->move(position);
    placeAnchored();
}

void WindowTitleBar::anchorRight(QWidget* widget, int fromRight, int top) {
    m_anchored.push_back({widget, fromRight, top});
    placeAnchored();
}

PictureButton* WindowTitleBar::addButton(const QString& caption, const QString& pictureFile, int fromRight) {
    auto* button = new PictureButton(caption, this);
    button->setPicture(pictureFile);
    button->resize(kButtonSize);
    anchorRight(button, fromRight);
    return button;
}

void WindowTitleBar::placeAnchored() {
    // Example: bar width 400 and anchors at fromRight 60 and 30 place the widgets at x 340 and
    // 370. titleEnd becomes min(400, 330, 360) = 330, so a title at x 20 may be at most 310 wide.
    int titleEnd = width();
    for (const Anchor& anchor : m_anchored) {
        anchor.widget->move(width() - anchor.fromRight, anchor.top);
        titleEnd = std::min(titleEnd, width() - anchor.fromRight - kTitleGap);
    }
    // A long title stops short of the buttons.
    m_title->setMaximumWidth(std::max(0, titleEnd - m_title->x()));
    // adjustSize runs after the limit is set, so the label fits its text but stops at the limit.
    m_title->adjustSize();
}

void WindowTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), kTitleFallback);
    else
        painter.drawPixmap(rect(), m_picture);
}

void WindowTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAnchored();
}

void WindowTitleBar::mousePressEvent(QMouseEvent* event) {
    if (!dragWindowBy(this, event))
        QWidget::mousePressEvent(event);
}

void WindowTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    // The base handler runs for every button, including the left-button double clicks that were
    // just reported.
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace orlendo
