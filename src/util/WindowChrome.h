#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <vector>

class QLabel;
class QMouseEvent;

namespace orlendo {

class PictureButton;

// Starts moving the window of `grip` with the mouse, as its caption would (not while maximised).
// Returns true when a move started.
bool startWindowMove(QWidget* grip);
// Puts `window` in the middle of the available area of its screen.
void centreOnScreen(QWidget* window);
// For a mouse-press handler: a left-button press on `grip` moves its window.
bool dragWindowBy(QWidget* grip, QMouseEvent* event);

// The title bar of a borderless window: a picture stretched over the whole width (a plain colour
// when the picture is missing), the title in white and buttons anchored to the right end.
// Dragging it moves the window; a double click is reported.
class WindowTitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint kDefaultTitlePosition{20, 8};

    WindowTitleBar(const QString& pictureFile, int height, QWidget* parent);

    QLabel* title() const { return m_title; }
    void setTitle(const QString& text);
    void setTitlePosition(QPoint position);

    // Keeps `widget` (a child of this bar) with its left edge `fromRight` pixels from the right end.
    void anchorRight(QWidget* widget, int fromRight, int top = 0);
    // A 27 x 22 picture button anchored `fromRight` pixels from the right end.
    PictureButton* addButton(const QString& caption, const QString& pictureFile, int fromRight);

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Anchor {
        QWidget* widget;
        int fromRight;
        int top;
    };
    void placeAnchored();

    QPixmap m_picture;
    QLabel* m_title;
    std::vector<Anchor> m_anchored;
};

} // namespace orlendo
