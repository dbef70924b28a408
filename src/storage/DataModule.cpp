#include "storage/DataModule.h"

#include "storage/Schema.h"

namespace orlendo {

TDm_Sqlite::TDm_Sqlite(const QString& programFolder, BaseData::MessageSink plainMessage)
    : sExePath(programFolder), sDatabasePath(programFolder + QStringLiteral("data/Qb_Data.db3")),
      m_plainMessage(std::move(plainMessage)) {}

void TDm_Sqlite::connect() {
    m_db = Database::open(sDatabasePath);
    try {
        ensureUserTables(*m_db);
        ensureIndexes(*m_db);
    } catch (const DatabaseError&) {
        // A read-only bank still opens; its pages only run slower without the indexes.
    }
}

void TDm_Sqlite::open() {
    connect();
    m_baseData = std::make_unique<BaseData>([this]() -> Database& { return db(); }, sExePath + QStringLiteral("config/config.ini"), m_plainMessage);
    m_baseData->IniBaseDataInfo();
}

void TDm_Sqlite::close() { m_db.reset(); }

void TDm_Sqlite::reopen() { connect(); }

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
