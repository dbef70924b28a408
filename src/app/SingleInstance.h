#pragma once

#include <QString>

namespace orlendo {

// The token a running copy of the program holds. On Linux and macOS it is an
// advisory lock (flock) on a file in the user's runtime folder: the kernel
// drops it when the holder ends in any way, so a crashed or killed copy never
// blocks the next start. On Windows it is the named mutex QB_MUTEX.
class SingleInstanceToken {
public:
    explicit SingleInstanceToken(QString lockFile);
    ~SingleInstanceToken();
    SingleInstanceToken(const SingleInstanceToken&) = delete;
    SingleInstanceToken& operator=(const SingleInstanceToken&) = delete;

    // True when no other copy holds the token; it is then held until this object is destroyed.
    // A token that cannot be checked at all (folder not writable) does not stop the program.
    bool acquire();

private:
    QString m_lockFile;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The lock file of the current user, in a folder only that user can write to:
// $XDG_RUNTIME_DIR when it is such a folder, else "orlendo-<uid>" under the
// temporary folder, created 0700 and used only when it is a real folder owned
// by the user and closed to others. Empty when neither is safe (another user
// made that folder first): the program then starts without the token rather
// than let someone else keep it from starting.
QString instanceLockFile();
// The same choice from given folders (for tests).
QString instanceLockFile(const QString& runtimeFolder, const QString& temporaryFolder);

// True when no other copy of the program runs. The first copy keeps the
// token until it ends.
bool IsOneInstance();

} // namespace orlendo
