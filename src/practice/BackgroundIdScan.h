#pragma once

#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace orlendo {

class Database;

// Runs select statements on a connection and a thread of their own while the caller goes on with
// its connection: the ids in the first column of each statement's rows, as one set per statement
// (NULL ids left out). The connection is opened on that thread, so opening it costs the caller
// nothing either.
class BackgroundIdScan {
public:
    using Opener = std::function<std::unique_ptr<Database>()>;

    // Every statement gets `binds`. `cancelled` is asked from the scan's thread.
    BackgroundIdScan(Opener open, QStringList statements, QVariantList binds, std::function<bool()> cancelled);
    // Stops the scan soon and waits for its thread.
    ~BackgroundIdScan();
    BackgroundIdScan(const BackgroundIdScan&) = delete;
    BackgroundIdScan& operator=(const BackgroundIdScan&) = delete;

    // Waits for the scan: one set per statement, or nullopt when it was cancelled or failed
    // (the connection could not be opened, a statement failed).
    std::optional<std::vector<QSet<qint64>>> result();

private:
    void run(const Opener& open, const QStringList& statements, const QVariantList& binds);
    bool stopped() const;

    std::function<bool()> m_cancelled;
    std::atomic_bool m_abandoned{false};
    std::optional<std::vector<QSet<qint64>>> m_result; // written by the thread, read after it ended
    std::thread m_thread;
};

// The ids of the rows a statement yields, in its first column (NULL left out).
QSet<qint64> idsOf(Database& db, const QString& statement, const QVariantList& binds);

} // namespace orlendo
