/*
 * Sends one feedback report to a remote table over ODBC, keyed by LEVEL_ID and LEVEL_TYPE.
 * sendFeedback counts the existing rows for that question and then either updates them or inserts
 * a new row. Any ODBC error is returned as a Failed result rather than thrown.
 * sendFeedbackInBackground runs the same call on a new thread and delivers the result on the
 * receiver's thread once that thread finishes.
 */
#include "practice/RemoteFeedback.h"

#include "storage/IniFile.h"
#include "storage/OdbcConnection.h"

#include <QThread>

#include <memory>

namespace orlendo {

QString feedbackConnectionString(const IniFile& config) {
    // A missing key gives an empty string, which sendFeedback reports as NotConfigured.
    return config.readString(QStringLiteral("Feedback"), QStringLiteral("ConnectionString"), QString())
        .trimmed();
}

RemoteResult sendFeedback(const QString& connectionString, const RemoteFeedbackRow& row, int timeoutSeconds) {
    if (connectionString.trimmed().isEmpty())
        return {RemoteOutcome::NotConfigured, {}};
    const FeedbackReport& report = row.report;
    QStringList flagColumns;
    QVariantList flagValues;
    // Flag columns and their values follow kFeedbackFlags order, with each boolean sent as 1 or 0.
    for (int i = 0; i < kFeedbackFlagCount; ++i) {
        flagColumns << QString::fromLatin1(kFeedbackFlags[i].column);
        flagValues << (report.flags[i] ? 1 : 0);
    }
    const QVariantList question{report.levelId, report.levelType};
    try {
        OdbcConnection server(connectionString, timeoutSeconds);
        // A count that yields no value is treated as no row being stored, so the report is
        // inserted.
        const qint64 stored =
            server
                .scalarInt(
                    QStringLiteral(
                        "select count(LEVEL_ID) from TBL_ERROR_FEEDBACK where LEVEL_ID=? and LEVEL_TYPE=?"),
                    question)
                .value_or(0);
        // The bind order is lei, xueke, the chapter title (stored in first_Row1), the flags, then
        // the content; the question id and type are appended in both branches. With N flags there
        // are N + 6 binds, which match either the update's N + 4 assignments plus its 2 where
        // marks, or the insert's N + 6 columns and marks.
        const QVariantList values =
            QVariantList{row.lei, row.xueke, row.chapterTitle} + flagValues + QVariantList{report.content};
        if (stored > 0) {
            QStringList sets{QStringLiteral("lei=?"), QStringLiteral("xueke=?"),
                             QStringLiteral("first_Row1=?")};
            for (const QString& column : flagColumns)
                sets << column + QStringLiteral("=?");
            sets << QStringLiteral("FEEDBACK_CONTENT=?");
            server.exec(QStringLiteral("update TBL_ERROR_FEEDBACK set %1 where LEVEL_ID=? and LEVEL_TYPE=?")
                            .arg(sets.join(QLatin1Char(','))),
                        values + question);
        } else {
            const QStringList columns =
                QStringList{QStringLiteral("lei"), QStringLiteral("xueke"), QStringLiteral("first_Row1")} +
                flagColumns +
                QStringList{QStringLiteral("FEEDBACK_CONTENT"), QStringLiteral("LEVEL_ID"),
                            QStringLiteral("LEVEL_TYPE")};
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            server.exec(QStringLiteral("insert into TBL_ERROR_FEEDBACK (%1) values (%2)")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values + question);
        }
        return {RemoteOutcome::Sent, {}};
    } catch (const OdbcError& error) {
        // Only OdbcError is caught; any other exception leaves sendFeedback.
        return {RemoteOutcome::Failed, error.message()};
    }
}

void sendFeedbackInBackground(const QString& connectionString, const RemoteFeedbackRow& row,
                              QObject* receiver, std::function<void(const RemoteResult&)> done) {
    // The worker and the finished handler share one result object, so it lives until both have
    // released it.
    auto result = std::make_shared<RemoteResult>();
    QThread* thread =
        QThread::create([connectionString, row, result] { *result = sendFeedback(connectionString, row); });
    // Queued to the receiver's thread; dropped with the receiver.
    QObject::connect(thread, &QThread::finished, receiver,
                     [result, done = std::move(done)] { done(*result); });
    // The thread object deletes itself after finishing, so no caller needs to keep or free it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace orlendo
