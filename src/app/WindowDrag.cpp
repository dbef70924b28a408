/*
 * Hands a left-button press on the grip to the platform's window move. Returns false when there is
 * no native window or the move does not start.
 */
#include "app/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orlendo {

bool dragWindowBy(QWidget* grip, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    QWindow* window = grip->window()->windowHandle();
    return window && window->startSystemMove();
}

} // namespace orlendo
