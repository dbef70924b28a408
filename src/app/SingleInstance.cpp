#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace orlendo {

SingleInstanceToken::SingleInstanceToken(QString lockFile) : m_lockFile(std::move(lockFile)) {}

#ifdef Q_OS_WIN

SingleInstanceToken::~SingleInstanceToken() {
    if (m_handle)
        CloseHandle(m_handle);
}

bool SingleInstanceToken::acquire() {
    m_handle = CreateMutexW(nullptr, TRUE, L"QB_MUTEX");
    const bool existed = m_handle && GetLastError() == ERROR_ALREADY_EXISTS;
    if (m_handle)
        ReleaseMutex(m_handle);
    return !existed;
}

QString instanceLockFile() {
    return QStringLiteral("QB_MUTEX");
}

#else

SingleInstanceToken::~SingleInstanceToken() {
    if (m_fd >= 0)
        ::close(m_fd); // also drops the lock
}

bool SingleInstanceToken::acquire() {
    const QByteArray path = QFile::encodeName(m_lockFile);
    // Close-on-exec: programs this one starts must not inherit the token.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return true;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    const bool heldByOther = errno == EWOULDBLOCK;
    ::close(m_fd);
    m_fd = -1;
    return !heldByOther;
}

QString instanceLockFile() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/orlendo-QB_MUTEX-%1.lock").arg(::getuid());
}

#endif

bool IsOneInstance() {
    static SingleInstanceToken token(instanceLockFile());
    static const bool first = token.acquire();
    return first;
}

} // namespace orlendo
