#pragma once

#include "util/WindowChrome.h"

class QLabel;

namespace orlendo {

class HoverPicture;

// The main window's own title bar (`rzpnlTop`): background, logo, title text
// and the three window buttons anchored to the right. Pressing the mouse on
// it moves the window.
class MainTitleBar : public WindowTitleBar {
    Q_OBJECT
public:
    explicit MainTitleBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 34;

    QLabel* imgLogo;
    QLabel* Label1;
    HoverPicture* imgMin;
    HoverPicture* imgMax;
    HoverPicture* imgClose;
};

} // namespace orlendo
