#pragma once

#include <QLabel>

#include <vector>

namespace orlendo {

class PictureButton;

// The title bar of a borderless window: a picture stretched over the whole width (a plain colour
// when the picture is missing), the title in white and picture buttons anchored to the right.
// Dragging it moves the window; a double click is reported.
class WindowTitleBar : public QLabel {
    Q_OBJECT
public:
    WindowTitleBar(const QString& pictureFile, int height, QWidget* parent);

    // A button whose left edge stays `fromRight` pixels from the right end.
    PictureButton* addButton(const QString& caption, const QString& pictureFile, int fromRight);

    QLabel* title() const { return m_title; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void placeButtons();

    QLabel* m_title;
    std::vector<std::pair<PictureButton*, int>> m_buttons;
};

// Starts moving the window of `widget` with the mouse, as its caption would (not while maximised).
void startWindowMove(QWidget* widget);

} // namespace orlendo
