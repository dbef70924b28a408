#pragma once

#include "util/FileCopy.h"

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

namespace orlendo {

// Runs one piece of file work (a copy of a big file) on a thread of its own, so that the window
// stays responsive. Its progress and its end are told in the thread that started it, through
// that thread's event loop, with no event loop of their own.
class FileJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<CopyResult(const CopyProgress& progress)>;

    explicit FileJob(QObject* parent = nullptr);
    // Cancels running work and waits for its thread; nothing is told after this.
    ~FileJob() override;

    // Starts `work`; false (nothing started) while earlier work runs.
    bool start(Work work);
    // The running work stops at its next chunk and ends as cancelled.
    void cancel() { m_cancelled = true; }
    bool isRunning() const { return m_thread != nullptr; }

    // Told after each chunk (at most once per percent).
    std::function<void(qint64 done, qint64 total)> onProgress;
    std::function<void(const CopyResult& result)> onFinished;

private:
    void threadFinished();

    QThread* m_thread = nullptr;
    std::atomic_bool m_cancelled{false};
    std::atomic_int m_toldPercent{-1};
    CopyResult m_result; // written by the thread, read once it has finished
};

} // namespace orlendo
