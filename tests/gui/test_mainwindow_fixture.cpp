#include "test_mainwindow_fixture.h"

#include "app/AppFonts.h"

#include <QFile>
#include <QtTest>

namespace orlendo::test {

MainWindowFixture::MainWindowFixture(const std::function<void(Database&)>& prepareBank) {
    folder.installDemo();
    if (!QFile::link(QStringLiteral(ORLENDO_PROGRAM_DIR "/Images"), folder.path() + QStringLiteral("Images")))
        qFatal("cannot link the pictures of %s", ORLENDO_PROGRAM_DIR);
    if (prepareBank) {
        std::unique_ptr<Database> db = Database::open(folder.bankPath());
        prepareBank(*db);
    }
    dm = std::make_unique<TDm_Sqlite>(folder.path());
    dm->open();
    window = std::make_unique<RecordingMainWindow>(*dm);
}

MainWindowFixture::~MainWindowFixture() {
    window.reset();
    dm.reset();
}

bool MainWindowFixture::show() {
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void useChineseFonts() {
    static bool installed = false;
    if (!installed)
        installChineseFonts();
    installed = true;
}

} // namespace orlendo::test
