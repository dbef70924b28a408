#pragma once

#include <QString>

namespace orlendo::authoring {

// Files a tool is building that must not stay behind when the tool is
// interrupted (Ctrl+C, SIGTERM, a closed terminal). A signal handler may only
// do what is safe inside one, so the paths are kept as bytes in fixed slots
// and removed with the system's unlink.
namespace interruptCleanup {

// Handlers for SIGINT, SIGTERM (and SIGHUP where it exists) that remove the
// files listed now and then end the process as the signal would have.
void installHandlers();

// Lists `path` for removal on an interruption; returns its slot, or -1 when
// the path is too long or every slot is taken (the file is then only removed
// by its owner, as before).
int add(const QString& path);
// Takes a file off the list (it was renamed into place or removed).
void remove(int slot);

// The handlers' work, callable from one: removes every listed file.
void removeListedFiles();

} // namespace interruptCleanup

} // namespace orlendo::authoring
