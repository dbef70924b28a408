#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <limits>
#include <stdexcept>

namespace orlendo::bank {

// A command line the subcommand cannot use; the tool prints it with a pointer
// to --help and exits with 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What a subcommand accepts.
struct ArgumentSpec {
    QStringList positionals;  // names of the required positional arguments, in order ("BANK")
    QStringList valueOptions; // options followed by a value: "--from FILE" or "--from=FILE"
    QStringList flags;        // options without a value ("--force")
    QStringList requiredOptions;
};

class Arguments {
public:
    QString positional(const QString& name) const { return m_positionals.value(name); }
    bool flag(const QString& name) const { return m_flags.contains(name); }
    bool has(const QString& option) const { return m_values.contains(option); }
    QString value(const QString& option) const { return m_values.value(option); }
    // The option's value as a whole number from `minimum` to `maximum`; `fallback` when absent.
    qint64 integer(const QString& option, qint64 fallback, qint64 minimum,
                   qint64 maximum = std::numeric_limits<qint64>::max()) const;
    quint64 unsignedInteger(const QString& option, quint64 fallback) const;

private:
    friend Arguments parseArguments(const QStringList&, const ArgumentSpec&);
    QHash<QString, QString> m_positionals;
    QHash<QString, QString> m_values;
    QStringList m_flags;
};

// Throws UsageError for an unknown option, a missing value or argument, or
// one argument too many.
Arguments parseArguments(const QStringList& arguments, const ArgumentSpec& spec);

} // namespace orlendo::bank
