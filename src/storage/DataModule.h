#pragma once

#include "storage/BaseData.h"
#include "storage/Database.h"

#include <memory>

namespace orlendo {

// The data module: owns the one connection to the bank beside the program
// and the base data read from it.
class TDm_Sqlite {
public:
    // `programFolder` ends with "/"; the bank is programFolder + "data/Qb_Data.db3".
    explicit TDm_Sqlite(const QString& programFolder, BaseData::MessageSink plainMessage = {});

    // Opens the bank, makes sure the user tables and the indexes exist (unless
    // the bank is read-only), and fills the base data. Throws DatabaseError
    // naming the file and the cause; a file that is not a bank is left untouched.
    void open();
    // Closes the connection (restore replaces the file meanwhile); reopen() opens it again
    // without reloading the base data.
    void close();
    void reopen();
    bool isOpen() const { return m_db != nullptr; }
    // The bank is open but changes cannot be saved (see Database::isReadOnly).
    bool isReadOnly() const;

    Database& db();
    BaseData& baseData();

    QString sExePath;
    QString sDatabasePath;

private:
    void connect();

    BaseData::MessageSink m_plainMessage;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<BaseData> m_baseData;
};

// The one message at start for a bank that opens but cannot be changed
// (file or folder write-protected): practice works, saving does not.
QString readOnlyBankNotice(const QString& bankPath);

} // namespace orlendo
