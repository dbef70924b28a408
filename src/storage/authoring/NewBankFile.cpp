/*
 * Builds a new bank database under a random temporary name beside the target and renames it into
 * place only once it is complete. The constructor checks the target, registers the temporary file
 * and its journal for removal on interruption, creates the schema, drops its indexes and opens one
 * transaction. Callers then add rows, typically through RowInserter. finish() calls ensureIndexes,
 * commits, closes, flushes and renames, and the destructor removes the temporary file unless
 * finish() got through.
 */
#include "storage/authoring/NewBankFile.h"

#include "storage/authoring/InterruptCleanup.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orlendo::authoring {

namespace {

// The rename must not publish a file whose pages are still in the cache.
void flushToDisk(const QString& path) {
    // Reopening after the database is closed lets the flush cover every page SQLite wrote; a
    // failure to open is an error, not a skipped flush.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw BankFileError(QStringLiteral("%1: cannot reopen to flush: %2").arg(path, file.errorString()));
#ifdef Q_OS_WIN
    const int rc = _commit(file.handle());
#else
    const int rc = ::fsync(file.handle());
#endif
    if (rc != 0)
        throw BankFileError(QStringLiteral("%1: cannot flush to disk").arg(path));
}

// On Windows the wide string keeps names outside the local code page; elsewhere encodeName yields
// the bytes the file system uses.
std::filesystem::path fsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

void dropIndexes(Database& db) {
    QStringList names;
    {
        // The query is scoped so it is finished before any DROP runs on the same connection.
        Query q =
            db.query(QStringLiteral("select name from sqlite_master where type='index' and sql is not null"));
        while (q.next())
            names << q.value(0).toText();
    }
    for (const QString& name : names)
        db.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
}

// Refuses to replace a file that is not a regular one, or a bank that holds the user's records.
void checkReplaceable(const QString& target, ExistingFile existing) {
    const QFileInfo info(target);
    if (info.isSymLink())
        throw BankFileError(
            QStringLiteral("%1: is a link, not a bank file; give the file it leads to").arg(target));
    if (info.isDir())
        throw BankFileError(QStringLiteral("%1: is a folder").arg(target));
    if (!info.isFile())
        throw BankFileError(QStringLiteral("%1: is not a regular file").arg(target));
    // The type checks above still apply when user records may be discarded; only the records check
    // is skipped.
    if (existing == ExistingFile::ReplaceDiscardingUserRecords)
        return;
    std::unique_ptr<Database> old;
    try {
        old = Database::open(target);
    } catch (const DatabaseError&) {
        return; // not a bank of ours: nothing of the user's to lose
    }
    const QStringList records = userRecordsOf(*old);
    if (!records.isEmpty())
        throw BankFileError(
            QStringLiteral("%1: the bank holds the user's own records (%2); they would be lost. "
                           "Use --discard-user-records to replace it all the same")
                .arg(target, records.join(QStringLiteral(", "))));
}

} // namespace

QStringList userRecordsOf(Database& db) {
    // Each pair is a table name and the plain words for it in the refusal message.
    static const std::pair<const char*, const char*> tables[] = {
        {"tbl_collect", "collection, notes, wrong answers, search results"},
        {"COLLECT_TREE", "chapters of those lists"},
        {"TBL_ERROR_FEEDBACK", "error reports"},
        {"TBL_SETDATE", "exam date"},
        {"TBL_KNOWLEDGE_SCORE", "last exam score"},
    };
    QStringList records;
    for (const auto& [table, what] : tables) {
        const QString name = QString::fromLatin1(table);
        // A missing table is skipped rather than failing, so a bank lacking some of these tables
        // still passes.
        if (!db.hasTable(name))
            continue;
        // With 1 row in TBL_SETDATE this adds "1 row of TBL_SETDATE (exam date)"; a null count
        // counts as 0.
        const qint64 rows = db.scalarInt(QStringLiteral("select count(*) from %1").arg(name)).value_or(0);
        if (rows > 0)
            records << QStringLiteral("%1 %2 of %3 (%4)")
                           .arg(rows)
                           .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"), name,
                                QString::fromLatin1(what));
    }
    return records;
}

// ---------------------------------------------------------------- RowInserter

RowInserter::RowInserter(Database& db, const TableDef& table) : m_db(db) {
    // One placeholder per column in column order; the set methods take zero-based columns and bind
    // at column + 1 because SQLite parameters start at 1.
    QStringList marks;
    for (size_t i = 0; i < table.columns.size(); ++i)
        marks << QStringLiteral("?");
    m_sql = QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table.name, table.columnNames().join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    const QByteArray sql = m_sql.toUtf8();
    check(sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &m_stmt, nullptr));
}

RowInserter::~RowInserter() {
    sqlite3_finalize(m_stmt);
}

// SQLITE_DONE is accepted because insert() passes on the result of a successful step.
void RowInserter::check(int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DatabaseError(
            QStringLiteral("%1（%2）").arg(QString::fromUtf8(sqlite3_errmsg(m_db.handle())), m_sql));
}

void RowInserter::setInteger(int column, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, column + 1, value));
}

void RowInserter::setText(int column, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, as utf8 is freed on return.
    check(sqlite3_bind_text(m_stmt, column + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void RowInserter::setValue(int column, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        check(sqlite3_bind_null(m_stmt, column + 1));
        return;
    }
    // Bool and integer types are bound as int64, so true is stored as 1; any other type is stored
    // as its toString text.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        setInteger(column, value.toLongLong());
        break;
    case QMetaType::Double:
        check(sqlite3_bind_double(m_stmt, column + 1, value.toDouble()));
        break;
    default:
        setText(column, value.toString());
    }
}

void RowInserter::insert() {
    const int rc = sqlite3_step(m_stmt);
    // Reset and clear come before check, so the statement is ready for the next row even when this
    // step failed and check throws.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    check(rc);
}

// ---------------------------------------------------------------- NewBankFile

NewBankFile::NewBankFile(const QString& target, ExistingFile existing)
    : m_target(target), m_existing(existing) {
    const QFileInfo info(target);
    // exists() follows links, so a dangling link counts as existing too and reaches
    // checkReplaceable, which refuses links.
    const bool exists = info.exists() || info.isSymLink();
    if (existing == ExistingFile::Keep && exists)
        throw BankFileError(QStringLiteral("%1: the file exists (use --force to replace it)").arg(target));
    if (exists)
        checkReplaceable(target, existing);
    if (!info.absoluteDir().exists())
        throw BankFileError(
            QStringLiteral("%1: the folder %2 does not exist").arg(target, info.absolutePath()));
    // For bank.db this yields a name like bank.db.00a3f19c.tmp; the loop draws again while that
    // name is taken.
    do {
        m_temporary = QStringLiteral("%1.%2.tmp")
                          .arg(info.absoluteFilePath())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (QFileInfo::exists(m_temporary));
    // Registered before the file is created, so an interruption during creation also removes it.
    m_cleanupSlots[0] = interruptCleanup::add(m_temporary);
    m_cleanupSlots[1] = interruptCleanup::add(m_temporary + QStringLiteral("-journal"));

    try {
        m_db = Database::create(m_temporary);
        // The temporary file is thrown away on any failure, so it needs neither
        // a journal on disk nor a flush per transaction; finish() flushes once.
        m_db->execScript(QStringLiteral("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF"));
        createSchema(*m_db);
        // Indexes are built once after the rows, which is faster than keeping
        // them up to date row by row; on empty tables dropping them costs nothing.
        dropIndexes(*m_db);
        m_db->begin();
    } catch (...) {
        // Closes and deletes whatever was created, then the original exception goes on to the
        // caller.
        discard();
        throw;
    }
}

NewBankFile::~NewBankFile() {
    // Any throw from finish() leaves m_finished false, so the temporary file is removed here.
    if (!m_finished)
        discard();
}

void NewBankFile::discard() {
    // The database is closed first so the file is released before it is removed.
    m_db.reset();
    QFile::remove(m_temporary);
    QFile::remove(m_temporary + QStringLiteral("-journal"));
    unlist();
}

void NewBankFile::unlist() {
    // Each slot is set to -1 once removed from the interrupt list.
    for (int& slot : m_cleanupSlots) {
        interruptCleanup::remove(slot);
        slot = -1;
    }
}

void NewBankFile::finish() {
    // Indexes are built inside the open transaction, then the connection is closed so every page
    // is written before the flush.
    ensureIndexes(*m_db);
    m_db->commit();
    m_db.reset();
    flushToDisk(m_temporary);

    if (m_existing == ExistingFile::Keep) {
        // QFile::rename refuses to replace a file that appeared meanwhile.
        QFile file(m_temporary);
        if (!file.rename(m_target))
            throw BankFileError(
                QStringLiteral("%1: cannot put the new bank in place: %2").arg(m_target, file.errorString()));
    } else {
        std::error_code error;
        // Unlike QFile::rename, std::filesystem::rename replaces an existing target.
        std::filesystem::rename(fsPath(m_temporary), fsPath(m_target), error);
        if (error)
            throw BankFileError(QStringLiteral("%1: cannot replace the file: %2")
                                    .arg(m_target, QString::fromLocal8Bit(error.message().c_str())));
    }
    // Listed until here: an interruption after the rename finds no file under the temporary name.
    unlist();
    // Set only after the rename succeeded; before that, the destructor discards the temporary
    // file.
    m_finished = true;
}

} // namespace orlendo::authoring
