/*
 * Wraps the SQLCipher C API in a connection, a row cursor and a transaction guard. open() and
 * create() go through openWithKey, which opens the file, applies the key and an optional cipher
 * page size, and sets a busy timeout. query() takes a prepared statement from the idle cache or
 * prepares one, binds the values and hands it to a Query; when the Query is destroyed, it resets
 * the statement and returns it to the cache. Failures throw DatabaseError, and refusals caused by
 * a read-only bank are reworded to kReadOnlyMessage. Transaction uses BEGIN or a numbered
 * savepoint, depending on whether a transaction is already running.
 */
#include "storage/Database.h"

#include "storage/DatabaseOpenError.h"
#include "storage/PageCipher.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace orlendo {

const char* const Database::kPassPhrase = "brakonsVEMU@8341^KdW";
const QString Database::kReadOnlyMessage = QStringLiteral("题库文件为只读，无法保存。");

namespace {

// Cipher pages of the banks we create; SQLCipher's default is 1 KiB, where a
// typical stem row spills into overflow pages.
constexpr int kOwnCipherPageSize = 4096;

QString sqliteMessage(sqlite3* db) {
    // A null handle means sqlite3_open_v2 could not allocate the connection, so there is no SQLite
    // text to ask for.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// Vector code elsewhere in the process (Qt's text routines) can leave the upper halves of the AVX
// registers in use; the cipher's key derivation, written with the older SSE instructions, then runs
// about twice as slowly on many x86 processors (measured: 125 ms instead of 68 ms per opening).
// Clearing them just before it keeps opening a bank fast. A call of its own: no vector value of the
// caller lives across it.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((noinline)) void clearUpperVectorState() {
    // The test runs at run time, so processors without AVX skip vzeroupper, which they cannot
    // execute.
    if (__builtin_cpu_supports("avx"))
        __asm__ volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
}
#else
void clearUpperVectorState() {}
#endif

// Whether this process may create files in `folder` (the rollback journal goes beside the bank).
bool canCreateFilesIn(const QString& folder) {
#ifdef Q_OS_WIN
    // On Windows, the folder's writable flag from QFileInfo is the only test.
    return QFileInfo(folder).isWritable();
#else
    // The effective ids decide, as they do for the journal's creation.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
#endif
}

QString plainTextOf(sqlite3_stmt* stmt, int index) {
    // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count is that of
    // the UTF-8 form; a NULL value gives a null pointer and reads as an empty QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    const int bytes = sqlite3_column_bytes(stmt, index);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

// Why a bank file could not be opened, in words a user of the program reads.
QString openFailureCause(int code) {
    // The primary code sits in the low byte of an extended code, so masking folds, for example,
    // SQLITE_BUSY_RECOVERY into SQLITE_BUSY; the default case shows the full code.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("不是本程序的题库文件，或文件已损坏");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("文件正被其他程序使用");
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return QStringLiteral("没有读写这个文件的权限");
    case SQLITE_NOMEM:
    case SQLITE_FULL:
        return QStringLiteral("内存或磁盘空间不足");
    default:
        return QStringLiteral("文件无法打开（错误码 %1）").arg(code);
    }
}

} // namespace

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// ---------------------------------------------------------------- Column

bool Column::isNull() const {
    return sqlite3_column_type(m_stmt, m_index) == SQLITE_NULL;
}

// Integers are formatted by QString::number; reals and blobs take SQLite's own text form.
QString Column::toText() const {
    switch (sqlite3_column_type(m_stmt, m_index)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, m_index));
    default:
        return plainTextOf(m_stmt, m_index);
    }
}

// Text is trimmed and must parse as a whole number, so " 42 " gives 42 while "4.5" and "abc" give
// 0. Reals are truncated toward zero, so 2.9 gives 2. NULL and blobs give 0.
qint64 Column::toInt() const {
    switch (sqlite3_column_type(m_stmt, m_index)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, m_index);
    case SQLITE_FLOAT:
        return static_cast<qint64>(sqlite3_column_double(m_stmt, m_index));
    case SQLITE_TEXT: {
        bool ok = false;
        const qint64 v = plainTextOf(m_stmt, m_index).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    default:
        return 0;
    }
}

double Column::toDouble() const {
    return sqlite3_column_double(m_stmt, m_index);
}

QDateTime Column::toDateTime() const {
    if (isNull())
        return {};
    const QString text = toText().trimmed();
    // Formats are tried from most to least detailed, and the first valid parse wins; a bare date
    // fails the first three and reads as midnight of that day.
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QVariant Column::toVariant() const {
    switch (sqlite3_column_type(m_stmt, m_index)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, m_index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, m_index);
    case SQLITE_TEXT:
        return plainTextOf(m_stmt, m_index);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, m_index));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, m_index));
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------- Query

Query::Query(Database* db, sqlite3_stmt* stmt, QString sql) : m_db(db), m_stmt(stmt), m_sql(std::move(sql)) {}

Query::Query(Query&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt), m_sql(std::move(other.m_sql)) {
    // Nulling the moved-from statement means only the new owner returns it to the cache.
    other.m_stmt = nullptr;
}

Query::~Query() {
    // The statement is reset and returned, not finalized, and that is what fills the cache that
    // prepare() searches.
    if (m_stmt)
        m_db->release(m_stmt, m_sql);
}

bool Query::next() {
    // A step may read and decrypt pages: the cipher's SSE code wants the vector state clean.
    clearUpperVectorState();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other result throws through fail(), which never returns, so no value follows.
    m_db->fail(m_sql);
}

int Query::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Query::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

// A linear scan from the left, repeated on every value(name) call.
int Query::columnIndex(const QString& name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        if (QString::compare(columnName(i), name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Column Query::value(const QString& name) const {
    const int index = columnIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("列 %1 不存在：%2").arg(name, m_sql));
    return Column(m_stmt, index);
}

Column Query::value(int index) const {
    if (index < 0 || index >= columnCount())
        throw DatabaseError(QStringLiteral("列序号 %1 超出范围：%2").arg(index).arg(m_sql));
    return Column(m_stmt, index);
}

// ---------------------------------------------------------------- Database

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database::~Database() {
    // Cached statements are finalized before the close; any still unfinalized would keep
    // sqlite3_close_v2 from freeing the connection.
    for (const auto& entry : m_idle)
        sqlite3_finalize(entry.second);
    sqlite3_close_v2(m_db);
}

bool Database::isReadOnly() const {
    // The folder test runs on every call, so a change of permissions after opening is seen at
    // once.
    return sqlite3_db_readonly(m_db, "main") == 1 || !canCreateFilesIn(QFileInfo(m_path).absolutePath());
}

void Database::requireWritable() const {
    if (isReadOnly())
        throw DatabaseError(kReadOnlyMessage);
}

void Database::throwIfRefusedAsReadOnly() const {
    // A write refused because the file or its folder is read-only reads the
    // same whichever statement met it.
    const int code = sqlite3_errcode(m_db) & 0xff;
    // CANTOPEN has other causes, so it is reworded only when isReadOnly() also holds; for any
    // other code this returns and the caller throws its own message.
    if (code == SQLITE_READONLY || (code == SQLITE_CANTOPEN && isReadOnly()))
        throw DatabaseError(kReadOnlyMessage);
}

sqlite3* Database::openWithKey(const QString& path, const QByteArray& key, int flags, int cipherPageSize) {
    pagecipher::install();
    sqlite3* db = nullptr;
    // SQLite gets the absolute path in UTF-8; messages still show the path as given.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString detail = sqliteMessage(db);
        // sqlite3_open_v2 usually hands back a handle even on failure, and that handle must be
        // closed; a null one is reported as out of memory.
        const int code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        sqlite3_close_v2(db);
        throw DatabaseOpenError(QStringLiteral("%1：%2").arg(path, openFailureCause(code)), detail);
    }
    // The result is not checked: a wrong key only shows as SQLITE_NOTADB on the first read.
    sqlite3_key(db, key.constData(), key.size());
    if (cipherPageSize > 0) {
        const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(cipherPageSize);
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    }
    // A statement waits up to 2000 ms for another connection's lock before failing with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key) {
    const QFileInfo info(path);
    if (!info.exists())
        throw DatabaseError(QStringLiteral("%1：文件不存在").arg(path));
    if (!info.isFile() || !info.isReadable())
        throw DatabaseError(QStringLiteral("%1：文件无法读取").arg(path));

    QString detail;
    int code = SQLITE_OK;
    // Two tries are made, first with 4096-byte pages and then with the default. Only
    // SQLITE_NOTADB, which a wrong page size gives, leads to the next try. Any other failure stops
    // at once, so a BUSY on the first try reports the file as in use without trying the default.
    for (const int pageSize : {kOwnCipherPageSize, 0}) {
        sqlite3* db = openWithKey(path, key, SQLITE_OPEN_READWRITE, pageSize);
        // The key is derived and checked on the first read of the file.
        clearUpperVectorState();
        // Reading sqlite_master forces the first page read; a bank without tables still succeeds,
        // with a count of 0.
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return std::unique_ptr<Database>(new Database(db, path));
        detail = sqliteMessage(db);
        code = sqlite3_errcode(db);
        sqlite3_close_v2(db);
        if ((code & 0xff) != SQLITE_NOTADB)
            break;
    }
    // Reached after both tries give NOTADB, or after the first other failure; code and detail come
    // from the last try.
    throw DatabaseOpenError(QStringLiteral("%1：%2").arg(path, openFailureCause(code)), detail);
}

std::unique_ptr<Database> Database::create(const QString& path, const QByteArray& key) {
    if (QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("%1：文件已存在").arg(path));
    // New files always get the 4096-byte setting, which is why open() tries it first.
    sqlite3* db = openWithKey(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kOwnCipherPageSize);
    return std::unique_ptr<Database>(new Database(db, path));
}

void Database::fail(const QString& sql) const {
    throwIfRefusedAsReadOnly();
    throw DatabaseError(QStringLiteral("%1（%2）").arg(sqliteMessage(m_db), sql));
}

sqlite3_stmt* Database::prepare(const QString& sql) {
    // Search by exact text from the most recently used. A hit leaves the list, so two live Queries
    // never share a statement, and the same SQL run while a copy is in use is prepared anew.
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt* stmt = it->second;
            m_idle.erase(it);
            return stmt;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // A preparation error throws through fail(), and nothing is cached for that text.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        fail(sql);
    return stmt;
}

void Database::release(sqlite3_stmt* stmt, const QString& sql) {
    // Reset and cleared bindings let the next user bind afresh; the entry goes to the front, and
    // past 64 entries the back one, the least recently returned, is finalized.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_idle.emplace_front(sql, stmt);
    if (m_idle.size() > size_t(kStatementCacheSize)) {
        sqlite3_finalize(m_idle.back().second);
        m_idle.pop_back();
    }
}

void Database::bindAll(sqlite3_stmt* stmt, const QVariantList& binds, const QString& sql) {
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds.at(i);
        // SQLite numbers binds from 1, so list entry i goes to position i + 1.
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                rc = sqlite3_bind_int64(stmt, pos, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, pos, v.toDouble());
                break;
            case QMetaType::QDateTime:
                // Date-times are stored in the first form that Column::toDateTime tries.
                // SQLITE_TRANSIENT makes SQLite copy the temporary buffer during the call, before
                // the temporary is destroyed.
                rc = sqlite3_bind_text(
                    stmt, pos,
                    v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(), -1,
                    SQLITE_TRANSIENT);
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, pos, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            // Any other type is bound as its string form.
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, pos, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            // The Query already owns the statement, so after the reset, unwinding through fail()
            // returns it to the cache.
            sqlite3_reset(stmt);
            fail(sql);
        }
    }
}

Query Database::query(const QString& sql, const QVariantList& binds) {
    sqlite3_stmt* stmt = prepare(sql);
    Query q(this, stmt, sql); // from here on the statement goes back to the cache
    bindAll(stmt, binds, sql);
    return q;
}

void Database::exec(const QString& sql, const QVariantList& binds) {
    // Steps until done and discards any rows; a statement that returns no rows does its work in
    // the first step.
    Query q = query(sql, binds);
    while (q.next()) {
    }
}

void Database::execScript(const QString& sql) {
    char* error = nullptr;
    // sqlite3_exec runs every statement of the script and bypasses the cache; its error text must
    // be freed with sqlite3_free, and only the first 200 characters of the script go into the
    // message.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "error");
        sqlite3_free(error);
        throwIfRefusedAsReadOnly();
        throw DatabaseError(QStringLiteral("%1（%2）").arg(message, sql.left(200)));
    }
}

std::optional<qint64> Database::scalarInt(const QString& sql, const QVariantList& binds) {
    Query q = query(sql, binds);
    // A missing row and a NULL value both give nullopt; count(*) always yields one row, so it
    // always gives a value.
    if (!q.next() || q.columnCount() == 0 || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

std::optional<QString> Database::scalarText(const QString& sql, const QVariantList& binds) {
    Query q = query(sql, binds);
    if (!q.next() || q.columnCount() == 0 || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toText();
}

void Database::insertRow(const QString& table, const ColumnValues& columns) {
    QStringList names;
    QStringList marks;
    QVariantList binds;
    // Names go into the SQL as they stand and only the values are bound; an empty list inserts a
    // row of defaults.
    for (const auto& [name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        binds << value;
    }
    const QString sql = names.isEmpty()
                            ? QStringLiteral("insert into %1 default values").arg(table)
                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    exec(sql, binds);
}

int Database::updateRows(const QString& table, const ColumnValues& columns, const QString& where,
                         const QVariantList& whereBinds) {
    QStringList sets;
    QVariantList binds;
    for (const auto& [name, value] : columns) {
        sets << name + QStringLiteral("=?");
        binds << value;
    }
    // Column values come before whereBinds, matching the order of "?" in "set ... where ...":
    // {A=1, B=2} with where "ID=?" and {7} binds 1, 2, 7.
    binds += whereBinds;
    exec(QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QLatin1Char(',')), where), binds);
    // sqlite3_changes counts the rows changed by this update.
    return sqlite3_changes(m_db);
}

QString Database::lastErrorMessage() const {
    return sqliteMessage(m_db);
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

bool Database::hasTable(const QString& table) {
    // lower() on both sides matches the table name without regard to case.
    return scalarInt(QStringLiteral(
                         "select count(*) from sqlite_master where type='table' and lower(name)=lower(?)"),
                     {table})
               .value_or(0) > 0;
}

QStringList Database::columnsOf(const QString& table) {
    QStringList names;
    // SQLCipher 3 predates the pragma table functions, so the name is quoted into the pragma.
    QString quoted = table;
    // Doubling each quote keeps a name containing '"' inside the quoted identifier.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    Query q = query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (q.next())
        names << q.value(QStringLiteral("name")).toText();
    return names;
}

void Database::begin() {
    execScript(QStringLiteral("BEGIN"));
}
void Database::commit() {
    execScript(QStringLiteral("COMMIT"));
}
void Database::rollback() {
    // With no transaction open, ROLLBACK would itself fail, so nothing runs then.
    if (inTransaction())
        execScript(QStringLiteral("ROLLBACK"));
}
bool Database::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

QString Database::beginSavepoint() {
    // The counter only rises, so savepoints on one connection get distinct names: unit1, unit2,
    // and so on.
    const QString name = QStringLiteral("unit%1").arg(++m_savepointSerial);
    execScript(QStringLiteral("SAVEPOINT ") + name);
    return name;
}

void Database::releaseSavepoint(const QString& name) {
    execScript(QStringLiteral("RELEASE ") + name);
}

void Database::rollbackToSavepoint(const QString& name) {
    // ROLLBACK TO keeps the savepoint open; RELEASE then closes it.
    execScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name));
}

Transaction::Transaction(Database& db) : m_db(db) {
    // The mode is fixed here: a running transaction makes this unit a savepoint; otherwise it
    // starts one with BEGIN.
    if (m_db.inTransaction())
        m_savepoint = m_db.beginSavepoint();
    else
        m_db.begin();
}

Transaction::~Transaction() {
    if (m_done)
        return;
    // Without commit(), an outer unit rolls back; a nested unit undoes only its savepoint, and
    // only while the transaction still runs.
    try {
        if (!isNested())
            m_db.rollback();
        else if (m_db.inTransaction())
            m_db.rollbackToSavepoint(m_savepoint);
    } catch (const DatabaseError&) {
        // The statement that failed already ended the transaction.
    }
}

void Transaction::commit() {
    if (isNested())
        m_db.releaseSavepoint(m_savepoint);
    else
        m_db.commit();
    // m_done is set only after the commit succeeds, so if COMMIT or RELEASE throws, the destructor
    // still rolls back.
    m_done = true;
}

} // namespace orlendo
