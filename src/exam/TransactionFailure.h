#pragma once

#include <QString>

#include <stdexcept>

namespace orlendo {

// A statement failed inside a transaction of the exam (paper assembly,
// hand-in). The transaction was rolled back, so the tables hold what they held
// before; userMessage() is the one message the window shows.
class TransactionFailure : public std::runtime_error {
public:
    // `action` says in the user's words what did not happen ("组卷"), `cause`
    // is the data layer's own message.
    TransactionFailure(QString action, QString cause);

    QString action() const { return m_action; }
    QString cause() const { return m_cause; }
    QString userMessage() const;

private:
    QString m_action;
    QString m_cause;
};

} // namespace orlendo
