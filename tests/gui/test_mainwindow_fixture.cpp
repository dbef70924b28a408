/*
 * Sets up a temporary program folder holding the demo bank and a link to the program's Images
 * folder, lets the caller change the bank if asked, then opens the data module and a
 * RecordingMainWindow on it. The window is built from the data module, so it is released first on
 * teardown. The free helpers do four jobs for tests: install fonts once, flatten a chapter list
 * into text rows, click a tree node where it is drawn, and save optional screenshots.
 */
#include "test_mainwindow_fixture.h"

#include "app/AppFonts.h"
#include "app/ChapterList.h"
#include "app/HoverPicture.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>
#include <QtTest>

namespace orlendo::test {

MainWindowFixture::MainWindowFixture(const std::function<void(Database&)>& prepareBank) {
    folder.installDemo();
    // If the pictures cannot be linked, the test program stops here instead of running against a
    // window with no images.
    if (!QFile::link(QStringLiteral(ORLENDO_PROGRAM_DIR "/Images"), folder.path() + QStringLiteral("Images")))
        qFatal("cannot link the pictures of %s", ORLENDO_PROGRAM_DIR);
    if (prepareBank) {
        // The bank handle lives only in this block, so it is released before the data module opens
        // the same bank.
        std::unique_ptr<Database> db = Database::open(folder.bankPath());
        prepareBank(*db);
    }
    dm = std::make_unique<TDm_Sqlite>(folder.path());
    dm->open();
    window = std::make_unique<RecordingMainWindow>(*dm);
}

MainWindowFixture::~MainWindowFixture() {
    // The window holds a reference to the data module, so the window must go first; the folder
    // member is destroyed after both.
    window.reset();
    dm.reset();
}

bool MainWindowFixture::show() {
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void useChineseFonts() {
    // The flag is static, so the fonts are installed at most once per test process, however many
    // tests call this.
    static bool installed = false;
    if (!installed)
        installChineseFonts();
    installed = true;
}

QStringList chapterRows(const ChapterList* list) {
    QStringList rows;
    // A row whose three cells read "A", "Herbs" and "12" becomes "A|Herbs|12"; all three items
    // must exist.
    for (int row = 0; row < list->rowCount(); ++row)
        rows << QStringList{list->item(row, 0)->text(), list->item(row, 1)->text(),
                            list->item(row, 2)->text()}
                    .join(QLatin1Char('|'));
    return rows;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
    // The node is scrolled into view first, so its visual rect lies inside the viewport and the
    // click lands on it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ORLENDO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // The mouse has moved on: pictures left pressed by the test's clicks rest again.
    for (HoverPicture* picture : window->findChildren<HoverPicture*>()) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(picture, &leave);
    }
    // The file format follows the suffix of `name`.
    window->grab().save(folder + QLatin1Char('/') + name);
}

} // namespace orlendo::test
