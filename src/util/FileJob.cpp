/*
 * Runs a copy function on a thread created for each start() and reports back on the job's own
 * thread, queuing progress and the final result through its event loop. Cancellation is an atomic
 * flag that the progress callback returns to the work. The thread pointer doubles as the running
 * flag.
 */
#include "util/FileJob.h"

#include <QPointer>
#include <QThread>

namespace orlendo {

FileJob::FileJob(QObject* parent) : QObject(parent) {}

FileJob::~FileJob() {
    if (!m_thread)
        return;
    m_cancelled = true;
    m_thread->wait();
    delete m_thread;
}

bool FileJob::start(Work work) {
    if (m_thread)
        return false;
    m_cancelled = false;
    m_toldPercent = -1;
    m_result = {};
    m_thread = QThread::create([this, work = std::move(work)] {
        const CopyProgress progress = [this](qint64 done, qint64 total) {
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            // exchange tells only changes of percent: 512 of 1024 bytes gives 50, and a later 50
            // is not told again.
            if (percent != m_toldPercent.exchange(percent)) {
                QMetaObject::invokeMethod(this, [this, done, total] {
                    if (onProgress)
                        onProgress(done, total);
                });
            }
            return !m_cancelled;
        };
        try {
            m_result = work(progress);
        } catch (const std::exception& error) {
            m_result = CopyResult::failed(QString::fromUtf8(error.what()));
        }
    });
    connect(m_thread, &QThread::finished, this, &FileJob::threadFinished);
    m_thread->start();
    return true;
}

void FileJob::threadFinished() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The result is copied and the thread cleared first, so onFinished may start new work, which
    // resets m_result.
    const CopyResult result = m_result;
    if (onFinished)
        onFinished(result);
}

} // namespace orlendo
