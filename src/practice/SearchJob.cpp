/*
 * Runs one question search on a worker thread with a Database connection of its own, and reports
 * back through m_receiver, a plain QObject owned by the job. start() creates the thread, and run()
 * opens the connection and calls searchQuestions. Progress reports from the search are queued to
 * m_receiver, so onProgress runs in the job's own thread. The thread's finished signal also goes
 * to m_receiver and calls threadFinished(), which hands m_result to onFinished. Cancelling only
 * sets an atomic flag, which the search reads through control.cancelled.
 */
#include "practice/SearchJob.h"

#include "practice/QuestionSearch.h"

#include <QThread>

namespace orlendo {

bool searchUsesSecondConnection() {
    return QThread::idealThreadCount() > 1;
}

SearchJob::SearchJob(QString databasePath, QByteArray key)
    : m_databasePath(std::move(databasePath)), m_key(std::move(key)) {}

// With no thread there is nothing to stop. Otherwise the flag is set first, and wait() blocks
// until run() has returned, so the worker no longer touches m_result or this.
SearchJob::~SearchJob() {
    if (!m_thread)
        return;
    cancel();
    m_thread->wait();
    delete m_thread; // with it the queued reports of m_receiver go too
}

bool SearchJob::start(const QList<int>& kinds, const QString& text) {
    if (m_thread)
        return false;
    // Cleared again so that a cancel aimed at the previous search does not stop this one at once.
    m_cancelled = false;
    m_thread = QThread::create([this, kinds, text] { m_result = run(kinds, text); });
    QObject::connect(m_thread, &QThread::finished, &m_receiver, [this] { threadFinished(); });
    m_thread->start();
    return true;
}

void SearchJob::cancel() {
    m_cancelled = true;
}

SearchJobResult SearchJob::run(const QList<int>& kinds, const QString& text) {
    SearchControl control;
    control.cancelled = [this] { return m_cancelled.load(); };
    // Called on the worker thread. The report is posted to m_receiver, so onProgress never runs on
    // the worker.
    control.progressed = [this](int done, int total) {
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, done, total] {
                if (onProgress)
                    onProgress(done, total);
            },
            Qt::QueuedConnection);
    };
    // The opener stays empty on a single core, so the search then works on the one connection
    // only.
    if (searchUsesSecondConnection())
        control.openSecondConnection = [this] { return Database::open(m_databasePath, m_key); };
    try {
        std::unique_ptr<Database> db = Database::open(m_databasePath, m_key);
        const SearchOutcome outcome = searchQuestions(*db, kinds, text, control);
        if (outcome.cancelled)
            return {SearchJobResult::End::Cancelled, 0, {}};
        return {SearchJobResult::End::Completed, outcome.hits, {}};
    } catch (const DatabaseError& error) {
        // A DatabaseError raised while the flag is set counts as Cancelled rather than Failed.
        if (m_cancelled)
            return {SearchJobResult::End::Cancelled, 0, {}};
        return {SearchJobResult::End::Failed, 0, error.message()};
    } catch (const std::exception& error) {
        return {SearchJobResult::End::Failed, 0, QString::fromUtf8(error.what())};
    }
}

// Runs in the job's thread after the worker has ended. deleteLater is used because this runs from
// the thread's own finished signal. m_thread is cleared and m_result is copied before onFinished,
// so the callback sees isRunning() false and may start() again without its result being
// overwritten underneath it.
void SearchJob::threadFinished() {
    m_thread->deleteLater();
    m_thread = nullptr;
    const SearchJobResult result = m_result;
    if (onFinished)
        onFinished(result);
}

} // namespace orlendo
