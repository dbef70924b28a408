#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace orlendo {

class HoverPicture;

// The main window's own title bar (`rzpnlTop`): background, logo, title text
// and the three window buttons anchored to the right. Pressing the mouse on
// it moves the window.
class MainTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit MainTitleBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 34;

    QLabel* imgLogo;
    QLabel* Label1;
    HoverPicture* imgMin;
    HoverPicture* imgMax;
    HoverPicture* imgClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap m_background;
};

} // namespace orlendo
