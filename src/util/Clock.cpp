/*
 * Serves the installed clock when there is one, else one process-wide system clock; install only
 * swaps a pointer, so the caller keeps the clock alive.
 */
#include "util/Clock.h"

namespace orlendo {

namespace {
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const Clock*& installed() {
    static const Clock* clock = nullptr;
    return clock;
}
} // namespace

const Clock& Clock::current() {
    static const SystemClock system;
    return installed() ? *installed() : system;
}

void Clock::install(const Clock* clock) { installed() = clock; }

} // namespace orlendo
