#pragma once

#include "app/MainState.h"
#include "storage/DataModule.h"
#include "support/TestSupport.h"

#include <QPointer>

#include <memory>

namespace orlendo {
class TFrm_Problem;
}

namespace orlendo::test {

// The demo bank in a temporary program folder (with the pictures), its data module, and the
// main window's state with a chapter chosen in the chapter list.
class PracticeFixture {
public:
    PracticeFixture();
    ~PracticeFixture();

    Database& db() { return dm->db(); }
    // Chooses the chapter as the chapter list does: kind, title and its highest LEVEL_CODE as count.
    void chooseChapter(qint64 treeId, const QString& functionType = cstKaoSTK);
    // The first chapter of the bank with questions of this kind.
    qint64 firstChapterOfKind(int levelType);
    // Opens the practice window on the chosen chapter and waits until its page and panels are shown.
    TFrm_Problem* openWindow();

    qint64 count(const QString& sql, const QVariantList& binds = {});

    TempProgramFolder folder;
    std::unique_ptr<TDm_Sqlite> dm;
    TMainState state;
    QPointer<TFrm_Problem> window;
};

} // namespace orlendo::test
