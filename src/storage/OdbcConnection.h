#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace orlendo {

// A failing ODBC call: the driver's diagnostics (SQLSTATE and message).
class OdbcError : public std::runtime_error {
public:
    explicit OdbcError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One connection to a database server through the ODBC driver manager, for statements with
// positional "?" parameters. Integers are bound as integers, everything else as Unicode text.
// Opened by the constructor, closed by the destructor; not shared between threads.
class OdbcConnection {
public:
    // `connectionString` as ODBC takes it ("Driver=...;Server=...;Database=...;Uid=...;Pwd=...").
    // `timeoutSeconds` bounds the login and every statement. Throws OdbcError.
    OdbcConnection(const QString& connectionString, int timeoutSeconds);
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Runs a statement; returns the rows it changed (-1 when the driver cannot tell).
    qint64 exec(const QString& sql, const QVariantList& binds = {});
    // First column of the first row as an integer; nullopt for no row or NULL.
    std::optional<qint64> scalarInt(const QString& sql, const QVariantList& binds = {});

private:
    class Statement;
    void* m_env = nullptr;
    void* m_dbc = nullptr;
    bool m_connected = false;
    int m_timeoutSeconds;
};

} // namespace orlendo
