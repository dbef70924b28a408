#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace orlendo {

// Told after each chunk: bytes copied so far and the whole size. Returning false stops the copy.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

struct CopyResult {
    enum class End { Done, Cancelled, Failed };
    End end = End::Done;
    QString error; // why it failed, naming the file (for the log)

    bool done() const { return end == End::Done; }
    static CopyResult failed(const QString& error) { return {End::Failed, error}; }
};

// Bytes read and written per step of a copy: progress is told this often.
constexpr qint64 kCopyChunkSize = 4 * 1024 * 1024;

// Copies `source` into `temporary` (a file left there by an earlier attempt is replaced) in
// chunks, and flushes it to the disk. A failed or cancelled copy removes `temporary` again.
CopyResult copyToTemporary(const QString& source, const QString& temporary,
                           const CopyProgress& progress = {});

// Puts the complete, flushed file `temporary` in the place of `target` with one rename, then flushes
// the folder: after a crash at any moment `target` is either the old file or the new one, whole.
// With `keepPreviousAs`, the old `target` (if there is one) stays under that name as well.
CopyResult replaceWithTemporary(const QString& temporary, const QString& target,
                                const QString& keepPreviousAs = {});

// Copies `source` to `target` through `target` + kPartSuffix: an existing `target` is replaced only
// by a complete copy, and stays as it was when the copy fails or is cancelled.
CopyResult copyFileSafely(const QString& source, const QString& target, const CopyProgress& progress = {});
inline const QString kPartSuffix = QStringLiteral(".part");

// Whether `a` and `b` name the same existing file.
bool isSameFile(const QString& a, const QString& b);

} // namespace orlendo
