/*
 * Keeps a dialog open while m_busy is set, by refusing both the reject path and close events. It
 * also paints the shaded body and border of the borderless windows.
 */
#include "util/BusyDialog.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

namespace orlendo {

void BusyDialog::reject() {
    // Esc and every reject() call end here; while busy they do nothing at all.
    if (!m_busy)
        QDialog::reject();
}

void BusyDialog::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BusyDialog::paintShadedBody(int stripHeight, const QColor& top, const QColor& bottom) {
    QPainter painter(this);
    QLinearGradient gradient(0, stripHeight, 0, height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect().adjusted(0, stripHeight, 0, 0), gradient);
    painter.setPen(QColor(0x9d, 0xb6, 0xd3));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orlendo
