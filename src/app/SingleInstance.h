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

// The lock file of the current user: $XDG_RUNTIME_DIR, else the temporary folder.
QString instanceLockFile();

// True when no other copy of the program runs. The first copy keeps the
// token until it ends.
bool IsOneInstance();

} // namespace orlendo
