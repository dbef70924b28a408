#pragma once

#include <QString>

namespace orlendo {

// The program folder (the folder of the running executable) with a trailing
// "/". Every file beside the program is addressed from here, never from the
// current directory.
QString AppPath();

// Tests point the program folder at a temporary folder; an empty text restores it.
void setAppPathOverride(const QString& folder);

} // namespace orlendo
