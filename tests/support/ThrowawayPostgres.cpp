/*
 * Runs a private PostgreSQL cluster for tests with the newest server binaries found under
 * /usr/lib/postgresql. start() creates the cluster once with initdb and then starts it on a free
 * loopback port through pg_ctl; stop(), also called by the destructor, shuts it down. Every
 * program goes through run(), which drops to the user nobody when the process is root and keeps
 * the last failure in m_error, read by error() and by psql().
 */
#include "support/ThrowawayPostgres.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <unistd.h>

namespace orlendo::test {

namespace {

constexpr const char* kUser = "feedback";

QString newestPostgresBinDir() {
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorts the version folders numerically, newest first; a name that is not a number counts as 0
    // and comes last.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& name : names) {
        const QString bin = versions.filePath(name + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

QString odbcDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
                             "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/odbc/psqlodbcw.so"}) {
        // The first driver library that exists wins; otherwise the registered driver name is used.
        if (QFile::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    }
    return QStringLiteral("{PostgreSQL Unicode}"); // the name Debian's odbc-postgresql registers
}

} // namespace

int freeLoopbackPort() {
    QTcpServer probe;
    // Port 0 lets the system pick a free port, released again when probe goes out of scope, so
    // another process may take it before the server binds it; if listening fails the result is 0.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

ThrowawayPostgres::ThrowawayPostgres() : m_binDir(newestPostgresBinDir()) {}

ThrowawayPostgres::~ThrowawayPostgres() {
    stop();
}

bool ThrowawayPostgres::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.setWorkingDirectory(m_base);
    // Merged channels put error messages into the same text that lands in output and m_error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                             QStringLiteral("--"), program} +
                                                     arguments);
    else
        process.start(program, arguments);
    // A program still running after 60 seconds is killed, and its abnormal exit counts as a
    // failure below.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    const QString text = QString::fromUtf8(process.readAll());
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("%1 %2: %3").arg(program, arguments.join(QLatin1Char(' ')), text);
        return false;
    }
    return true;
}

bool ThrowawayPostgres::start() {
    // Calling start again while the server runs does nothing and succeeds.
    if (m_running)
        return true;
    if (m_binDir.isEmpty()) {
        m_error = QStringLiteral("PostgreSQL is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_base = m_dir.path();
    const QString data = m_base + QStringLiteral("/data");
    // initdb runs only when the cluster does not exist yet, so a start after stop reuses the same
    // cluster, and m_port keeps its first port. The folder is opened to others first so that
    // nobody can create the data folder inside it.
    if (!QFile::exists(data)) {
        // The server's user must own its folder.
        QFile::setPermissions(m_base, QFile::permissions(m_base) | QFile::ReadOther | QFile::ExeOther |
                                          QFile::WriteOther | QFile::ReadGroup | QFile::ExeGroup);
        if (!run(m_binDir + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kUser),
                  QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--no-locale"), QStringLiteral("--no-sync")}))
            return false;
    }
    if (m_port == 0)
        m_port = freeLoopbackPort();
    const QString options =
        QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_base);
    if (!run(m_binDir + QStringLiteral("/pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-l"), m_base + QStringLiteral("/server.log"),
              QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
              QStringLiteral("start")}))
        return false;
    m_running = true;
    return true;
}

void ThrowawayPostgres::stop() {
    if (!m_running)
        return;
    // A failed stop is not reported; the server counts as stopped either way.
    run(m_binDir + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), m_base + QStringLiteral("/data"), QStringLiteral("-m"), QStringLiteral("fast"),
         QStringLiteral("-w"), QStringLiteral("stop")});
    m_running = false;
}

QString ThrowawayPostgres::connectionString() const {
    // The cluster was made with trust authentication, so any local connection gets in as the
    // feedback user whatever password it gives.
    return QStringLiteral("Driver=%1;Server=127.0.0.1;Port=%2;Database=postgres;Uid=%3;Pwd=unused;")
        .arg(odbcDriver())
        .arg(m_port)
        .arg(QString::fromLatin1(kUser));
}

QString ThrowawayPostgres::psql(const QString& sql) {
    QString output;
    // -X skips any psqlrc, -A and -t give bare unaligned rows, and ON_ERROR_STOP makes a failing
    // statement end psql with a nonzero code, so run() fails and the text returned starts with
    // ERROR:.
    if (!run(m_binDir + QStringLiteral("/psql"),
             {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
              QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), m_base,
              QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"), QString::fromLatin1(kUser),
              QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"), sql},
             &output))
        return QStringLiteral("ERROR: ") + m_error;
    return output.trimmed();
}

} // namespace orlendo::test
