#pragma once

#include <QDialog>

namespace orlendo {

class WindowTitleBar;

// A small borderless modal window: a title strip 34 high (a stretched picture with the title,
// which is also the window caption; dragging it moves the window) over a panel shaded from sky
// blue to white. The client size is fixed; the window centres itself on the desktop when shown.
class StripDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 34;

    StripDialog(const QString& title, const QString& stripPicture, const QSize& clientSize, QWidget* parent);

    WindowTitleBar* titleStrip;
    // The shaded panel under the strip; the window's controls are placed on it.
    QWidget* panel;

    // While busy, Esc and closing the window wait (long work runs meanwhile).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_busy = false;
};

} // namespace orlendo
