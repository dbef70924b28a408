#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orlendo::test {

// A PostgreSQL server of the test's own: a new cluster in a temporary folder, listening on a free
// loopback port, with the feedback table of tools/feedback created in it. PostgreSQL refuses to
// run as root, so as root the server runs as the unprivileged user "nobody". Stopped (and its
// folder removed) by the destructor at the latest; nothing stays running.
class ThrowawayPostgres {
public:
    ThrowawayPostgres();
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // Initialises and starts the server; false (with error()) when it could not be done.
    bool start();
    void stop();
    bool isRunning() const { return m_running; }
    QString error() const { return m_error; }
    int port() const { return m_port; }

    // An ODBC connection string for the server through the PostgreSQL Unicode driver.
    QString connectionString() const;
    // Runs SQL through psql and returns its unaligned output (rows separated by newlines, columns by "|").
    QString psql(const QString& sql);

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    QString m_binDir;
    QTemporaryDir m_dir;
    QString m_base;
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};

// A port on 127.0.0.1 nothing listens on at the moment.
int freeLoopbackPort();

} // namespace orlendo::test
