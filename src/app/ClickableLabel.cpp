/*
 * Turns a label into a link: clicked() fires on a left-button release only while the pointer is
 * still inside the label.
 */
#include "app/ClickableLabel.h"

#include <QMouseEvent>

namespace orlendo {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace orlendo
