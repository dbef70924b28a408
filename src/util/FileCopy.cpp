/*
 * Copies files so that a target is only ever replaced by a complete, flushed file. copyToTemporary
 * writes and syncs a side file, replaceWithTemporary renames it over the target and syncs the
 * folder, and copyFileSafely joins the two through the .part name. Platform branches pick the
 * flush, the rename, the hard link and the in-kernel copy on Linux.
 */
#include "util/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/sendfile.h>
#endif

namespace orlendo {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Data written to `file` reaches the disk before a rename makes it visible.
bool flushToDisk(QFile& file) {
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The folder's entries (a rename, a new name) reach the disk.
void syncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    // Syncing the directory's descriptor is how POSIX makes a rename durable; a failure here is
    // not reported.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder); // MoveFileEx with MOVEFILE_WRITE_THROUGH has flushed it
#endif
}

bool renameOver(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    // MOVEFILE_REPLACE_EXISTING lets the rename overwrite an existing target, as rename does on
    // POSIX.
    return MoveFileExW(reinterpret_cast<LPCWSTR>(native(from).utf16()),
                       reinterpret_cast<LPCWSTR>(native(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// A second name for the file at `existing`; a copy where the file system has no hard links.
bool keepUnderSecondName(const QString& existing, const QString& second) {
    // An old file under the second name is cleared first, since link and CreateHardLinkW fail on
    // an existing name.
    QFile::remove(second);
#ifdef Q_OS_WIN
    if (CreateHardLinkW(reinterpret_cast<LPCWSTR>(native(second).utf16()),
                        reinterpret_cast<LPCWSTR>(native(existing).utf16()), nullptr))
        return true;
#else
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(second).constData()) == 0)
        return true;
#endif
    // Copy fallback: the second name then holds separate bytes rather than the same file.
    return copyToTemporary(existing, second).done();
}

} // namespace

CopyResult copyToTemporary(const QString& source, const QString& temporary, const CopyProgress& progress) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CopyResult::failed(QStringLiteral("%1：无法读取（%2）").arg(native(source), in.errorString()));
    // A leftover from an earlier attempt is removed before the name is opened again and truncated.
    QFile::remove(temporary);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return CopyResult::failed(
            QStringLiteral("%1：无法写入（%2）").arg(native(temporary), out.errorString()));

    // Every failure after the output is open goes through here, which closes and deletes the
    // partial file.
    auto fail = [&](CopyResult result) {
        out.close();
        QFile::remove(temporary);
        return result;
    };
    const qint64 total = in.size();
    qint64 done = 0;
#ifdef Q_OS_LINUX
    // In the kernel, without carrying the bytes through this process; a file system that cannot
    // (EINVAL, ENOSYS on the first step) gets the plain loop below.
    for (;;) {
        // With a null offset, sendfile reads from and advances the input's own file position, at
        // most one chunk per call.
        const ssize_t sent = ::sendfile(out.handle(), in.handle(), nullptr, size_t(kCopyChunkSize));
        // Only a failure before any byte was sent may fall back, because the input position is
        // then still at the start.
        if (sent < 0 && done == 0 && (errno == EINVAL || errno == ENOSYS))
            break;
        if (sent < 0)
            return fail(
                CopyResult::failed(QStringLiteral("%1：复制中断（%2）")
                                       .arg(native(temporary), QString::fromLocal8Bit(strerror(errno)))));
        // Zero sent means end of file. The copy returns here, so the plain loop runs only after
        // the fallback break.
        if (sent == 0) {
            if (!flushToDisk(out))
                return fail(CopyResult::failed(QStringLiteral("%1：无法写入磁盘").arg(native(temporary))));
            out.close();
            return {};
        }
        done += sent;
        // Progress uses total from in.size() taken at the start; e.g. a 10 MiB file reports 4, 8
        // and then 10 MiB.
        if (progress && !progress(done, total))
            return fail({CopyResult::End::Cancelled, {}});
    }
#endif
    // The one-chunk buffer is on the heap, since a 4 MiB array would be large for a thread stack.
    const std::unique_ptr<char[]> buffer(new char[kCopyChunkSize]);
    for (;;) {
        const qint64 read = in.read(buffer.get(), kCopyChunkSize);
        if (read < 0)
            return fail(CopyResult::failed(
                QStringLiteral("%1：读取中断（%2）").arg(native(source), in.errorString())));
        if (read == 0)
            break;
        if (out.write(buffer.get(), read) != read)
            return fail(CopyResult::failed(
                QStringLiteral("%1：写入中断（%2）").arg(native(temporary), out.errorString())));
        done += read;
        if (progress && !progress(done, total))
            return fail({CopyResult::End::Cancelled, {}});
    }
    if (!flushToDisk(out))
        return fail(CopyResult::failed(QStringLiteral("%1：无法写入磁盘").arg(native(temporary))));
    out.close();
    return {};
}

CopyResult replaceWithTemporary(const QString& temporary, const QString& target,
                                const QString& keepPreviousAs) {
    // The old target gets its second name before the rename, so it stays reachable under that name
    // afterwards.
    if (!keepPreviousAs.isEmpty() && QFileInfo::exists(target) &&
        !keepUnderSecondName(target, keepPreviousAs))
        return CopyResult::failed(QStringLiteral("%1：无法保留原文件").arg(native(keepPreviousAs)));
    if (!renameOver(temporary, target))
        return CopyResult::failed(QStringLiteral("%1：无法替换").arg(native(target)));
    syncFolder(QFileInfo(target).absolutePath());
    return {};
}

CopyResult copyFileSafely(const QString& source, const QString& target, const CopyProgress& progress) {
    const QString part = target + kPartSuffix;
    CopyResult result = copyToTemporary(source, part, progress);
    if (result.done())
        result = replaceWithTemporary(part, target);
    // Any failure, the rename included, removes the .part file; the target changes only when the
    // rename succeeds.
    if (!result.done())
        QFile::remove(part);
    return result;
}

bool isSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
#ifndef Q_OS_WIN
    struct stat s1 {};
    struct stat s2 {};
    // A stat failure falls through to the canonical-path comparison below.
    if (::stat(QFile::encodeName(a).constData(), &s1) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &s2) == 0)
        return s1.st_dev == s2.st_dev && s1.st_ino == s2.st_ino;
#endif
    // The comparison ignores case; on systems other than Windows it runs only when stat failed.
    return first.canonicalFilePath().compare(second.canonicalFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace orlendo
