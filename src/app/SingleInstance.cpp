#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

QString instanceLockFile(const QString&, const QString&) {
    return QStringLiteral("QB_MUTEX");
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
    if (m_lockFile.isEmpty())
        return true;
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

namespace {

// A folder (not a link to one) owned by us that no one else may write to.
bool isPrivateFolder(const QString& folder) {
    struct stat st {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString instanceLockFile(const QString& runtimeFolder, const QString& temporaryFolder) {
    const QString lockName = QStringLiteral("/orlendo-QB_MUTEX-%1.lock").arg(::geteuid());
    if (isPrivateFolder(runtimeFolder))
        return runtimeFolder + lockName;
    const QString own = temporaryFolder + QStringLiteral("/orlendo-%1").arg(::geteuid());
    // mkdir does not follow a link put in its place; an existing folder is checked like any other.
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (isPrivateFolder(own))
        return own + lockName;
    return {};
}

QString instanceLockFile() {
    return instanceLockFile(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

#endif

bool IsOneInstance() {
    static SingleInstanceToken token(instanceLockFile());
    static const bool first = token.acquire();
    return first;
}

} // namespace orlendo
