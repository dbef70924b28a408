/*
 * Builds the exception's text from action and cause, and a user message saying the data was
 * restored to its state before the action.
 */
#include "exam/TransactionFailure.h"

namespace orlendo {

TransactionFailure::TransactionFailure(QString action, QString cause)
    : std::runtime_error((action + QStringLiteral(": ") + cause).toStdString()), m_action(std::move(action)),
      m_cause(std::move(cause)) {}

QString TransactionFailure::userMessage() const {
    return QStringLiteral("%1失败，数据已恢复到操作之前，未做任何改动。\n原因：%2").arg(m_action, m_cause);
}

} // namespace orlendo
