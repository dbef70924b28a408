#pragma once

#include "storage/Database.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

namespace orlendo {

struct SearchJobResult {
    enum class End { Completed, Cancelled, Failed };
    End end = End::Completed;
    int hits = 0;
    QString error; // the cause of a failure
};

// Whether a search should scan options on a second connection (SearchControl): only with a
// second processor core to run it; on one core it would only add the cost of merging.
bool searchUsesSecondConnection();

// Runs one search at a time on a thread and a connection of its own, so that the window stays
// responsive while a big bank is scanned. The reports arrive in the thread that made the job,
// through its event loop.
class SearchJob {
public:
    explicit SearchJob(QString databasePath, QByteArray key = Database::kPassPhrase);
    // Cancels a running search and waits for its thread; no report arrives after this.
    ~SearchJob();
    SearchJob(const SearchJob&) = delete;
    SearchJob& operator=(const SearchJob&) = delete;

    // Starts searching `kinds` for `text`; false (nothing started) while a search runs.
    bool start(const QList<int>& kinds, const QString& text);
    // Stops the running search soon; it ends as Cancelled and changes nothing.
    void cancel();
    bool isRunning() const { return m_thread != nullptr; }

    std::function<void(int done, int total)> onProgress;
    std::function<void(const SearchJobResult& result)> onFinished;

private:
    SearchJobResult run(const QList<int>& kinds, const QString& text);
    void threadFinished();

    QString m_databasePath;
    QByteArray m_key;
    QObject m_receiver; // lives in the job's thread: the thread's reports are queued to it
    QThread* m_thread = nullptr;
    std::atomic_bool m_cancelled{false};
    SearchJobResult m_result; // written by the thread, read once it has finished
};

} // namespace orlendo
