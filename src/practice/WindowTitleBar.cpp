/*
 * Draws a title bar as a label holding a stretched picture or, when the picture fails to load, a
 * flat palette colour, with a white title at a fixed position and picture buttons kept at fixed
 * offsets from the right edge. Each added button and each resize reruns placeButtons, which moves
 * the buttons and narrows the title so it ends kTitleGap pixels before the leftmost button. Left
 * presses move the window; left double clicks emit doubleClicked.
 */
#include "practice/WindowTitleBar.h"

#include "practice/WindowText.h"
#include "util/PictureButton.h"

#include <QMouseEvent>
#include <QWindow>

namespace orlendo {

namespace {
const QColor kTitleFallback(0x1e, 0x5a, 0xa8);
const QSize kButtonSize(27, 22);
constexpr QPoint kTitlePosition(20, 8);
constexpr int kTitleGap = 10; // between the title and the first button
} // namespace

void startWindowMove(QWidget* widget) {
    QWidget* window = widget->window();
    // A maximised window stays put, and a widget without a native window handle has nothing to
    // start a system move on.
    if (window->isMaximized() || !window->windowHandle())
        return;
    window->windowHandle()->startSystemMove();
}

WindowTitleBar::WindowTitleBar(const QString& pictureFile, int height, QWidget* parent) : QLabel(parent) {
    setFixedHeight(height);
    const QPixmap picture(pictureFile);
    if (!picture.isNull()) {
        setPixmap(picture);
        setScaledContents(true);
    } else {
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, kTitleFallback);
        setPalette(background);
    }
    m_title = colouredLabel(QString(), Qt::white, this);
    m_title->setFont(windowFont({QStringLiteral("Tahoma")}, 13, true));
    m_title->move(kTitlePosition);
    // Presses on the title move the window like presses on the bar.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PictureButton* WindowTitleBar::addButton(const QString& caption, const QString& pictureFile, int fromRight) {
    auto* button = new PictureButton(caption, this);
    button->setPicture(pictureFile);
    button->resize(kButtonSize);
    m_buttons.emplace_back(button, fromRight);
    placeButtons();
    return button;
}

// titleEnd becomes the leftmost button edge less the gap: width 600 with buttons at 30 and 60 from
// the right gives 600-60-10 = 530, so the title, starting at x 20, may be up to 510 pixels wide.
void WindowTitleBar::placeButtons() {
    int titleEnd = width();
    for (const auto& [button, fromRight] : m_buttons) {
        button->move(width() - fromRight, 0);
        titleEnd = std::min(titleEnd, width() - fromRight - kTitleGap);
    }
    // The clamp to zero keeps a bar narrower than the buttons from giving a negative width.
    m_title->setMaximumWidth(std::max(0, titleEnd - kTitlePosition.x()));
    m_title->adjustSize();
}

void WindowTitleBar::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    placeButtons();
}

void WindowTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        startWindowMove(this);
    QLabel::mousePressEvent(event);
}

void WindowTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace orlendo
