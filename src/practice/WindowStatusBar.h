#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace orlendo {

// The bar at the bottom of a borderless window: sunken text panels of the given widths, the last
// one reaching to the right end. Dragging it moves the window.
class WindowStatusBar : public QFrame {
    Q_OBJECT
public:
    WindowStatusBar(const QList<int>& panelWidths, int height, QWidget* parent);

    QLabel* panel(int index) const { return m_panels.value(index); }
    const QList<QLabel*>& panels() const { return m_panels; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<QLabel*> m_panels;
};

} // namespace orlendo
