#pragma once

namespace orlendo {

// From now on a log line that cannot be written is shown in the standard error box, naming the
// log file; until stopReportingLogFailures().
void reportLogFailuresInErrorBox();
void stopReportingLogFailures();

} // namespace orlendo
