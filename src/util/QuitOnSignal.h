#pragma once

namespace orlendo {

// Ends the event loop in an orderly way when the session ends the program
// (SIGTERM, SIGHUP) or the user presses Ctrl+C in a terminal (SIGINT), so
// what the program cleans up on exit (its private page files among them) is
// cleaned up then too. Call once, after the application object exists.
void quitOnTerminationSignals();

} // namespace orlendo
