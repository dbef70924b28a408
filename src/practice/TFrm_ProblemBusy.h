#pragma once

#include "practice/TFrm_Problem.h"

namespace orlendo {

// Counts the calls of the practice window that run the event loop (page calls, message boxes,
// the notes and feedback windows); a close asked for meanwhile happens after the last one ends.
class TFrm_Problem::BusyScope {
public:
    explicit BusyScope(TFrm_Problem& window) : m_window(window) { ++m_window.m_busy; }
    ~BusyScope() {
        if (--m_window.m_busy == 0)
            m_window.finishPendingClose();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TFrm_Problem& m_window;
};

} // namespace orlendo
