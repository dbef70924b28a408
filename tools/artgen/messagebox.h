#pragma once

// The program's own message box: its body and the icons of the two kinds
// of box (information and question). Its title strip, button strip and
// buttons come from the shared chrome and button pieces.

#include "paint.h"

namespace artgen {

enum class MessageKind { Info, Question };

Draw messageBody();
// The large icon beside the message text.
Draw messageIcon(MessageKind kind);
// The small icon at the left end of the title strip (white, for the blue strip).
Draw messageTitleIcon(MessageKind kind);

} // namespace artgen
