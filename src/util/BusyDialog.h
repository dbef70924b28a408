#pragma once

#include <QDialog>

class QColor;

namespace orlendo {

// A modal window that cannot be closed (Esc, the close picture, the window system) while it is
// busy with work that must finish first.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void setBusy(bool busy) { m_busy = busy; }
    bool isBusy() const { return m_busy; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The shading of the borderless windows: below a title strip `stripHeight` high, a gradient
    // from `top` to `bottom`, and a thin border round the whole window.
    void paintShadedBody(int stripHeight, const QColor& top, const QColor& bottom);

private:
    bool m_busy = false;
};

} // namespace orlendo
