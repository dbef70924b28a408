#pragma once

#include "app/TFrm_Main.h"
#include "storage/DataModule.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace orlendo {
class ChapterList;
}

namespace orlendo::test {

// A main window that records the chapters it opens for practice; unless
// told to open the practice window itself, it only records them.
class RecordingMainWindow : public TFrm_Main {
public:
    using TFrm_Main::TFrm_Main;

    bool opensPracticeWindow = false;
    QList<TMainState> opened;        // the state as each opening saw it
    std::function<void()> whileOpen; // runs while the "practice window" is open

protected:
    void openPracticeWindow() override {
        opened << state;
        if (whileOpen)
            whileOpen();
        if (opensPracticeWindow)
            TFrm_Main::openPracticeWindow();
    }
};

// A program folder with the demo bank, the shipped configuration and the
// pictures the build draws, its data module and a main window on it (not yet shown).
class MainWindowFixture {
public:
    // `prepareBank` may add rows to the bank before the window reads it.
    explicit MainWindowFixture(const std::function<void(Database&)>& prepareBank = {});
    ~MainWindowFixture();

    // Shows the window and waits until it is on screen.
    bool show();

    TempProgramFolder folder;
    std::unique_ptr<TDm_Sqlite> dm;
    std::unique_ptr<RecordingMainWindow> window;
};

// Installs the Chinese stand-in fonts once per test program.
void useChineseFonts();

// "label|title|count" of every row of the chapter list.
QStringList chapterRows(const ChapterList* list);

// Clicks a node of a tree where it is drawn.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* node);

// Saves the window's picture when ORLENDO_SCREENSHOT_DIR names a folder (for reviewing by eye).
void saveScreenshot(QWidget* window, const QString& name);

} // namespace orlendo::test
