/*
 * Provides the exam clock's caption and its countdown of one minute per tick.
 */
#include "exam/ExamClock.h"

namespace orlendo {

QString ExamClock::caption() {
    return QStringLiteral("考试总时间是") + QString::number(cstPeopleMacExamTime) +
           QStringLiteral("分钟，剩余时间是：");
}

bool ExamClock::tick() {
    if (!m_running)
        return false;
    if (m_minutesLeft > 0)
        --m_minutesLeft;
    if (m_minutesLeft > 0)
        return false;
    // Once stopped, every later tick returns false, so time-up is reported only once.
    m_running = false;
    return true;
}

} // namespace orlendo
