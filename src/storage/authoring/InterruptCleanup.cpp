/*
 * Keeps up to kSlots file paths in static slots that a signal handler can walk without allocating.
 * add claims a free slot with a compare-exchange on taken, copies the encoded path, and only then
 * sets listed. remove clears listed before taken, so the handler only unlinks paths that were
 * fully copied.
 */
#include "storage/authoring/InterruptCleanup.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
// Maps unlink to the Windows CRT name, so removeListedFiles compiles unchanged there.
#define unlink _unlink
#else
#include <unistd.h>
#endif

namespace orlendo::authoring::interruptCleanup {

namespace {

constexpr int kSlots = 8;
constexpr size_t kPathBytes = 4096;

struct Slot {
    std::atomic<bool> taken{false};  // reserved by add()
    std::atomic<bool> listed{false}; // path complete: the handler may remove it
    char path[kPathBytes] = {};
};
Slot g_slots[kSlots];

void onInterrupt(int signal) {
    removeListedFiles();
    // After the files are gone, restoring the default action and raising the signal again ends the
    // process with that signal's usual outcome.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void installHandlers() {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, onInterrupt);
    }
#ifdef SIGHUP
    std::signal(SIGHUP, onInterrupt);
#endif
}

int add(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    // Using >= leaves room for the terminating zero byte, which the memcpy below copies along.
    if (size_t(bytes.size()) >= kPathBytes)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!g_slots[i].taken.compare_exchange_strong(expected, true))
            continue;
        std::memcpy(g_slots[i].path, bytes.constData(), size_t(bytes.size()) + 1);
        g_slots[i].listed.store(true);
        return i;
    }
    return -1;
}

void remove(int slot) {
    if (slot < 0 || slot >= kSlots)
        return;
    g_slots[slot].listed.store(false);
    g_slots[slot].taken.store(false);
}

void removeListedFiles() {
    for (Slot& slot : g_slots) {
        if (slot.listed.load())
            ::unlink(slot.path);
    }
}

} // namespace orlendo::authoring::interruptCleanup
