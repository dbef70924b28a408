/*
 * Drives Startup through its stages against a temporary program folder: options read from the
 * environment, font substitution, splash placement, refusal of unusable banks, read-only banks,
 * oversized configuration counts, the splash picture, the hand-over from splash to main window,
 * and the close question. Each test gets a fresh TempProgramFolder in init and runs with message
 * dialogs recorded, so assertions on messages read MessageDialogHooks::recorded(). Most tests
 * first call writeQuietProgramFolder so that startup raises no message unless the case provokes
 * one. They then build a Startup from splashFor and call createWindows, and call showSplash only
 * where the hand-over is tested.
 */
#include "app/AppFonts.h"
#include "app/Startup.h"
#include "app/StartupOptions.h"
#include "app/TFrm_Main.h"
#include "app/TfrmSplash.h"
#include "practice/Collection.h"
#include "storage/DataModule.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/TestSupport.h"
#include "test_startup_fixture.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QFontDatabase>
#include <QLabel>
#include <QtTest>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Options left at their defaults except the splash time; tests pass 0 so the main window follows
// at once, or 300 so the splash can be seen before the hand-over.
StartupOptions splashFor(int ms) {
    StartupOptions options;
    options.splashMs = ms;
    return options;
}

// Concatenates every file in the folder's log directory in the order QDir lists them;
// programFolder must end with a separator because "log" is appended directly.
QString fullLogText(const QString& programFolder) {
    QString text;
    const QDir log(programFolder + "log");
    for (const QString& file : log.entryList(QDir::Files))
        text += QString::fromUtf8(readFile(log.filePath(file)));
    return text;
}

// How closingTheMainWindowEndsTheLoop closes the main window: a click on its close picture, or a
// direct close() as the window system would request.
enum class CloseBy { PictureAndOk, WindowSystem };

// The questions asked; the main window may also report pictures missing from the test's program folder.
QStringList questionsAsked() {
    QStringList texts;
    for (const RecordedMessage& message : MessageDialogHooks::recorded()) {
        if (message.kind == MessageKind::OkCancel)
            texts << message.text;
    }
    return texts;
}

} // namespace

// Registers CloseBy with the meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(CloseBy)

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void optionsFromEnvironment_data();
    void optionsFromEnvironment();
    void windowsFontsResolveToChineseFaces_data();
    void windowsFontsResolveToChineseFaces();
    void splashPlacement_data();
    void splashPlacement();

    void bankThatCannotBeOpenedGivesOneMessage_data();
    void bankThatCannotBeOpenedGivesOneMessage();
    void readOnlyBankStartsWithOneNotice_data();
    void readOnlyBankStartsWithOneNotice();
    void hugeCountInTheConfigurationIsCut();
    void baseDataComplaintsUseThePlainBox();
    void splashPictureOrLogLine_data();
    void splashPictureOrLogLine();
    void mainWindowFollowsTheSplash();
    void tickBeforeTheLoopWaitsForTheSplash();
    void closingTheMainWindowEndsTheLoop_data();
    void closingTheMainWindowEndsTheLoop();
    void cancelledCloseQuestionKeepsTheWindow();

private:
    // Replaced in every init and released in cleanup, so each test function and each data row
    // starts from a new folder.
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestStartup::init() {
    m_folder = std::make_unique<TempProgramFolder>();
    MessageDialogHooks::reset();
    // Dialogs are only recorded, so tests read what was asked and supply answers through
    // setNextAnswer instead of waiting for input.
    MessageDialogHooks::setRecordOnly(true);
}

void TestStartup::cleanup() {
    // Hooks are reset before the folder goes, so no recorded message or pending answer carries
    // into the next test.
    MessageDialogHooks::reset();
    m_folder.reset();
}

void TestStartup::optionsFromEnvironment_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<int>("splashMs");
    QTest::addColumn<bool>("reportReady");
    // An empty environment gives the shipped values: a 5000 ms splash and no ready report.
    QTest::newRow("as shipped") << QStringList() << 5000 << false;
    QTest::newRow("splash skipped, ready reported")
        << QStringList{"ORLENDO_SPLASH_MS=0", "ORLENDO_REPORT_READY=1"} << 0 << true;
    // Spaces around the number are accepted: " 250 " is read as 250.
    QTest::newRow("shorter splash") << QStringList{"ORLENDO_SPLASH_MS= 250 "} << 250 << false;
    // An unparsable or negative splash time falls back to 5000, and a report value of 0 leaves
    // reporting off.
    QTest::newRow("nonsense keeps the default")
        << QStringList{"ORLENDO_SPLASH_MS=soon", "ORLENDO_REPORT_READY=0"} << 5000 << false;
    QTest::newRow("negative keeps the default") << QStringList{"ORLENDO_SPLASH_MS=-5"} << 5000 << false;
}

void TestStartup::optionsFromEnvironment() {
    QFETCH(QStringList, variables);
    QFETCH(int, splashMs);
    QFETCH(bool, reportReady);
    QProcessEnvironment env;
    for (const QString& variable : variables)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    const StartupOptions options = StartupOptions::fromEnvironment(env);
    QCOMPARE(options.splashMs, splashMs);
    QCOMPARE(options.reportReady, reportReady);
}

void TestStartup::windowsFontsResolveToChineseFaces_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // Each Windows family, by its Chinese or English name, must resolve to the Noto CJK face of
    // the same style: sans for the YaHei names, serif for the SimSun names.
    QTest::newRow("微软雅黑") << QStringLiteral("微软雅黑") << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("Microsoft YaHei") << QStringLiteral("Microsoft YaHei")
                                     << QStringLiteral("Noto Sans CJK SC");
    QTest::newRow("宋体") << QStringLiteral("宋体") << QStringLiteral("Noto Serif CJK SC");
    QTest::newRow("SimSun") << QStringLiteral("SimSun") << QStringLiteral("Noto Serif CJK SC");
}

void TestStartup::windowsFontsResolveToChineseFaces() {
    QFETCH(QString, family);
    QFETCH(QString, face);
    // Skipped when the Windows font itself exists, since no substitution takes place, and when the
    // Noto face is absent, since there is nothing to resolve to.
    if (QFontDatabase::families().contains(family))
        QSKIP("the Windows font itself is installed");
    if (!QFontDatabase::families().contains(face))
        QSKIP("Noto CJK is not installed");
    // The check goes through QFontInfo, so it tests the family actually resolved after
    // installChineseFonts, not the one requested.
    installChineseFonts();
    QCOMPARE(QFontInfo(QFont(family)).family(), face);
    // Text in the application font: Chinese characters come from a face that has them.
    QVERIFY(QFontMetrics(QApplication::font()).inFontUcs4(U'药'));
}

void TestStartup::splashPlacement_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("topLeft");
    // For 1366 x 768 and a 523 x 285 splash: x = (1366 - 523) / 2 = 421, y = (768 - 285) / 2 - 60
    // = 241 - 60 = 181.
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QPoint(421, 181);
    // For 800 x 600: (800 - 523) / 2 = 138.5 truncates to 138, and (600 - 285) / 2 = 157.5
    // truncates to 157, minus 60 gives 97.
    QTest::newRow("odd differences truncate") << QSize(800, 600) << QPoint(138, 97);
    // Truncation toward zero, not floor: (400 - 523) / 2 = -61, (200 - 285) / 2 - 60 = -102.
    QTest::newRow("screen smaller than the splash") << QSize(400, 200) << QPoint(-61, -102);
}

void TestStartup::splashPlacement() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, topLeft);
    // placement is called with the screen size and the splash's fixed size, so no window or real
    // screen is needed.
    QCOMPARE(TfrmSplash::placement(screen, QSize(523, 285)), topLeft);
}

void TestStartup::bankThatCannotBeOpenedGivesOneMessage_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all; see below for the named cases
    QTest::addColumn<QString>("cause");
    // A row's content is either literal file bytes or one of the marker texts the test function
    // turns into a particular bank; empty means no file.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("文件不存在");
    // 4096 bytes of 'x', written to the bank path exactly as they are.
    QTest::newRow("not a bank") << QByteArray(4096, 'x') << QStringLiteral("不是本程序的题库文件");
    // The marker is passed to Database::create as its second argument and the full schema is
    // created, so only what the engine accepts differs from a normal bank.
    QTest::newRow("other pass phrase") << QByteArray("other key") << QStringLiteral("不是本程序的题库文件");
    // The file is created and left with no bytes.
    QTest::newRow("zero bytes") << QByteArray("zero bytes") << QStringLiteral("不是题库文件");
    // Only the user tables are created, so the question tree table the check names is absent.
    QTest::newRow("no question tables")
        << QByteArray("user tables only")
        << QStringLiteral("不是题库文件（没有题目表 ICOM_QUESTION_TREE_TABLE）");
    // The quiet bank is kept and one base-data table is dropped from it.
    QTest::newRow("base data table missing")
        << QByteArray("no child subjects")
        << QStringLiteral("基础数据读取失败：no such table: QBEX_CHILD_SUBJECT");
}

void TestStartup::bankThatCannotBeOpenedGivesOneMessage() {
    QFETCH(QByteArray, content);
    QFETCH(QString, cause);
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    // Only this case alters the quiet bank in place; every other case deletes it first and then
    // writes a replacement unless content is empty.
    if (content == "no child subjects") {
        Database::open(m_folder->bankPath())->exec(QStringLiteral("drop table QBEX_CHILD_SUBJECT"));
    } else {
        QFile::remove(m_folder->bankPath());
        if (content == "other key") {
            auto db = Database::create(m_folder->bankPath(), content);
            createSchema(*db);
        } else if (content == "user tables only") {
            auto db = Database::create(m_folder->bankPath());
            ensureUserTables(*db);
        } else if (!content.isEmpty()) {
            QFile file(m_folder->bankPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Opening with WriteOnly already creates the file, so the zero-bytes case needs no
            // write.
            if (content != "zero bytes")
                file.write(content);
        }
    }
    // Bytes before startup, compared at the end to show that startup left the file unchanged.
    const QByteArray before = readFile(m_folder->bankPath());

    Startup startup(splashFor(0));
    // createWindows returns false when the bank cannot be used, and no main window is made.
    QVERIFY(!startup.createWindows());
    const QList<RecordedMessage> messages = MessageDialogHooks::recorded();
    // Exactly one message, of kind Info, that names both the bank path and the row's cause.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().kind, MessageKind::Info);
    QVERIFY2(messages.first().text.contains(m_folder->bankPath()), qPrintable(messages.first().text));
    QVERIFY2(messages.first().text.contains(cause), qPrintable(messages.first().text));
    // Chinese only, apart from the file's own name; the log keeps the engine's words and the file.
    const QString withoutFile = QString(messages.first().text).remove(m_folder->bankPath());
    // (The cases the engine itself refuses; the checks of the bank's tables name the table.)
    if (cause == QStringLiteral("文件不存在") || cause == QStringLiteral("不是本程序的题库文件"))
        QVERIFY2(!withoutFile.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(withoutFile));
    // The word for pass phrase must not appear anywhere in the message outside the file name.
    QVERIFY(!withoutFile.contains(QStringLiteral("口令")));
    const QString log = QString::fromUtf8(readFile(currentLogFile()));
    // The log line carries the fixed prefix followed by the bank path.
    QVERIFY2(log.contains(QStringLiteral("题库无法打开：") + m_folder->bankPath()), qPrintable(log));
    QVERIFY(!startup.mainWindow());
    // A file the program could not use is left exactly as it was.
    QCOMPARE(readFile(m_folder->bankPath()), before);
    // A file exists afterwards only in rows that wrote one, so startup did not create a bank where
    // none was.
    QCOMPARE(QFileInfo::exists(m_folder->bankPath()), !content.isEmpty());
}

void TestStartup::readOnlyBankStartsWithOneNotice_data() {
    QTest::addColumn<ReadOnlyBy>("by");
    QTest::newRow("bank file write-protected") << ReadOnlyBy::File;
    QTest::newRow("data folder write-protected") << ReadOnlyBy::Folder;
}

void TestStartup::readOnlyBankStartsWithOneNotice() {
    QFETCH(ReadOnlyBy, by);
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    const QByteArray before = readFile(m_folder->bankPath());
    {
        // ReadOnlyBank lives only in this block, so it and Startup are destroyed before the bytes
        // are compared after the block.
        ReadOnlyBank readOnly(m_folder->bankPath(), by);
        Startup startup(splashFor(0));
        QVERIFY(startup.createWindows());
        QVERIFY(startup.mainWindow());
        // A read-only bank still starts: exactly one message, the readOnlyBankNotice text for this
        // path, of kind Info.
        QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{readOnlyBankNotice(m_folder->bankPath())});
        QCOMPARE(MessageDialogHooks::recorded().first().kind, MessageKind::Info);
        // Collecting says why it cannot be saved, in plain words.
        try {
            // Saving a collected question must throw DatabaseError with the plain read-only
            // message; returning normally fails the test.
            toggleCollect(startup.dataModule()->db(), kCollectCaption, {1, kind::Single, 101});
            QFAIL("a read-only bank took a collected question");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.message(), QStringLiteral("题库文件为只读，无法保存。"));
        }
    }
    // Neither startup nor the refused save changed the bank's bytes.
    QCOMPARE(readFile(m_folder->bankPath()), before);
}

void TestStartup::hugeCountInTheConfigurationIsCut() {
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    // Both counts are far above kMaxConfigLines, and 2147483647 is the largest int, so each
    // section must be cut to that many lines rather than read to its count.
    m_folder->writeConfig(QStringLiteral("[ProblemTypeInfo]\r\nCount=2147483647\r\n1=单选\r\n"
                                         "[PeopleMacProblemTypeInfo]\r\nCount=2000000000\r\n"));
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    const BaseData& base = startup.dataModule()->baseData();
    // The problem-type text then holds kMaxConfigLines CRLF-ended lines, beginning with the one
    // real entry; the second section yields that many '|' separators.
    QCOMPARE(base.sProblemTypeInfo.count(QStringLiteral("\r\n")), kMaxConfigLines);
    QVERIFY(base.sProblemTypeInfo.startsWith(QStringLiteral("单选\r\n")));
    QCOMPARE(base.sPeopleMacProblemTypeInfo.count(QLatin1Char('|')), kMaxConfigLines);
    const QString log = fullLogText(m_folder->path());
    // Each cut is logged with its section and its original count.
    QVERIFY2(log.contains(QStringLiteral("config.ini: [ProblemTypeInfo] Count=2147483647 is above 1000")),
             qPrintable(log));
    QVERIFY(log.contains(
        QStringLiteral("config.ini: [PeopleMacProblemTypeInfo] Count=2000000000 is above 1000")));
}

void TestStartup::baseDataComplaintsUseThePlainBox() {
    // false leaves the exam configuration out, so reading the base data complains.
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"), false);
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    // The complaint is the only message, it uses the Plain kind, and startup still produces a main
    // window.
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{"错误信息：考试类型配置表中没有数据"});
    QCOMPARE(MessageDialogHooks::recorded().first().kind, MessageKind::Plain);
    QVERIFY(startup.mainWindow());
}

void TestStartup::splashPictureOrLogLine_data() {
    QTest::addColumn<bool>("pictureThere");
    QTest::newRow("picture missing") << false;
    QTest::newRow("picture there") << true;
}

void TestStartup::splashPictureOrLogLine() {
    QFETCH(bool, pictureThere);
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    if (pictureThere) {
        QDir().mkpath(m_folder->path() + "Images");
        // The picture is made at the splash's own size, 523 x 285.
        QImage picture(523, 285, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_folder->path() + "Images/Splash.jpg"));
    }
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    // Image1 holds a pixmap exactly when the picture was provided.
    QCOMPARE(startup.splash()->Image1->pixmap().isNull(), !pictureThere);
    // A missing picture writes exactly one log line and no message; a present one writes none.
    QCOMPARE(fullLogText(m_folder->path()).count(QStringLiteral("  Load Image\\Splash.png failed!\r\n")),
             pictureThere ? 0 : 1);
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestStartup::mainWindowFollowsTheSplash() {
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师（中药学）"));
    // A 300 ms splash, so the test can see the splash shown while the main window is still hidden.
    Startup startup(splashFor(300));
    QSignalSpy ready(&startup, &Startup::mainWindowReady);
    QVERIFY(startup.createWindows());
    TfrmSplash* splash = startup.splash();
    TFrm_Main* main = startup.mainWindow();
    // createWindows builds both windows but shows neither.
    QVERIFY(!main->isVisible());

    startup.showSplash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(splash->size(), QSize(523, 285));
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!main->isVisible());

    // Within 5 s the main window appears, the splash is hidden, and mainWindowReady has fired
    // exactly once.
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible(), 5000);
    QVERIFY(!splash->isVisible());
    QTRY_COMPARE(ready.count(), 1);
    // The main window comes up at its fixed size, with the subject title from the bank in Label1.
    QCOMPARE(main->size(), QSize(1127, 706));
    QCOMPARE(main->Label1->text(), QStringLiteral("执业药师（中药学）"));
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestStartup::tickBeforeTheLoopWaitsForTheSplash() {
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    // Events run before the splash is shown, as in the loop of a message box during start-up.
    QTest::qWait(50);
    // Even though events have run, the main window stays hidden until showSplash is called.
    QVERIFY(!startup.mainWindow()->isVisible());
    startup.showSplash();
    QTRY_VERIFY(startup.mainWindow()->isVisible());
    QVERIFY(!startup.splash()->isVisible());
}

void TestStartup::closingTheMainWindowEndsTheLoop_data() {
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("close picture, confirmed") << CloseBy::PictureAndOk;
    QTest::newRow("closed by the window system (Alt+F4), confirmed") << CloseBy::WindowSystem;
}

void TestStartup::closingTheMainWindowEndsTheLoop() {
    QFETCH(CloseBy, closeBy);
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    TFrm_Main* main = startup.mainWindow();
    // The close starts from mainWindowReady, inside the running loop, with the coming question
    // answered OK.
    connect(&startup, &Startup::mainWindowReady, this, [main, closeBy] {
        MessageDialogHooks::setNextAnswer(mrOk);
        if (closeBy == CloseBy::PictureAndOk)
            QTest::mouseClick(main->imgClose, Qt::LeftButton);
        else
            main->close();
    });
    // If the window never closes, exec returns 99 after 10 s and the comparison with 0 fails
    // instead of the test hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    startup.showSplash();
    // Exit code 0 shows that confirming the close ended the event loop.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!main->isVisible());
    QCOMPARE(questionsAsked(), QStringList{"确定退出系统？"});
}

void TestStartup::cancelledCloseQuestionKeepsTheWindow() {
    writeQuietProgramFolder(m_folder->path(), QStringLiteral("执业药师"));
    Startup startup(splashFor(0));
    QVERIFY(startup.createWindows());
    startup.showSplash();
    TFrm_Main* main = startup.mainWindow();
    QTRY_VERIFY(main->isVisible());
    // Cancel on the close question keeps the window shown; the question is still asked exactly
    // once.
    MessageDialogHooks::setNextAnswer(mrCancel);
    QTest::mouseClick(main->imgClose, Qt::LeftButton);
    QCOMPARE(questionsAsked(), QStringList{"确定退出系统？"});
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
