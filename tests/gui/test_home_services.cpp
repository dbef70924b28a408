/*
 * GUI tests of the home page services: the exam-date window with the countdown it feeds, the
 * backup window that copies the bank file, and the restore window that replaces it. Each modal
 * window is driven by withModal, whose timer fires inside the window's own event loop. File
 * dialogs are answered ahead of time from the queue in FileDialogHooks, and message dialogs are
 * only recorded, so each test reads the messages in order. FixedClock pins the current time, so
 * offered dates and countdown values are fixed numbers. Backup and restore report their end
 * through a message, which waitForMessage polls for.
 */
#include "test_mainwindow_fixture.h"

#include "app/ChapterList.h"
#include "app/ClickableLabel.h"
#include "app/HomePage.h"
#include "app/HoverPicture.h"
#include "app/TFrm_SetDate.h"
#include "practice/Collection.h"
#include "storage/Schema.h"
#include "support/BackupFixture.h"
#include "util/DataBackup.h"
#include "util/FileCopy.h"
#include "util/FileDialogs.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/TFrm_data_bak.h"
#include "util/TFrm_data_huiF.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Runs `whileOpen` once the modal window `T` that `open` shows is up; the window must be closed by it.
template <class T>
void withModal(const std::function<void()>& open, const std::function<void(T&)>& whileOpen) {
    // The timer is queued before open() runs; open() shows the modal window and enters its loop,
    // where the timer fires, waits up to 5 seconds for the active modal widget to be a T, and
    // hands it to whileOpen.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        T* window = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<T*>(QApplication::activeModalWidget())), 5000);
        ran = true;
        whileOpen(*window);
        if (window->isVisible()) // a check failed part-way: the test goes on to report it
            window->reject();
    });
    open();
    // False here means the modal window of type T never showed up.
    QVERIFY(ran);
}

// Reads the weekday names from Qt's internal calendar table, found by its object name; row 0 of
// its model holds the weekday header. Returns an empty list when the table is not found.
QStringList calendarDayNames(QCalendarWidget* calendar) {
    const auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QStringList names;
    for (int column = 0; view && column < 7; ++column)
        names << view->model()->index(0, column).data().toString();
    return names;
}

// -1 when the count query returns no value.
qint64 examDateRows(TDm_Sqlite& dm) {
    return dm.db().scalarInt(QStringLiteral("select count(*) from TBL_SETDATE")).value_or(-1);
}

// A backup of the fixture's bank, in a folder named like backups, with one collected question of
// chapter 111 and the exam date 2026-03-25.
QString backupWithACollectedQuestion(MainWindowFixture& fixture) {
    // The folder's name carries kBackupNamePrefix, the only kind of place the restore window takes
    // a file from.
    const QString folder = fixture.folder.path() + kBackupNamePrefix;
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/restore-me.db3");
    QFile::copy(fixture.folder.bankPath(), path);
    std::unique_ptr<Database> db = Database::open(path);
    // The first question of chapter 111 in LEVEL_CODE order, or 0 when there is none.
    const qint64 question =
        db->scalarInt(QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=111 order by "
                                     "LEVEL_CODE"))
            .value_or(0);
    toggleCollect(*db, kCollectCaption, {question, kind::Single, 111});
    // A stored exam date, so that a restore of this file changes the home page countdown.
    db->exec(QStringLiteral("insert into TBL_SETDATE (ID, KAOSDATE) values (1, '2026-03-25 00:00:00')"));
    return path;
}

// An earlier backup of the same name, which a new backup replaces only by a complete copy.
bool writeOlderBackup(const QString& path) {
    QFile old(path);
    // True only when the file opened and all 15 bytes were written; its content differs from any
    // bank, so a replaced file is easy to tell apart.
    return old.open(QIODevice::WriteOnly) && old.write("an older backup") == 15;
}

// Polls up to 30 seconds, since backup and restore record their final message only when the copy
// has finished.
bool waitForMessage(int count) {
    return QTest::qWaitFor([count] { return MessageDialogHooks::recorded().size() >= count; }, 30000);
}

} // namespace

class TestHomeServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useChineseFonts(); }
    void init() {
        MessageDialogHooks::reset();
        MessageDialogHooks::setRecordOnly(true);
    }
    void cleanup() { MessageDialogHooks::reset(); }

    // Set at 10:00 on 10 March: 15 March counts 4 days on the home page, the date is stored once,
    // and the window offers it when opened again; "取消" leaves everything as it was.
    void examDateWindowSetsTheCountdown() {
        // The clock stays at this moment for the whole test, so the window offers today's date and
        // the countdown is known in advance.
        FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        MainWindowFixture fixture;
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        // With no exam date stored the countdown shows 0.
        QCOMPARE(main.lbl_showDate->text(), QStringLiteral("0"));

        QDate offered;
        QSize size;
        QStringList dayNames;
        QString month;
        withModal<TFrm_SetDate>(
            [&] { QTest::mouseClick(main.rzpnlHome_Right->Label2, Qt::LeftButton); },
            [&](TFrm_SetDate& window) {
                offered = window.Dk_SetDate->date();
                size = window.size();
                QCalendarWidget* calendar = window.Dk_SetDate->calendarWidget();
                dayNames = calendarDayNames(calendar);
                // The month is read from Qt's internal month button, found by its object name.
                month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text();
                window.Dk_SetDate->setDate(QDate(2026, 3, 15));
                QTest::mouseClick(window.btnOk, Qt::LeftButton);
            });
        // With no stored date the window offers today.
        QCOMPARE(offered, QDate(2026, 3, 10));
        QCOMPARE(size, QSize(432, 88));
        QCOMPARE(dayNames,
                 (QStringList{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                              QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                              QStringLiteral("周日")}));
        QCOMPARE(month, QStringLiteral("三月"));
        QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("考试时间设定成功！！！")});
        // The expected countdown is one less than the difference in days: 5 days apart show 4
        // here, and 15 days apart show 14 after the restore below.
        QCOMPARE(main.lbl_showDate->text(), QStringLiteral("4"));
        // Setting a date leaves exactly one row.
        QCOMPARE(examDateRows(*fixture.dm), 1);
        saveScreenshot(&main, QStringLiteral("main-home-countdown.png"));

        // Opened again, the window offers the stored date; choosing another date and cancelling
        // must change neither the label nor the row.
        withModal<TFrm_SetDate>([&] { QTest::mouseClick(main.rzpnlHome_Right->Label2, Qt::LeftButton); },
                                [&](TFrm_SetDate& window) {
                                    offered = window.Dk_SetDate->date();
                                    window.Dk_SetDate->setDate(QDate(2026, 3, 9));
                                    QTest::mouseClick(window.btnCancel, Qt::LeftButton);
                                });
        QCOMPARE(offered, QDate(2026, 3, 15));
        QCOMPARE(main.lbl_showDate->text(), QStringLiteral("4"));
        QCOMPARE(examDateRows(*fixture.dm), 1);
        QCOMPARE(fixture.dm->db().scalarText(QStringLiteral("select KAOSDATE from TBL_SETDATE")),
                 QStringLiteral("2026-03-15 00:00:00"));
    }

    // "..." fills the edit (a cancelled dialog leaves it), "确定" without a file asks for one, and
    // a backup over an existing file replaces it with the bank and closes the window.
    void backupWindowCopiesTheBank() {
        MainWindowFixture fixture;
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        // The backup name the window proposes for this day, placed in the fixture's folder,
        // already holding an older file.
        const QString target = fixture.folder.path() + proposedBackupName(QDate(2026, 3, 10));
        QVERIFY(writeOlderBackup(target));
        FileDialogHooks::reset();
        // The queue answers in order: first an empty name, as a cancelled dialog gives, then the
        // target.
        FileDialogHooks::setNextFileName(QString());
        FileDialogHooks::setNextFileName(target);

        QStringList texts;
        QString editAfterCancel;
        bool closedByItself = false;
        withModal<TFrm_data_bak>([&] { QTest::mouseClick(main.rzpnlHome_Right->Image1, Qt::LeftButton); },
                                 [&](TFrm_data_bak& window) {
                                     QCOMPARE(window.size(), QSize(428, 186));
                                     QCOMPARE(window.windowTitle(), QStringLiteral("数据备份"));
                                     QCOMPARE(window.Edit1->geometry(), QRect(106, 12, 259, 24));
                                     QCOMPARE(window.btnOk->geometry(), QRect(127, 115, 73, 30));
                                     QVERIFY(window.Edit1->isReadOnly());
                                     QVERIFY(window.lblNote->text().startsWith(QStringLiteral("说明：")));
                                     QTest::mouseClick(window.btnBrowse, Qt::LeftButton);
                                     editAfterCancel = window.Edit1->text();
                                     // With the edit still empty, this "确定" only records the
                                     // message asking for a path.
                                     QTest::mouseClick(window.btnOk, Qt::LeftButton);
                                     QTest::mouseClick(window.btnBrowse, Qt::LeftButton);
                                     QCOMPARE(QDir::fromNativeSeparators(window.Edit1->text()), target);
                                     QTest::mouseClick(window.btnOk, Qt::LeftButton);
                                     // The copy finishes asynchronously, so the test waits for its
                                     // success message before checking that the window closed.
                                     QVERIFY(waitForMessage(2));
                                     closedByItself =
                                         QTest::qWaitFor([&] { return !window.isVisible(); }, 5000);
                                     if (!closedByItself)
                                         window.reject();
                                 });
        QVERIFY(editAfterCancel.isEmpty());
        QCOMPARE(MessageDialogHooks::recordedTexts(),
                 (QStringList{QStringLiteral("请选择备份路径！"), QStringLiteral("备份成功！")}));
        QVERIFY(closedByItself);
        // Both "..." clicks asked for a file under the same caption.
        QCOMPARE(FileDialogHooks::askedCaptions(), (QStringList{"数据备份", "数据备份"}));
        // The older content was replaced by the bank byte for byte.
        QCOMPARE(readFile(target), readFile(fixture.folder.bankPath()));
    }

    // While the copy runs the progress bar stands in for the note, "确定" and "..." wait and Esc
    // does not close the window; "取消" stops the copy, which leaves the older backup or, when the
    // copy was over first, a complete one; never a part.
    void backupWindowWhileCopying() {
        // Ten copy chunks of filler make the bank large enough for the copy to be caught while it
        // runs.
        MainWindowFixture fixture([](Database& db) { BackupFixture::addFiller(db, 10 * kCopyChunkSize); });
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        const QString target = fixture.folder.path() + proposedBackupName(QDate(2026, 3, 10));
        QVERIFY(writeOlderBackup(target));
        FileDialogHooks::reset();
        FileDialogHooks::setNextFileName(target);

        bool progressShown = false;
        bool buttonsWaited = false;
        bool escapeIgnored = false;
        withModal<TFrm_data_bak>([&] { QTest::mouseClick(main.rzpnlHome_Right->Image1, Qt::LeftButton); },
                                 [&](TFrm_data_bak& window) {
                                     QTest::mouseClick(window.btnBrowse, Qt::LeftButton);
                                     // The checks below run right after "确定", while the copy is
                                     // still in progress.
                                     QTest::mouseClick(window.btnOk, Qt::LeftButton);
                                     progressShown =
                                         window.progressBar->isVisible() && !window.lblNote->isVisible();
                                     buttonsWaited =
                                         !window.btnOk->isEnabled() && !window.btnBrowse->isEnabled();
                                     QTest::keyClick(&window, Qt::Key_Escape);
                                     escapeIgnored = window.isVisible();
                                     QTest::mouseClick(window.btnCancel, Qt::LeftButton);
                                     // After "取消" the copy can take up to 20 seconds to stop; then
                                     // the note returns and "确定" is enabled again.
                                     QVERIFY(QTest::qWaitFor([&] { return !window.isWorking(); }, 20000));
                                     QVERIFY(window.lblNote->isVisible());
                                     QVERIFY(window.btnOk->isEnabled());
                                 });
        QVERIFY(progressShown);
        QVERIFY(buttonsWaited);
        QVERIFY(escapeIgnored);
        const QByteArray now = readFile(target);
        // Either the older file is untouched or the copy finished before the cancel; nothing in
        // between.
        QVERIFY(now == "an older backup" || now == readFile(fixture.folder.bankPath()));
        // No file with kPartSuffix may remain after the cancel.
        QVERIFY(!QFile::exists(target + kPartSuffix));
    }

    // Files outside a backup's name are not taken; a file that is not a bank is refused with the
    // data left usable; a good backup is restored, and the collection list then shows its rows.
    void restoreWindowRefusesBadFilesAndRestoresAGoodOne() {
        FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        MainWindowFixture fixture;
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        const QString good = backupWithACollectedQuestion(fixture);
        // This file sits in the backup-named folder, so it passes the name check and reaches the
        // check that the file is a bank.
        const QString notABank = fixture.folder.path() + kBackupNamePrefix + QStringLiteral("/notes.txt");
        QFile text(notABank);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("不是数据库\n").repeated(100));
        text.close();
        QTest::mouseClick(main.Img_MySC, Qt::LeftButton);
        QCOMPARE(main.LV->rowCount(), 0);
        // Back to the home page, whose pictures open the backup, restore and exam-date windows.
        QTest::mouseClick(main.Img_HomePage, Qt::LeftButton);

        FileDialogHooks::reset();
        // Queued answers: a file outside the backup folder, the text file, then the good backup.
        for (const QString& answer : {fixture.folder.path() + QStringLiteral("other.db3"), notABank, good})
            FileDialogHooks::setNextFileName(answer);
        QStringList edits;
        bool closedByItself = false;
        withModal<TFrm_data_huiF>(
            [&] { QTest::mouseClick(main.rzpnlHome_Right->Image12, Qt::LeftButton); },
            [&](TFrm_data_huiF& window) {
                QCOMPARE(window.size(), QSize(416, 179));
                QCOMPARE(window.windowTitle(), QStringLiteral("数据还原"));
                QCOMPARE(window.btnBrowse->geometry(), QRect(361, 9, 25, 25));
                QTest::mouseClick(window.btnBrowse, Qt::LeftButton); // not a backup's name
                edits << window.Edit1->text();
                // The rejected name left the edit empty, so "确定" only asks for a path.
                QTest::mouseClick(window.btnOk, Qt::LeftButton);
                QTest::mouseClick(window.btnBrowse, Qt::LeftButton); // not a bank
                edits << QDir::fromNativeSeparators(window.Edit1->text());
                QTest::mouseClick(window.btnOk, Qt::LeftButton);
                QVERIFY(waitForMessage(3));
                // After the refusal the window stays open with "确定" enabled, so another file can
                // still be chosen.
                QVERIFY(window.isVisible());
                QVERIFY(window.btnOk->isEnabled());
                QTest::mouseClick(window.btnBrowse, Qt::LeftButton);
                QTest::mouseClick(window.btnOk, Qt::LeftButton);
                QVERIFY(waitForMessage(4));
                closedByItself = QTest::qWaitFor([&] { return !window.isVisible(); }, 5000);
                if (!closedByItself)
                    window.reject();
            });
        const QStringList texts = MessageDialogHooks::recordedTexts();
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts[0], QStringLiteral("请恢复您备份的文件！"));
        QCOMPARE(texts[1], QStringLiteral("请选择恢复路径！"));
        QVERIFY2(texts[2].startsWith(QStringLiteral("无法恢复：")) &&
                     texts[2].contains(QStringLiteral("不是本程序的题库文件")),
                 qPrintable(texts[2]));
        QCOMPARE(texts[3], QStringLiteral("成功恢复数据！"));
        // The first browse left the edit empty; the second showed the text file's path.
        QCOMPARE(edits, (QStringList{QString(), notABank}));
        QVERIFY(closedByItself);
        // The restore replaced the bank with the backup byte for byte.
        QCOMPARE(readFile(fixture.folder.bankPath()), readFile(good));
        // The restored exam date is 15 days after the clock's day, so the countdown shows 14.
        QCOMPARE(main.lbl_showDate->text(), QStringLiteral("14"));

        QTest::mouseClick(main.Img_MySC, Qt::LeftButton);
        // The collection list now shows the backup's single collected question, under chapter 111.
        QCOMPARE(chapterRows(main.LV),
                 QStringList{QStringLiteral("第1章|药物剂型与药物制剂（最佳选择题）|1")});
    }
};

QTEST_MAIN(TestHomeServices)
#include "test_home_services.moc"
