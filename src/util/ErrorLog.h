#pragma once

#include <QString>

#include <functional>

namespace orlendo {

// Appends one time-stamped line per call to the day's file "log/yyyy-MM-ddLog.txt"
// in the program folder: failures the program does not show to the user.
// The folder is created when missing. Returns false when the line could not be written.
bool ProcessLog(const QString& vErrorInfo);

// The day file a line written now goes to.
QString currentLogFile();

// Told when a line could not be written (the windows show it in the standard error box); none by
// default.
using LogFailureHandler = std::function<void(const QString& file)>;
void setLogFailureHandler(LogFailureHandler handler);

} // namespace orlendo
