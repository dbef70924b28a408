#pragma once

#include <QDateTime>

namespace orlendo {

// The time of day as the program sees it. Tests install a fixed clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static const Clock& current();
    // Installs `clock` (not owned) as the current clock; nullptr restores the system clock.
    static void install(const Clock* clock);
};

} // namespace orlendo
