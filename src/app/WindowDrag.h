#pragma once

class QMouseEvent;
class QWidget;

namespace orlendo {

// Starts moving the window of `grip` when the left button goes down on it,
// as a caption does. Returns true when the event started a move.
bool dragWindowBy(QWidget* grip, QMouseEvent* event);

} // namespace orlendo
