#pragma once

#include "util/BusyDialog.h"

namespace orlendo {

class WindowTitleBar;

// A small borderless modal window: a title strip 34 high (a stretched picture with the title,
// which is also the window caption; dragging it moves the window) over a panel shaded from sky
// blue to white. The client size is fixed; the window centres itself on the desktop when shown.
class StripDialog : public BusyDialog {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 34;

    StripDialog(const QString& title, const QString& stripPicture, const QSize& clientSize, QWidget* parent);

    WindowTitleBar* titleStrip;
    // The shaded panel under the strip; the window's controls are placed on it.
    QWidget* panel;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orlendo
