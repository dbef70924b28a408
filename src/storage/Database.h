#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orlendo {

// A failing open or statement. message() names the file or the statement and
// SQLite's own cause.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One value of the current row of a Query. Valid until the query moves on.
class Column {
public:
    Column(sqlite3_stmt* stmt, int index) : m_stmt(stmt), m_index(index) {}
    bool isNull() const;
    QString toText() const; // NULL reads as ""
    qint64 toInt() const;   // NULL and non-numeric text read as 0
    double toDouble() const;
    QDateTime toDateTime() const; // text "yyyy-MM-dd[ hh:mm:ss]"; NULL or unreadable: invalid
    QVariant toVariant() const;   // NULL: invalid QVariant; integer, real, text or blob otherwise

private:
    sqlite3_stmt* m_stmt;
    int m_index;
};

class Database;

// A running select. Pattern: `auto q = db.query(sql); while (q.next()) { q.value("LEVEL_ID")... }`.
// Column names are matched without regard to case; when a join yields a name
// twice, the first occurrence (the first table of the from clause) is read.
class Query {
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    Query(const Query&) = delete;
    ~Query();

    bool next();                             // moves to the next row; false at end-of-data
    Column value(const QString& name) const; // throws DatabaseError for an unknown column
    Column value(int index) const;
    int columnIndex(const QString& name) const; // -1 when absent
    int columnCount() const;
    QString columnName(int index) const;

private:
    friend class Database;
    Query(Database* db, sqlite3_stmt* stmt, QString sql);
    Database* m_db;
    sqlite3_stmt* m_stmt;
    QString m_sql;
};

using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// The single connection to an encrypted bank file.
class Database {
public:
    static const char* const kPassPhrase;

    // Opens an existing bank. Tries the cipher settings of banks we create and
    // then SQLCipher's defaults, so a bank made by any SQLCipher opens.
    // A missing file is not created. Throws DatabaseError naming file and cause.
    static std::unique_ptr<Database> open(const QString& path, const QByteArray& key = kPassPhrase);
    // Creates a new empty encrypted file (4 KiB cipher pages). Fails if the file exists.
    static std::unique_ptr<Database> create(const QString& path, const QByteArray& key = kPassPhrase);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // What the user is told when a change cannot be saved because the bank is read-only.
    static const QString kReadOnlyMessage;
    // True when changes cannot be saved: SQLite opened the file read-only (the
    // file is write-protected) or its folder does not let us create the
    // journal beside it.
    bool isReadOnly() const;
    // Throws DatabaseError(kReadOnlyMessage) when isReadOnly(); called before
    // a change so the user reads why instead of SQLite's own words.
    void requireWritable() const;

    // Prepared statements kept for reuse at most; the least recently used goes first.
    static constexpr int kStatementCacheSize = 64;

    // Statements without rows. Binds are positional ("?").
    void exec(const QString& sql, const QVariantList& binds = {});
    // Several statements separated by ";", no binds (schema scripts).
    void execScript(const QString& sql);
    Query query(const QString& sql, const QVariantList& binds = {});

    // First column of the first row; nullopt when there is no row or the value is NULL.
    std::optional<qint64> scalarInt(const QString& sql, const QVariantList& binds = {});
    std::optional<QString> scalarText(const QString& sql, const QVariantList& binds = {});

    // Adds one row; columns not named keep their defaults.
    void insertRow(const QString& table, const ColumnValues& columns);
    // Changes the rows matching `where` (SQL with "?" binds); returns the number changed.
    int updateRows(const QString& table, const ColumnValues& columns, const QString& where,
                   const QVariantList& whereBinds = {});
    qint64 lastInsertRowId() const;

    // SQLite's words about the last failure on this connection.
    QString lastErrorMessage() const;

    bool hasTable(const QString& table);
    QStringList columnsOf(const QString& table); // as declared; empty for a missing table

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Savepoints, for a unit of work inside a running transaction: the name returned by
    // beginSavepoint() is given to one of the two others, innermost first.
    QString beginSavepoint();
    void releaseSavepoint(const QString& name);    // keeps the work, as part of the outer transaction
    void rollbackToSavepoint(const QString& name); // undoes the work since the savepoint and drops it

private:
    friend class Query;
    Database(sqlite3* db, QString path);
    static sqlite3* openWithKey(const QString& path, const QByteArray& key, int flags, int cipherPageSize);
    sqlite3_stmt* prepare(const QString& sql);
    void bindAll(sqlite3_stmt* stmt, const QVariantList& binds, const QString& sql);
    void release(sqlite3_stmt* stmt, const QString& sql);
    [[noreturn]] void fail(const QString& sql) const;
    void throwIfRefusedAsReadOnly() const;

    sqlite3* m_db;
    QString m_path;
    // Prepared statements kept for reuse with their text, most recently used
    // first; a statement in use by a running Query is taken out and put back
    // when it finishes. Statements built from id lists are each used once, so
    // the list is bounded rather than keyed by every text ever run.
    std::list<std::pair<QString, sqlite3_stmt*>> m_idle;
    int m_savepointSerial = 0;
};

// One unit of work: rolls back unless commit() was called. Units nest: one started while a
// transaction runs (a note saved by a command that has its own transaction) becomes a savepoint,
// whose rollback undoes only its own work and whose commit leaves the outcome to the outer one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    bool isNested() const { return !m_savepoint.isEmpty(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    QString m_savepoint; // empty for the outermost unit
    bool m_done = false;
};

} // namespace orlendo
