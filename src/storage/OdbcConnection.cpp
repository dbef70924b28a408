/*
 * Wraps the ODBC driver manager. The constructor allocates the environment and connection handles
 * and connects. Each exec or scalarInt call builds a Statement that prepares the SQL, binds the
 * parameters and runs, and the statement is freed when the call returns. Every failing call goes
 * through check, which turns the handle's diagnostic records into an OdbcError. All statements
 * share the one connection handle.
 */
#include "storage/OdbcConnection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace orlendo {

namespace {

// Collects the handle's diagnostic records, numbered from 1 until SQLGetDiagRecA stops returning
// SQL_SUCCESS, as "[SQLSTATE] text" joined by "; ". With no record, it gives a fixed message.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    QStringList parts;
    SQLCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1; SQLGetDiagRecA(handleType, handle, record, state, &nativeError, text,
                                                sizeof text, &length) == SQL_SUCCESS;
         ++record)
        parts << QStringLiteral("[%1] %2").arg(
            QString::fromLatin1(reinterpret_cast<const char*>(state)),
            QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed());
    return parts.isEmpty() ? QStringLiteral("ODBC error") : parts.join(QStringLiteral("; "));
}

bool succeeded(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// SQL_SUCCESS_WITH_INFO counts as success, so warnings never throw.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString& what) {
    if (!succeeded(rc))
        throw OdbcError(QStringLiteral("%1: %2").arg(what, diagnostics(handleType, handle)));
}

// ODBC passes integer attributes in the pointer argument itself, so the value is widened to
// SQLULEN before the cast.
SQLPOINTER integerAttribute(int value) {
    return reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(value));
}

} // namespace

OdbcError::OdbcError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// One prepared statement with its bound values, which must stay in place until it has run.
class OdbcConnection::Statement {
public:
    Statement(SQLHDBC dbc, const QString& sql, const QVariantList& binds, int timeoutSeconds) : m_sql(sql) {
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt), SQL_HANDLE_DBC, dbc,
              QStringLiteral("statement"));
        SQLSetStmtAttr(m_stmt, SQL_ATTR_QUERY_TIMEOUT, integerAttribute(timeoutSeconds), 0);
        const std::u16string text = sql.toStdU16String();
        std::vector<SQLWCHAR> wide(text.begin(), text.end());
        wide.push_back(0);
        check(SQLPrepareW(m_stmt, wide.data(), SQL_NTS), SQL_HANDLE_STMT, m_stmt, sql);
        m_values.reserve(binds.size());
        // ODBC numbers parameters from 1, so bind value i goes to position i + 1.
        for (int i = 0; i < binds.size(); ++i)
            bind(SQLUSMALLINT(i + 1), binds.at(i));
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void execute() {
        const SQLRETURN rc = SQLExecute(m_stmt);
        if (rc != SQL_NO_DATA) // an update that matched nothing
            check(rc, SQL_HANDLE_STMT, m_stmt, m_sql);
    }
    // If SQLRowCount fails, this reports -1 rather than throwing, the same value a driver gives
    // when it cannot tell.
    qint64 changedRows() {
        SQLLEN rows = -1;
        if (!succeeded(SQLRowCount(m_stmt, &rows)))
            return -1;
        return rows;
    }
    std::optional<qint64> firstInteger() {
        // Only the first row is fetched; the other rows go with the handle when it is freed.
        const SQLRETURN rc = SQLFetch(m_stmt);
        if (rc == SQL_NO_DATA)
            return std::nullopt;
        check(rc, SQL_HANDLE_STMT, m_stmt, m_sql);
        SQLBIGINT value = 0;
        SQLLEN indicator = 0;
        // The driver converts column 1 to a signed 64-bit integer; a value it cannot convert makes
        // SQLGetData fail, which throws here.
        check(SQLGetData(m_stmt, 1, SQL_C_SBIGINT, &value, sizeof value, &indicator), SQL_HANDLE_STMT, m_stmt,
              m_sql);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        return value;
    }

private:
    struct Value {
        SQLINTEGER integer = 0;
        std::vector<SQLWCHAR> text;
        SQLLEN indicator = 0;
    };

    void bind(SQLUSMALLINT position, const QVariant& v) {
        m_values.emplace_back();
        Value& value = m_values.back();
        SQLRETURN rc;
        // A null or invalid QVariant binds as NULL text: the indicator says SQL_NULL_DATA, so the
        // size of 1 and the null buffer are not read.
        if (!v.isValid() || v.isNull()) {
            value.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(m_stmt, position, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr,
                                  0, &value.indicator);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                   v.typeId() == QMetaType::Bool) {
            // The value goes as a 32-bit SQLINTEGER, so Bool binds as 0 or 1.
            value.integer = SQLINTEGER(v.toLongLong());
            rc = SQLBindParameter(m_stmt, position, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                  &value.integer, 0, nullptr);
        } else {
            const std::u16string text = v.toString().toStdU16String();
            value.text.assign(text.begin(), text.end());
            value.text.push_back(0);
            // The column size is the length in UTF-16 units, at least 1 so that an empty string
            // still has a valid size. For "abc", the size is 3 and the indicator is 3 ×
            // sizeof(SQLWCHAR) bytes. The buffer is one unit longer, for the terminator.
            const SQLULEN characters = std::max<SQLULEN>(1, text.size());
            value.indicator = SQLLEN(text.size() * sizeof(SQLWCHAR));
            // Long texts go as long text: servers limit the plain kind (4,000 characters on SQL Server).
            const SQLSMALLINT type = characters > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            rc = SQLBindParameter(m_stmt, position, SQL_PARAM_INPUT, SQL_C_WCHAR, type, characters, 0,
                                  value.text.data(), SQLLEN(value.text.size() * sizeof(SQLWCHAR)),
                                  &value.indicator);
        }
        check(rc, SQL_HANDLE_STMT, m_stmt, m_sql);
    }

    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    QString m_sql;
    std::vector<Value> m_values; // reserved up front: bound addresses must not move
};

OdbcConnection::OdbcConnection(const QString& connectionString, int timeoutSeconds)
    : m_timeoutSeconds(timeoutSeconds) {
    SQLHENV env = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw OdbcError(QStringLiteral("ODBC driver manager not available"));
    m_env = env;
    // ODBC 3 behaviour must be set on the environment before a connection handle is allocated from
    // it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, QStringLiteral("connection"));
    m_dbc = dbc;
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, integerAttribute(timeoutSeconds), 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, integerAttribute(timeoutSeconds), 0);
    const std::u16string text = connectionString.toStdU16String();
    std::vector<SQLWCHAR> wide(text.begin(), text.end());
    wide.push_back(0);
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    // SQL_DRIVER_NOPROMPT makes missing or wrong settings fail instead of opening a dialog. The
    // completed string is written out but not used.
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, wide.data(), SQL_NTS, completed, 1024,
                                           &completedLength, SQL_DRIVER_NOPROMPT);
    if (!succeeded(rc)) {
        // The diagnostics belong to the connection handle, so they are read before that handle is
        // freed.
        const QString cause = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        m_dbc = m_env = nullptr;
        throw OdbcError(QStringLiteral("connect: %1").arg(cause));
    }
    m_connected = true;
}

// Disconnects only after a successful connect, then frees the connection before the environment it
// was allocated from.
OdbcConnection::~OdbcConnection() {
    if (m_connected)
        SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
    if (m_dbc)
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
}

qint64 OdbcConnection::exec(const QString& sql, const QVariantList& binds) {
    // The statement handle is freed when the Statement leaves scope, also when execute throws.
    Statement statement(static_cast<SQLHDBC>(m_dbc), sql, binds, m_timeoutSeconds);
    statement.execute();
    return statement.changedRows();
}

std::optional<qint64> OdbcConnection::scalarInt(const QString& sql, const QVariantList& binds) {
    Statement statement(static_cast<SQLHDBC>(m_dbc), sql, binds, m_timeoutSeconds);
    statement.execute();
    return statement.firstInteger();
}

} // namespace orlendo
