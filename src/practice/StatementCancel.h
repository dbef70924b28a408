#pragma once

#include "storage/Database.h"

#include <sqlite3.h>

#include <functional>

namespace orlendo {

// Stops the statements of a connection while `cancelled` says so, for as long as it lives (a
// stopped statement throws DatabaseError). `cancelled` must outlive it.
class StatementCancel {
public:
    StatementCancel(Database& db, const std::function<bool()>& cancelled)
        : m_handle(db.handle()), m_cancelled(cancelled) {
        if (m_cancelled)
            sqlite3_progress_handler(m_handle, kInstructions, &StatementCancel::check, this);
    }
    ~StatementCancel() {
        if (m_cancelled)
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    StatementCancel(const StatementCancel&) = delete;
    StatementCancel& operator=(const StatementCancel&) = delete;

private:
    // Virtual-machine steps between two looks at the flag: well under a millisecond.
    static constexpr int kInstructions = 2000;
    static int check(void* self) { return static_cast<StatementCancel*>(self)->m_cancelled() ? 1 : 0; }

    sqlite3* m_handle;
    const std::function<bool()>& m_cancelled;
};

} // namespace orlendo
