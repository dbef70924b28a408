/*
 * Owns the connection to the bank and the base data read from it, and guards access to both.
 * open() runs connect() and then builds the base data, which reaches the connection through a
 * callback to db() instead of keeping a handle. close() and reopen() drop and rebuild only the
 * connection, so the base data survives a restore. db() and baseData() throw DatabaseError while
 * nothing is open; a failed base-data load leaves the connection open but no base data.
 */
#include "storage/DataModule.h"

#include "storage/Schema.h"

namespace orlendo {

TDm_Sqlite::TDm_Sqlite(const QString& programFolder, BaseData::MessageSink plainMessage)
    : sExePath(programFolder), sDatabasePath(programFolder + QStringLiteral("data/Qb_Data.db3")),
      m_plainMessage(std::move(plainMessage)) {}

void TDm_Sqlite::connect() {
    // The old connection goes first, so if Database::open throws, isOpen() is false instead of
    // pointing at a stale handle.
    m_db.reset();
    auto db = Database::open(sDatabasePath);
    // Nothing is written before the file is known to be a bank: an empty or
    // foreign file stays exactly as it was.
    const QString notBank = notAQuestionBank(*db);
    if (!notBank.isEmpty())
        throw DatabaseError(QStringLiteral("%1：%2").arg(sDatabasePath, notBank));
    if (!db->isReadOnly()) {
        try {
            ensureUserTables(*db);
            ensureIndexes(*db);
        } catch (const DatabaseError&) {
            // The bank still serves; its pages only run slower without the indexes.
        }
    }
    m_db = std::move(db);
}

void TDm_Sqlite::open() {
    connect();
    m_baseData = std::make_unique<BaseData>([this]() -> Database& { return db(); },
                                            sExePath + QStringLiteral("config/config.ini"), m_plainMessage);
    try {
        m_baseData->IniBaseDataInfo();
    } catch (const DatabaseError& error) {
        m_baseData.reset();
        throw DatabaseError(QStringLiteral("%1：基础数据读取失败：%2").arg(sDatabasePath, error.message()));
    }
}

QString readOnlyBankNotice(const QString& bankPath) {
    return QStringLiteral("题库文件为只读：%1\n可以继续做题练习，但收藏、笔记、纠错和考试记录都无法保存。")
        .arg(bankPath);
}

bool TDm_Sqlite::isReadOnly() const {
    return m_db && m_db->isReadOnly();
}

void TDm_Sqlite::close() {
    m_db.reset();
}

void TDm_Sqlite::reopen() {
    connect();
}

Database& TDm_Sqlite::db() {
    if (!m_db)
        throw DatabaseError(QStringLiteral("%1：题库未打开").arg(sDatabasePath));
    return *m_db;
}

BaseData& TDm_Sqlite::baseData() {
    if (!m_baseData)
        throw DatabaseError(QStringLiteral("%1：题库未打开").arg(sDatabasePath));
    return *m_baseData;
}

} // namespace orlendo
