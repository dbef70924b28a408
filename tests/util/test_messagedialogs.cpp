/*
 * Tests the message-box functions in two ways. MessageDialogHooks queues answers, records each
 * text and kind, and can force a failure or a record-only mode, all without showing a box. The
 * real TFrmMessageBox is driven by timed key presses and mouse clicks. init gives each test
 * function a fresh TempProgramFolder and clears the hooks. cleanup clears the hooks again before
 * removing the folder, so queued answers or record-only mode cannot leak from one test into the
 * next. whenBoxShown and perform work together to act on a modal box from inside its own event
 * loop, while the call that opened it is still blocked.
 */
#include "support/TestSupport.h"
#include "util/ErrorLog.h"
#include "util/LogFailureBox.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/TFrmMessageBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include <functional>

using namespace orlendo;
using namespace orlendo::test;

Q_DECLARE_METATYPE(orlendo::MessageKind)

namespace {

// Runs `act` on the box as soon as it is on screen. A box still open after
// five seconds is closed with 99, so a broken action fails the test instead of hanging it.
void whenBoxShown(std::function<void(TFrmMessageBox*)> act) {
    // The timer has no parent and lives on the heap because whenBoxShown returns before the box
    // exists. It polls every 5 ms until FrmMessageBox() gives a visible box, then deletes itself
    // with deleteLater.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        TFrmMessageBox* box = FrmMessageBox();
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // The guard turns null if the box is destroyed first. The qualified QDialog::done call
        // runs the base-class version, not any override in TFrmMessageBox.
        QPointer<TFrmMessageBox> guard(box);
        // The box is the context object, so Qt drops this single shot if the box is destroyed
        // before the five seconds pass.
        QTimer::singleShot(5000, box, [guard] {
            if (guard)
                guard->QDialog::done(99);
        });
        // The fallback is armed before act runs, so an action that never closes the box still ends
        // within five seconds.
        act(box);
    });
    poll->start();
}

void writePicture(const QString& file, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(file));
}

// Each value is one way a test ends a box: three keys and three picture clicks.
enum class Action { Enter, KeypadEnter, Escape, YesPicture, CancelPicture, ClosePicture };

// Keypad Enter is sent as Key_Enter with KeypadModifier, the way a real keypad key arrives, so the
// box must treat Key_Enter like Return. Picture clicks go straight to the box's imgYes, imgCancel
// and imgClose widgets.
void perform(TFrmMessageBox* box, Action action) {
    switch (action) {
    case Action::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Action::KeypadEnter:
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Action::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Action::YesPicture:
        QTest::mouseClick(box->imgYes, Qt::LeftButton);
        break;
    case Action::CancelPicture:
        QTest::mouseClick(box->imgCancel, Qt::LeftButton);
        break;
    case Action::ClosePicture:
        QTest::mouseClick(box->imgClose, Qt::LeftButton);
        break;
    }
}

} // namespace

// Registered so that Action can be a QTest data column in userEndsTheBox_data, since addColumn
// needs a metatype.
Q_DECLARE_METATYPE(Action)

class TestMessageDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void queuedAnswersAreReturnedAndTextsRecorded();
    void recordOnlyAnswersCautiously();
    void failureIsLoggedAndSwallowed_data();
    void failureIsLoggedAndSwallowed();
    void failedLogWriteReachesTheErrorBox();
    void plainBoxesAnswerInChinese_data();
    void plainBoxesAnswerInChinese();

    void piecesSitWhereTheyBelong_data();
    void piecesSitWhereTheyBelong();
    void longTextIsShownWhole();
    void userEndsTheBox_data();
    void userEndsTheBox();
    void dialogFunctionsShowTheRealBox();
    void pressedPictureShiftsOnePixel();
    void titleStripDragsTheBox();
    void fadesInAndOut();
    void missingPicturesLeaveItWorking();

private:
    // Held through unique_ptr so that init can create, and cleanup destroy, a fresh temporary
    // program folder around every test function.
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestMessageDialogs::init() {
    m_folder = std::make_unique<TempProgramFolder>();
    MessageDialogHooks::reset();
}

void TestMessageDialogs::cleanup() {
    MessageDialogHooks::reset();
    m_folder.reset();
}

// Queued answers are taken one per question, in order. ErrorBox and InfoDlg take none, so the
// second OKCancelDlg gets mrCancel and the last queued mrOk is never used.
void TestMessageDialogs::queuedAnswersAreReturnedAndTextsRecorded() {
    MessageDialogHooks::setNextAnswer(mrOk);
    MessageDialogHooks::setNextAnswer(mrCancel);
    MessageDialogHooks::setNextAnswer(mrOk);
    QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), mrOk);
    // A box without a choice records its text and leaves the answers to the questions.
    ErrorBox(QStringLiteral("磁盘已满"));
    QCOMPARE(OKCancelDlg(QStringLiteral("删除这条笔记？")), mrCancel);
    InfoDlg(QStringLiteral("首页不允许最大化！"));

    const QList<RecordedMessage> recorded = MessageDialogHooks::recorded();
    QCOMPARE(MessageDialogHooks::recordedTexts(),
             (QStringList{"确定退出系统？", "磁盘已满", "删除这条笔记？", "首页不允许最大化！"}));
    QCOMPARE(recorded.at(0).kind, MessageKind::OkCancel);
    QCOMPARE(recorded.at(1).kind, MessageKind::Error);
    QCOMPARE(recorded.at(3).kind, MessageKind::Info);
    // While the hooks handle the calls, no real box is ever created.
    QVERIFY(!FrmMessageBox()); // no box was created
}

// With record-only on and an empty queue, OKCancelDlg gives the cautious mrCancel. Once an answer
// is queued, it returns that answer instead. Every call is still recorded, with its kind and text,
// in call order.
void TestMessageDialogs::recordOnlyAnswersCautiously() {
    MessageDialogHooks::setRecordOnly(true);
    QCOMPARE(OKCancelDlg(QStringLiteral("a")), mrCancel);
    InfoDlg(QStringLiteral("b"));
    PlainMessageBox(QStringLiteral("c"));
    ErrorBox(QStringLiteral("d"));
    MessageDialogHooks::setNextAnswer(mrOk);
    QCOMPARE(OKCancelDlg(QStringLiteral("e")), mrOk);

    QList<MessageKind> kinds;
    for (const RecordedMessage& message : MessageDialogHooks::recorded())
        kinds << message.kind;
    QCOMPARE(kinds, (QList<MessageKind>{MessageKind::OkCancel, MessageKind::Info, MessageKind::Plain,
                                        MessageKind::Error, MessageKind::OkCancel}));
    QCOMPARE(MessageDialogHooks::recordedTexts(), (QStringList{"a", "b", "c", "d", "e"}));
}

// The question column picks OKCancelDlg or InfoDlg. The line column is the expected log entry
// after its timestamp: the failure text, the function's name and the exception type.
void TestMessageDialogs::failureIsLoggedAndSwallowed_data() {
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("line");
    QTest::newRow("InfoDlg")
        << false
        << QStringLiteral("  ---->  [资源不足] \"InfoDlg调用错误\" ----> 错误单元： [std::runtime_error]");
    QTest::newRow("OKCancelDlg")
        << true
        << QStringLiteral(
               "  ---->  [资源不足] \"OKCancelDlg调用错误\" ----> 错误单元： [std::runtime_error]");
}

void TestMessageDialogs::failureIsLoggedAndSwallowed() {
    QFETCH(bool, question);
    QFETCH(QString, line);
    // The pinned clock makes the log file name 2015-06-01Log.txt and the prefix "2015-06-01
    // 10:20:30  " predictable.
    FixedClock clock(QDateTime(QDate(2015, 6, 1), QTime(10, 20, 30)));
    MessageDialogHooks::setNextFailure(QStringLiteral("资源不足"));
    // Even with an answer queued, the failing box gives the cautious answer.
    MessageDialogHooks::setNextAnswer(mrOk);
    if (question)
        QCOMPARE(OKCancelDlg(QStringLiteral("确定？")), mrCancel);
    else
        InfoDlg(QStringLiteral("提示文字"));
    // The whole file is compared, so exactly one CRLF-ended line must have been written, and the
    // failure must not have escaped the call.
    QCOMPARE(QString::fromUtf8(readFile(m_folder->path() + "log/2015-06-01Log.txt")),
             QStringLiteral("2015-06-01 10:20:30  ") + line + QStringLiteral("\r\n"));
}

void TestMessageDialogs::failedLogWriteReachesTheErrorBox() {
    // A file where the log folder should be: no line can be written.
    QVERIFY(QDir(m_folder->path() + "log").removeRecursively());
    // An empty plain file named log stands in the folder's place, so ProcessLog cannot create its
    // log file.
    QFile blocker(m_folder->path() + "log");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Record-only makes the ErrorBox that reports the failed write get recorded instead of shown.
    MessageDialogHooks::setRecordOnly(true);
    reportLogFailuresInErrorBox();
    // ProcessLog returns false when its line cannot be written. Reporting is switched on only
    // around this one call.
    QVERIFY(!ProcessLog(QStringLiteral("Load Image\\Splash.png failed!")));
    stopReportingLogFailures();

    const QList<RecordedMessage> recorded = MessageDialogHooks::recorded();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().kind, MessageKind::Error);
    // The error text must name the log file with native separators. QVERIFY2 prints the text if it
    // does not.
    QVERIFY2(recorded.first().text.contains(QDir::toNativeSeparators(currentLogFile())),
             qPrintable(recorded.first().text));
}

void TestMessageDialogs::plainBoxesAnswerInChinese_data() {
    QTest::addColumn<bool>("error");
    QTest::newRow("plain box") << false;
    QTest::newRow("error box") << true;
}

// These two functions show a standard QMessageBox rather than TFrmMessageBox. Because the call
// blocks until the box closes, a 10 ms timer finds the active modal widget, collects its button
// texts and accepts it. The only button expected is 确定.
void TestMessageDialogs::plainBoxesAnswerInChinese() {
    QFETCH(bool, error);
    QStringList buttons;
    // A stack timer is enough here because the call below runs its modal loop inside this
    // function, and the timer fires during that loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->accept();
    });
    poll.start(10);
    error ? ErrorBox(QStringLiteral("磁盘已满")) : PlainMessageBox(QStringLiteral("无收藏！"));
    QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
}

void TestMessageDialogs::piecesSitWhereTheyBelong_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPoint>("yes");
    QTest::addColumn<bool>("cancelShown");
    // For information the OK picture sits alone at x 330. For a question it moves left to x 200,
    // and Cancel takes x 330.
    QTest::newRow("information") << int(TFrmMessageBox::M_INFO) << QStringLiteral("提示") << QPoint(330, 233)
                                 << false;
    QTest::newRow("question") << int(TFrmMessageBox::M_OKCANCEL) << QStringLiteral("确认") << QPoint(200, 233)
                              << true;
}

void TestMessageDialogs::piecesSitWhereTheyBelong() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QPoint, yes);
    QFETCH(bool, cancelShown);

    TFrmMessageBox box(TFrmMessageBox::Kind(kind), QStringLiteral("文字"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.size(), QSize(477, 276));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The box is centred on the primary screen with integer halves. On a 1920 x 1080 screen it
    // lands at ((1920 - 477) / 2, (1080 - 276) / 2) = (721, 402).
    QCOMPARE(box.pos(), QPoint((screen.width() - 477) / 2, (screen.height() - 276) / 2));
    QCOMPARE(box.lblCaption->text(), title);
    QCOMPARE(box.lblCaption->pos(), QPoint(45, 4));
    QVERIFY(box.lblCaption->font().bold());
    QCOMPARE(box.imgTitleIcon->geometry(), QRect(6, 0, 33, 33));
    QCOMPARE(box.imgClose->geometry(), QRect(449, 0, 27, 22));
    QCOMPARE(box.imgIcon->geometry(), QRect(8, 88, 64, 64));
    // The text fills x 79 to 471 and y 33 to 224, which leaves room above the buttons at y 233.
    QCOMPARE(box.lblText->geometry(), QRect(79, 33, 392, 191));
    QCOMPARE(box.lblText->text(), QStringLiteral("文字"));
    QCOMPARE(box.lblText->font().pixelSize(), 19);

    QCOMPARE(box.imgYes->geometry(), QRect(yes, QSize(120, 35)));
    QVERIFY(box.imgYes->isVisible());
    // imgNo is hidden for both kinds, so no kind shown here offers a No answer.
    QVERIFY(!box.imgNo->isVisible());
    QCOMPARE(box.imgCancel->isVisible(), cancelShown);
    if (cancelShown)
        QCOMPARE(box.imgCancel->geometry(), QRect(330, 233, 120, 35));
    for (QWidget* button : {static_cast<QWidget*>(box.imgYes), static_cast<QWidget*>(box.imgCancel),
                            static_cast<QWidget*>(box.imgClose)})
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
}

// Texts longer than the body (the exam notes, a refused file with its path) make the body
// taller instead of being cut off; the buttons stay under the text.
void TestMessageDialogs::longTextIsShownWhole() {
    // Nine long numbered lines plus a path ending in 60 x's are more than the default body can
    // hold.
    QStringList lines;
    for (int i = 1; i <= 9; ++i)
        lines << QStringLiteral("%1. 考试时间150分钟，时间到系统自动交卷，请按部分顺序作答。").arg(i);
    lines << QStringLiteral("/home/candidate/备份/") + QString(60, QLatin1Char('x'));
    TFrmMessageBox box(TFrmMessageBox::M_OKCANCEL, lines.join(QLatin1Char('\n')));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QVERIFY(box.bodyHeight() > TFrmMessageBox::BodyHeight);
    QVERIFY(box.lblText->textHeight() <= box.lblText->height());
    QCOMPARE(box.height(),
             TFrmMessageBox::TitleHeight + box.bodyHeight() + TFrmMessageBox::ButtonStripHeight);
    QCOMPARE(box.width(), 477);
    // Both button pictures move down by exactly the body's growth. If the body grows by 100
    // pixels, they move from BtnTop to BtnTop + 100.
    const int grow = box.bodyHeight() - TFrmMessageBox::BodyHeight;
    QCOMPARE(box.imgYes->y(), TFrmMessageBox::BtnTop + grow);
    QCOMPARE(box.imgCancel->y(), TFrmMessageBox::BtnTop + grow);
    QVERIFY(box.imgYes->geometry().top() >= box.lblText->geometry().bottom());
    // However tall the box grows, its bottom must stay on the primary screen.
    QVERIFY(box.geometry().bottom() <= QGuiApplication::primaryScreen()->geometry().bottom());
}

// Escape and the close picture are tried only on the question, where they give mrCancel.
// Information rows end through Enter, keypad Enter or the OK picture, and all give mrOk.
void TestMessageDialogs::userEndsTheBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");
    const int info = TFrmMessageBox::M_INFO;
    const int question = TFrmMessageBox::M_OKCANCEL;
    QTest::newRow("information, Enter") << info << Action::Enter << mrOk;
    QTest::newRow("information, keypad Enter") << info << Action::KeypadEnter << mrOk;
    QTest::newRow("information, OK picture") << info << Action::YesPicture << mrOk;
    QTest::newRow("question, Enter") << question << Action::Enter << mrOk;
    QTest::newRow("question, OK picture") << question << Action::YesPicture << mrOk;
    QTest::newRow("question, Cancel picture") << question << Action::CancelPicture << mrCancel;
    QTest::newRow("question, close picture") << question << Action::ClosePicture << mrCancel;
    QTest::newRow("question, Escape") << question << Action::Escape << mrCancel;
}

void TestMessageDialogs::userEndsTheBox() {
    QFETCH(int, kind);
    QFETCH(Action, action);
    QFETCH(int, result);
    // The poller must be armed before showModal blocks. The action then runs from the timer inside
    // the modal loop, and showModal returns its result.
    whenBoxShown([action](TFrmMessageBox* box) { perform(box, action); });
    TFrmMessageBox box(TFrmMessageBox::Kind(kind), QStringLiteral("继续？"));
    QCOMPARE(box.showModal(), result);
    QVERIFY(!box.isVisible());
}

void TestMessageDialogs::dialogFunctionsShowTheRealBox() {
    QString shownText;
    whenBoxShown([&shownText](TFrmMessageBox* box) {
        shownText = box->lblText->text();
        perform(box, Action::Enter);
    });
    InfoDlg(QStringLiteral("备份成功！"));
    QCOMPARE(shownText, QStringLiteral("备份成功！"));
    // FrmMessageBox() is null after closing, so the function destroys its box once the answer is
    // taken.
    QVERIFY(!FrmMessageBox()); // the box is gone once closed

    whenBoxShown([](TFrmMessageBox* box) { perform(box, Action::ClosePicture); });
    QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), mrCancel);
    // With nothing queued and record-only off, the real box answers and nothing is recorded.
    QVERIFY(MessageDialogHooks::recorded().isEmpty());
}

void TestMessageDialogs::pressedPictureShiftsOnePixel() {
    TFrmMessageBox box(TFrmMessageBox::M_OKCANCEL, QStringLiteral("x"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy clicks(box.imgCancel, &PictureButton::clicked);
    // Pressing shifts imgCancel from (330, 233) to (331, 234).
    QTest::mousePress(box.imgCancel, Qt::LeftButton);
    QCOMPARE(box.imgCancel->pos(), QPoint(331, 234));
    // Released outside the picture: back in place, and no click.
    QTest::mouseRelease(box.imgCancel, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(box.imgCancel->pos(), QPoint(330, 233));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(box.isVisible());
}

void TestMessageDialogs::titleStripDragsTheBox() {
    TFrmMessageBox box(TFrmMessageBox::M_INFO, QStringLiteral("x"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    // Row 10 lies in the title strip. The press followed by a move of (50, 30) must move the box
    // by the same offset. QTRY waits for the window system to apply the move.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(200, 10));
    QTest::mouseMove(&box, QPoint(250, 40));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(250, 40));
    QTRY_COMPARE(box.pos(), start + QPoint(50, 30));

    // The body does not drag.
    const QPoint after = box.pos();
    // Row 100 is in the body, where press, move and release leave the position unchanged.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseMove(&box, QPoint(260, 160));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(260, 160));
    QCOMPARE(box.pos(), after);
}

void TestMessageDialogs::fadesInAndOut() {
    TFrmMessageBox box(TFrmMessageBox::M_INFO, QStringLiteral("x"));
    box.show();
    // The box starts below full opacity right after show and rises to 1.0.
    QVERIFY(box.windowOpacity() < 1.0);
    QTRY_COMPARE(box.windowOpacity(), 1.0);
    // done(mrOk) starts the fade-out, and the box stays visible until the fade ends. The result is
    // read only after the box is hidden.
    box.done(mrOk);
    QVERIFY(box.isVisible()); // still fading out
    QTRY_VERIFY(!box.isVisible());
    QCOMPARE(box.result(), mrOk);
}

void TestMessageDialogs::missingPicturesLeaveItWorking() {
    // Every picture of the box but the large information icon.
    QDir().mkpath(m_folder->path() + "Images");
    writePicture(m_folder->path() + "Images/MInfo.ico", 32);
    for (const char* name : {"MsgYes.png", "MsgTitle.png", "imgClose_1.png"})
        writePicture(m_folder->path() + "Images/" + name, 40);

    TFrmMessageBox* shown = nullptr;
    // largeIcon starts true and the other flags false, so only what the box actually shows can
    // make the checks pass.
    bool titleIcon = false, largeIcon = true, yesPicture = false;
    whenBoxShown([&](TFrmMessageBox* box) {
        shown = box;
        titleIcon = !box->imgTitleIcon->pixmap().isNull();
        largeIcon = !box->imgIcon->pixmap().isNull();
        yesPicture = box->imgYes->hasPicture();
        perform(box, Action::Enter);
    });
    InfoDlg(QStringLiteral("没有大图标"));
    QVERIFY(shown);
    QVERIFY(titleIcon);
    QVERIFY(!largeIcon);
    QVERIFY(yesPicture);

    // No pictures at all: the buttons draw their words and still answer.
    QVERIFY(QDir(m_folder->path() + "Images").removeRecursively());
    QString caption;
    whenBoxShown([&caption](TFrmMessageBox* box) {
        caption = box->imgCancel->hasPicture() ? QString() : box->imgCancel->caption();
        perform(box, Action::CancelPicture);
    });
    QCOMPARE(OKCancelDlg(QStringLiteral("没有图片")), mrCancel);
    QCOMPARE(caption, QStringLiteral("取消"));
}

QTEST_MAIN(TestMessageDialogs)
#include "test_messagedialogs.moc"
