#pragma once

#include "practice/ErrorFeedback.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orlendo {

class IniFile;

// The maker's feedback database: reached through ODBC with the connection string of the
// configuration's [Feedback] section (ConnectionString=...), never one written into the program.
QString feedbackConnectionString(const IniFile& config);

// Every remote call gives up after this long: the login and each statement.
constexpr int kFeedbackTimeoutSeconds = 10;

enum class RemoteOutcome { Sent, Failed, NotConfigured };

struct RemoteResult {
    RemoteOutcome outcome = RemoteOutcome::NotConfigured;
    QString cause; // why it failed, for the log
};

// Sends one report to the remote TBL_ERROR_FEEDBACK: replaces the report already there for the
// question (LEVEL_ID and LEVEL_TYPE) or adds it. Every value is bound. Opens its own connection
// and closes it again; blocks up to the time-outs, so the windows call it off their thread.
RemoteResult sendFeedback(const QString& connectionString, const RemoteFeedbackRow& row,
                          int timeoutSeconds = kFeedbackTimeoutSeconds);

// Runs sendFeedback on a thread of its own and hands the result to `done` on the thread of
// `receiver`; nothing is handed over once the receiver is gone.
void sendFeedbackInBackground(const QString& connectionString, const RemoteFeedbackRow& row,
                              QObject* receiver, std::function<void(const RemoteResult&)> done);

} // namespace orlendo
