#pragma once

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

struct sqlite3_stmt;

namespace orlendo::authoring {

// A bank file that cannot be written: the target exists, its folder is
// missing, the disk is full ... message() names the file and the cause.
class BankFileError : public std::runtime_error {
public:
    explicit BankFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class ExistingFile {
    Keep,    // an existing target is an error
    Replace, // an existing target is replaced, unless it is a bank holding the user's own records
    ReplaceDiscardingUserRecords, // replaced even then
};

// The user's own records a bank holds, one entry per table that has some, e.g.
// "3 rows of tbl_collect (collection, notes, wrong answers, search results)";
// empty for a bank without any.
QStringList userRecordsOf(Database& db);

// Adds rows to one table through a single prepared statement over all its
// columns (TableDef order). Columns not set before insert() are NULL.
class RowInserter {
public:
    RowInserter(Database& db, const TableDef& table);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void setInteger(int column, qint64 value);
    void setText(int column, const QString& value);
    void setValue(int column, const QVariant& value); // integer, real or text; invalid is NULL
    void insert();

private:
    void check(int rc);
    Database& m_db;
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

// A new encrypted bank with every table, built in a temporary file beside the
// target inside one transaction. finish() builds the indexes, commits and
// renames the file into place; until then (and when anything fails) the
// target is untouched, and the temporary file is removed when this object
// goes away unfinished.
class NewBankFile {
public:
    // Throws BankFileError when the target exists and `existing` is Keep, when
    // it is not a regular file (a folder, a device, a link), when it is a bank
    // with user records and `existing` is only Replace, or when its folder is
    // missing; DatabaseError when the file cannot be created. Until the object
    // finishes or goes, an interruption of the tool removes the temporary file
    // (see interruptCleanup).
    NewBankFile(const QString& target, ExistingFile existing);
    ~NewBankFile();
    NewBankFile(const NewBankFile&) = delete;
    NewBankFile& operator=(const NewBankFile&) = delete;

    Database& db() { return *m_db; }
    QString temporaryPath() const { return m_temporary; }
    void finish();

private:
    void discard();
    void unlist();
    QString m_target;
    int m_cleanupSlots[2] = {-1, -1}; // the temporary file and its journal
    QString m_temporary;
    ExistingFile m_existing;
    std::unique_ptr<Database> m_db;
    bool m_finished = false;
};

} // namespace orlendo::authoring
