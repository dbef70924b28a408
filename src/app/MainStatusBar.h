#pragma once

#include <QWidget>

class QLabel;

namespace orlendo {

// The main window's status bar (`Pnl_Bottom`): the vendor's web address in a
// panel 250 wide and the slogan centred in the rest. Pressing the mouse on it
// moves the window.
class MainStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    static constexpr int kHeight = 33;

    // The first panel's text, which the practice window's status bar repeats.
    QString firstPanelText() const;

    QLabel* pnlAddress;
    QLabel* pnlSlogan;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace orlendo
