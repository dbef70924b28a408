/*
 * Runs a list of id queries on a worker thread with a connection of its own, collecting one id set
 * per statement. result() joins the thread and returns the sets, or nullopt. Stopping is polled
 * through stopped(), which the destructor forces true and which is also handed to StatementCancel
 * for the open connection.
 */
#include "practice/BackgroundIdScan.h"

#include "practice/StatementCancel.h"
#include "storage/Database.h"

namespace orlendo {

QSet<qint64> idsOf(Database& db, const QString& statement, const QVariantList& binds) {
    QSet<qint64> ids;
    Query rows = db.query(statement, binds);
    while (rows.next()) {
        const Column id = rows.value(0);
        // A NULL first column adds nothing, so a statement that yields only NULLs gives an empty
        // set.
        if (!id.isNull())
            ids.insert(id.toInt());
    }
    return ids;
}

BackgroundIdScan::BackgroundIdScan(Opener open, QStringList statements, QVariantList binds,
                                   std::function<bool()> cancelled)
    : m_cancelled(std::move(cancelled)) {
    // Started in the body, after every member exists, so the thread never sees an unbuilt m_result
    // or m_abandoned.
    m_thread = std::thread([this, open = std::move(open), statements = std::move(statements),
                            binds = std::move(binds)] { run(open, statements, binds); });
}

BackgroundIdScan::~BackgroundIdScan() {
    // Set before the join so stopped() turns true while the thread is still running.
    m_abandoned = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<std::vector<QSet<qint64>>> BackgroundIdScan::result() {
    // A second call finds the thread already joined and returns the same stored value.
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

bool BackgroundIdScan::stopped() const {
    return m_abandoned || (m_cancelled && m_cancelled());
}

void BackgroundIdScan::run(const Opener& open, const QStringList& statements, const QVariantList& binds) {
    try {
        std::unique_ptr<Database> db = open();
        const std::function<bool()> stop = [this] { return stopped(); };
        StatementCancel cancel(*db, stop);
        std::vector<QSet<qint64>> sets;
        for (const QString& statement : statements) {
            // A stop between statements returns early, so m_result stays nullopt even if some sets
            // were already gathered.
            if (stopped())
                return;
            sets.push_back(idsOf(*db, statement, binds));
        }
        m_result = std::move(sets);
    } catch (const std::exception&) {
        // Left empty: the caller runs the statements itself or reports its own cancel.
    }
}

} // namespace orlendo
