#pragma once

#include <QString>

namespace orlendo {

// The private folder that holds the page files of this process. A page file is the decrypted
// question page, answers included, so it lives only where the user alone can read it:
// "orlendo-pages" under the user's runtime folder (or cache folder when there is none), mode
// 0700, one subfolder per running process. A process holds a lock beside its subfolder for its
// whole life; the subfolders of processes that are gone (killed, crashed) are removed when the
// next process first asks for its folder.
class PageFolder {
public:
    // This process's folder, created on first use; empty when no private folder can be made.
    static QString processFolder();

    // Removes the subfolders under `base` whose process no longer holds its lock.
    static void removeLeftovers(const QString& base);

    // "orlendo-pages" under the runtime or cache folder, created with mode 0700; empty when
    // neither can be made private.
    static QString baseFolder();

    // Tests give the base folder explicitly; an empty text restores the default.
    static void setBaseFolderOverride(const QString& folder);
};

} // namespace orlendo
