#pragma once

#include "storage/Database.h"

namespace orlendo {

// A bank file that could not be opened. The message (file and cause) is in words a user of the
// program reads; detail() keeps the database engine's own words for the log.
class DatabaseOpenError : public DatabaseError {
public:
    DatabaseOpenError(const QString& message, const QString& detail)
        : DatabaseError(message), m_detail(detail) {}
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

} // namespace orlendo
