#pragma once

#include "storage/BaseData.h"

#include <QString>

namespace orlendo {

// The exam clock in whole minutes: 150 at the start, one less per tick of a minute. At 0 the
// paper is handed in; the clock stops then, and at any hand-in before.
class ExamClock {
public:
    static constexpr int kTickMs = 60000;

    int minutesLeft() const { return m_minutesLeft; }
    bool running() const { return m_running; }
    // "考试总时间是150分钟，剩余时间是：", the text before the remaining minutes.
    static QString caption();

    // One minute has passed; true when the time is up now (the clock has stopped).
    bool tick();
    void stop() { m_running = false; }

private:
    int m_minutesLeft = cstPeopleMacExamTime;
    bool m_running = true;
};

} // namespace orlendo
