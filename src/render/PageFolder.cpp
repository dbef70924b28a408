/*
 * Creates and hands out a per-process folder that only the current user can enter, under a shared
 * base folder. baseFolder picks the base from the test override or the platform runtime and cache
 * locations. processFolder creates this process's folder, named by its process id, and caches the
 * path and lock in one static state. Before that, it clears out folders whose lock no process
 * holds any more. The path and lock live until removeProcessFolder runs, which happens when the
 * application shuts down or when the override changes.
 */
#include "render/PageFolder.h"

#include "util/ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlendo {

namespace {

const QString kFolderName = QStringLiteral("orlendo-pages");
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Function-local static, so it is initialised on first use; empty means use the standard
// locations.
QString& baseOverride() {
    static QString folder;
    return folder;
}

QString lockPathOf(const QString& subfolder) {
    return subfolder + QStringLiteral(".lock");
}

// A folder only this user can enter: created if missing, set to 0700, and owned by this user.
bool makePrivateFolder(const QString& path) {
    // mkpath also succeeds when the folder already exists, so an existing folder is re-checked
    // below rather than trusted.
    if (!QDir().mkpath(path))
        return false;
    if (!QFile::setPermissions(path, kOwnerOnly))
        return false;
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    if (info.ownerId() != ::getuid() || info.isSymLink())
        return false;
    if (QFile::permissions(path) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther))
        return false;
#endif
    return true;
}

// The process's own folder and the lock that marks it as in use; removed when the program ends.
struct ProcessFolder {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// Single shared state: the cached path is valid only while `lock` is held.
ProcessFolder& processFolderState() {
    static ProcessFolder state;
    return state;
}

void removeProcessFolder() {
    ProcessFolder& state = processFolderState();
    if (state.path.isEmpty())
        return;
    // The folder is removed while the lock is still held, so another process's removeLeftovers
    // cannot treat it as a leftover halfway through.
    QDir(state.path).removeRecursively();
    state.lock.reset(); // unlocks and removes the lock file
    state.path.clear();
}

} // namespace

void PageFolder::setBaseFolderOverride(const QString& folder) {
    // Drops the folder made under the old base so that the next processFolder call builds one
    // under the new base.
    removeProcessFolder();
    baseOverride() = folder;
}

QString PageFolder::baseFolder() {
    QStringList candidates;
    if (!baseOverride().isEmpty()) {
        candidates << baseOverride();
    } else {
        for (const auto location : {QStandardPaths::RuntimeLocation, QStandardPaths::CacheLocation}) {
            const QString root = QStandardPaths::writableLocation(location);
            if (!root.isEmpty())
                candidates << root + QLatin1Char('/') + kFolderName;
        }
    }
    for (const QString& candidate : candidates) {
        if (makePrivateFolder(candidate))
            return QDir::cleanPath(candidate);
        // A failed candidate is logged and the next one is tried, so the runtime folder falls back
        // to the cache folder.
        ProcessLog(QStringLiteral("PageFolder: %1 cannot be made private").arg(candidate));
    }
    return {};
}

void PageFolder::removeLeftovers(const QString& base) {
    // Only all-digit names are process folders; "1234.lock" files and other entries are never
    // touched.
    static const QRegularExpression processName(QStringLiteral("^[0-9]+$"));
    const QFileInfoList entries = QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        if (!processName.match(entry.fileName()).hasMatch())
            continue;
        QLockFile lock(lockPathOf(entry.absoluteFilePath()));
        // With age-based staleness off, tryLock can take over only a lock whose owning process is
        // no longer running.
        lock.setStaleLockTime(0); // a live process keeps its lock however long it runs
        if (!lock.tryLock(0))
            continue; // its process still runs
        if (!QDir(entry.absoluteFilePath()).removeRecursively())
            ProcessLog(QStringLiteral("PageFolder: cannot remove %1").arg(entry.absoluteFilePath()));
        lock.unlock();
    }
}

QString PageFolder::processFolder() {
    ProcessFolder& state = processFolderState();
    // The cached path is dropped if the folder was removed from outside; a fresh one is then made.
    if (!state.path.isEmpty() && QFileInfo(state.path).isDir())
        return state.path;
    const QString base = baseFolder();
    if (base.isEmpty())
        return {};
    removeLeftovers(base);

    const QString path = base + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid());
    // The lock first: a folder without a held lock is taken for a leftover by other processes.
    auto lock = std::make_unique<QLockFile>(lockPathOf(path));
    lock->setStaleLockTime(0);
    // Taking the lock with a zero timeout fails at once if another holder exists, rather than
    // waiting.
    if (!lock->tryLock(0) || !makePrivateFolder(path)) {
        ProcessLog(QStringLiteral("PageFolder: cannot take %1").arg(path));
        return {};
    }
    state.path = path;
    state.lock = std::move(lock);
    // The static initialiser registers the shutdown routine once, however many times the folder is
    // re-created.
    static const bool cleanupRegistered = [] {
        qAddPostRoutine(removeProcessFolder);
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
    return state.path;
}

} // namespace orlendo
