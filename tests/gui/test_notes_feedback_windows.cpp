// The notes and feedback windows as the practice window opens them: through the buttons under a
// question of a real page.

#include "practice/RemoteFeedback.h"
#include "practice/TFrm_Feedback.h"
#include "practice/TFrm_Notes.h"
#include "practice/TFrm_Problem.h"
#include "render/HtmlView.h"
#include "storage/Schema.h"
#include "support/ThrowawayPostgres.h"
#include "test_practice_fixture.h"
#include "util/MessageDialogs.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>

using namespace orlendo;

namespace {

// Runs `action` on the window of type W once it is shown and ready: the windows are modal, so the
// test acts on them from the event loop they run.
template <typename W> void whenOpen(std::function<void(W*)> action) {
    // The timer has no parent, so it outlives this call and keeps checking every 20 ms until a
    // matching window appears.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // The timer is the context object, so the slot cannot run after the timer is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(widget);
            if (window && window->isVisible() && window->isReady()) {
                // The timer is stopped before `action` runs, because the action clicks buttons
                // that can spin event loops, and the timer would otherwise fire again on the same
                // window.
                poll->stop();
                poll->deleteLater();
                action(window);
                return;
            }
        }
    });
    poll->start();
}

// Chinese arrives as an input method's commit, as it does from a real input method; the rest as keys.
void typeText(QWidget* widget, const QString& chinese, const QString& keys) {
    // The commit string is inserted without any key events.
    QInputMethodEvent commit;
    commit.setCommitString(chinese);
    QApplication::sendEvent(widget, &commit);
    QTest::keyClicks(widget, keys);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

// Each test gets a fresh practice fixture and an open practice window from init(), and message
// boxes are only recorded, so no dialog blocks the run.
class TestNotesFeedbackWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void aNoteIsWrittenAndShownAgain();
    void aReportNeedsAnExplanationAndIsStoredLocally();
    void aReportReachesTheServerOrFailsHonestly();
    void escapeClosesWhileThePreviewHasTheKeyboard();
    void aSilentServerFailsWithinTheTimeOutWhileTheWindowRepaints();

private:
    void openPracticeWindow();
    void clickInPage(const QString& elementId);
    QString firstQuestionId();
    qint64 count(const QString& sql) { return m_fixture->count(sql); }
    void configureServer(const QString& connectionString);
    // Opens the feedback window on the first question, ticks `flags`, types `text` and confirms.
    void report(const QList<int>& flags, const QString& text);

    std::unique_ptr<test::PracticeFixture> m_fixture;
    QPointer<TFrm_Problem> m_window;
};

void TestNotesFeedbackWindows::init() {
    // Message hooks and window openers are set before the fixture and window are built, so the
    // practice window uses the real notes and feedback windows from its first click.
    MessageDialogHooks::reset();
    MessageDialogHooks::setRecordOnly(true);
    TFrm_Problem::setNotesWindowOpener(&TFrm_Notes::open);
    TFrm_Problem::setFeedbackWindowOpener(&TFrm_Feedback::open);
    m_fixture = std::make_unique<test::PracticeFixture>();
    openPracticeWindow();
}

void TestNotesFeedbackWindows::cleanup() {
    // The fixture goes first and the hooks are reset after it, so anything it shows while closing
    // is still recorded, not shown.
    m_fixture.reset();
    MessageDialogHooks::reset();
}

void TestNotesFeedbackWindows::openPracticeWindow() {
    const qint64 chapter = m_fixture->firstChapterOfKind(kind::Single);
    QVERIFY(chapter > 0);
    m_fixture->chooseChapter(chapter);
    // This subject name later appears as the xueke column of a report sent to the server.
    m_fixture->state.keMuName = QStringLiteral("执业药师考试（药学）");
    m_window = m_fixture->openWindow();
    QVERIFY(m_window && m_window->isReady());
}

void TestNotesFeedbackWindows::clickInPage(const QString& elementId) {
    // The click runs in the page's script, and its handler opens a modal window, so a whenOpen
    // must be set up before this call.
    m_window->wb1->runPageScript(QStringLiteral("document.getElementById('%1').click();").arg(elementId));
}

QString TestNotesFeedbackWindows::firstQuestionId() {
    // This is the question with LEVEL_CODE 1 in the chosen chapter's tree; it returns an empty
    // string when there is none.
    return m_fixture->db()
        .scalarText(
            QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=? and LEVEL_CODE=1"),
            {m_fixture->state.LVData.FTreeID})
        .value_or(QString());
}

void TestNotesFeedbackWindows::configureServer(const QString& connectionString) {
    // The connection string is written before the feedback window is opened, so that window sends
    // to this server.
    m_fixture->folder.writeConfig(QStringLiteral("[Feedback]\nConnectionString=%1\n").arg(connectionString));
}

void TestNotesFeedbackWindows::aNoteIsWrittenAndShownAgain() {
    const QString id = firstQuestionId();
    const QString button = QStringLiteral("notes_") + id;
    QCOMPARE(m_window->wb1->elementValue(button), QStringLiteral("添加笔记"));

    bool previewed = false;
    // The window is modal, so these checks run inside its own event loop, while clickInPage below
    // waits for the button label to change.
    whenOpen<TFrm_Notes>([&](TFrm_Notes* notes) {
        QCOMPARE(notes->Lbl_Title->text(), QStringLiteral("笔记"));
        previewed = notes->previewView
                        ->runScript(QStringLiteral("document.getElementById('problem_%1') !== null").arg(id))
                        .toBool();
        QCOMPARE(notes->Memo1->toPlainText(), QString());
        notes->Memo1->setFocus();
        // The commit adds the Chinese prefix and the keys add the rest, which gives the stored
        // note checked below.
        typeText(notes->Memo1, QStringLiteral("记住："), QStringLiteral("it's 'B'"));
        click(notes->btnOk);
    });
    clickInPage(button);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->wb1->elementValue(button), QStringLiteral("查看笔记"), 20000);
    QVERIFY(previewed);
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{QStringLiteral("笔记保存成功！")});
    QCOMPARE(
        m_fixture->db().scalarText(QStringLiteral("select NOTES from tbl_collect where FUNCTION_TYPE=2 and "
                                                  "LEVEL_ID=?"),
                                   {id}),
        std::optional<QString>(QStringLiteral("记住：it's 'B'")));
    // The chapter, its section and its root join the notes list.
    QCOMPARE(count(QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=2")), 3);
    // Exactly one of the three COLLECT_TREE rows belongs to the chapter's own tree.
    QCOMPARE(count(QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=2 and TREE_ID=") +
                   m_fixture->state.LVData.FTreeID),
             1);

    // Opened again: the note is there; leaving with "退出" keeps it as it was.
    QString shown;
    whenOpen<TFrm_Notes>([&](TFrm_Notes* notes) {
        shown = notes->Memo1->toPlainText();
        notes->Memo1->setPlainText(QStringLiteral("不保存"));
        // Leaving through the exit button must not save the replaced text.
        click(notes->btnExit);
    });
    clickInPage(button);
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringLiteral("记住：it's 'B'"), 20000);
    // Waits until the notes window is gone, meaning no modal widget is left other than the
    // practice window.
    QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == m_window);
    QCOMPARE(
        count(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=2 and NOTES='不保存'")),
        0);
}

void TestNotesFeedbackWindows::report(const QList<int>& flags, const QString& text) {
    bool done = false;
    // `done` is captured by reference; this is valid because report() stays in QTRY below until
    // the window is destroyed.
    whenOpen<TFrm_Feedback>([&, flags, text](TFrm_Feedback* feedback) {
        for (int flag : flags)
            click(feedback->checkBoxes[flag]);
        feedback->Memo1->setPlainText(text);
        // The report counts as finished when the feedback window is destroyed, which happens after
        // its message has been recorded.
        connect(feedback, &QObject::destroyed, [&done] { done = true; });
        click(feedback->btnOk);
    });
    clickInPage(QStringLiteral("errorProblem_") + firstQuestionId());
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

void TestNotesFeedbackWindows::aReportNeedsAnExplanationAndIsStoredLocally() {
    const QString id = firstQuestionId();
    bool refused = false;
    whenOpen<TFrm_Feedback>([&](TFrm_Feedback* feedback) {
        QCOMPARE(feedback->Lbl_Title->text(), QStringLiteral("错题反馈"));
        QCOMPARE(feedback->checkBoxes[9]->text(), QStringLiteral("试题与其他试题重复"));
        QCOMPARE(feedback->findChild<QLabel*>(QStringLiteral("lblThanks"))->text(), TFrm_Feedback::kThanks);
        click(feedback->checkBoxes[2]);
        // Three spaces count as no explanation, so OK must leave the window open.
        feedback->Memo1->setPlainText(QStringLiteral("   "));
        click(feedback->btnOk);
        refused = feedback->isVisible();
        click(feedback->btnExit);
    });
    clickInPage(QStringLiteral("errorProblem_") + id);
    QTRY_VERIFY_WITH_TIMEOUT(refused, 20000);
    // The refused attempt records only the explanation warning and writes no row.
    QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{TFrm_Feedback::kNeedsExplanation});
    QCOMPARE(count(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK")), 0);

    // No server configured: stored here, and the message says it was not sent.
    report({0, 7}, QStringLiteral("  答案与解析矛盾"));
    QCOMPARE(MessageDialogHooks::recordedTexts().last(), TFrm_Feedback::kStoredOnly);
    QCOMPARE(count(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where LEVEL_ID=") + id +
                   QStringLiteral(" and LEVEL_TYPE=1 and IMAGE_NOT_SHOW=1 and TRAIN_NOT_ANSWER=1 and "
                                  "NOT_IN_SUBJECT=0 and FEEDBACK_CONTENT='  答案与解析矛盾'")),
             1);

    // Opened again, the stored report is shown.
    QList<bool> ticked;
    QString text;
    whenOpen<TFrm_Feedback>([&](TFrm_Feedback* feedback) {
        for (QCheckBox* box : feedback->checkBoxes)
            ticked << box->isChecked();
        text = feedback->Memo1->toPlainText();
        click(feedback->btnExit);
    });
    clickInPage(QStringLiteral("errorProblem_") + id);
    // Waiting for ten entries means the window has opened and all ten boxes were read.
    QTRY_COMPARE_WITH_TIMEOUT(ticked.size(), 10, 20000);
    QCOMPARE(ticked, (QList<bool>{true, false, false, false, false, false, false, true, false, false}));
    QCOMPARE(text, QStringLiteral("  答案与解析矛盾"));
}

// The preview keeps the keys it gets; Esc must still close the window.
void TestNotesFeedbackWindows::escapeClosesWhileThePreviewHasTheKeyboard() {
    bool closed = false;
    whenOpen<TFrm_Feedback>([&](TFrm_Feedback* feedback) {
        connect(feedback, &QObject::destroyed, [&closed] { closed = true; });
        // The widget of the engine that takes the keys.
        QWidget* keys = feedback->previewView;
        // The view hands its focus to an inner engine widget; the chain is followed to its end so
        // Esc reaches the widget that really takes keys.
        while (keys->focusProxy())
            keys = keys->focusProxy();
        keys->setFocus();
        QTest::keyClick(keys, Qt::Key_Escape);
    });
    clickInPage(QStringLiteral("errorProblem_") + firstQuestionId());
    QTRY_VERIFY_WITH_TIMEOUT(closed, 20000);
}

void TestNotesFeedbackWindows::aReportReachesTheServerOrFailsHonestly() {
    test::ThrowawayPostgres server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    QFile script(QStringLiteral(ORLENDO_FEEDBACK_SQL));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // The schema script is expected to run without output.
    QCOMPARE(server.psql(QString::fromUtf8(script.readAll())), QString());
    configureServer(server.connectionString());
    const QString id = firstQuestionId();

    report({1}, QStringLiteral("第一次"));
    QCOMPARE(MessageDialogHooks::recordedTexts().last(), TFrm_Feedback::kSent);
    // Joining the fields yields a row such as "subject|first_Row1|1|第一次|id|1", with box 1 shown as
    // not_in_outline=1.
    QCOMPARE(server.psql(QStringLiteral(
                 "select xueke||'|'||first_Row1||'|'||not_in_outline||'|'||FEEDBACK_CONTENT||'|'||"
                 "LEVEL_ID||'|'||LEVEL_TYPE from TBL_ERROR_FEEDBACK")),
             QStringLiteral("执业药师考试（药学）|%1|1|第一次|%2|1").arg(m_fixture->state.first_Row1, id));

    // Once the server has stopped, sending fails, but the report must still be stored locally.
    server.stop();
    report({}, QStringLiteral("服务器停了"));
    QCOMPARE(MessageDialogHooks::recordedTexts().last(), TFrm_Feedback::kSendFailed);
    QCOMPARE(
        count(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where FEEDBACK_CONTENT='服务器停了'")),
        1);
}

void TestNotesFeedbackWindows::aSilentServerFailsWithinTheTimeOutWhileTheWindowRepaints() {
    QTcpServer silent; // takes the connection and never answers
    // Port 0 lets the system choose a free port, and serverPort() reports it.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    configureServer(
        QStringLiteral("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=%1;Database=x;Uid=x;Pwd=x;")
            .arg(silent.serverPort()));
    int paints = 0;
    bool sendingShown = false;
    QElapsedTimer clock;
    QTimer repaint;
    whenOpen<TFrm_Feedback>([&](TFrm_Feedback* feedback) {
        feedback->Memo1->setPlainText(QStringLiteral("无人应答"));
        // The filter only counts Paint events and never swallows them. Because it is parented to
        // the feedback window, it is deleted together with that window.
        struct PaintCounter : QObject {
            int* paints;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    ++*paints;
                return false;
            }
        };
        auto* counter = new PaintCounter;
        counter->paints = &paints;
        counter->setParent(feedback);
        feedback->installEventFilter(counter);
        // With the feedback window as context, the timer's slot stops running once that window is
        // destroyed. The slot also checks whether the sending label was ever visible.
        connect(&repaint, &QTimer::timeout, feedback, [&, feedback] {
            sendingShown = sendingShown || feedback->lblSending->isVisible();
            feedback->update();
        });
        repaint.start(100);
        clock.start();
        click(feedback->btnOk);
    });
    clickInPage(QStringLiteral("errorProblem_") + firstQuestionId());
    QTRY_VERIFY_WITH_TIMEOUT(MessageDialogHooks::recordedTexts().contains(TFrm_Feedback::kSendFailed), 30000);
    const qint64 elapsed = clock.elapsed();
    // Timing starts at the OK click, and failure must be reported within the configured timeout
    // plus three seconds.
    QVERIFY2(elapsed < (kFeedbackTimeoutSeconds + 3) * 1000, qPrintable(QString::number(elapsed)));
    QVERIFY(sendingShown);
    // Twenty paints at one request every 100 ms need about two seconds of a running event loop
    // during the wait, which a blocking send would not allow.
    QVERIFY2(paints >= 20, qPrintable(QString::number(paints))); // about ten per second while it waited
    QCOMPARE(
        count(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where FEEDBACK_CONTENT='无人应答'")),
        1);
}

// Each private slot runs as a test between init() and cleanup().
QTEST_MAIN(TestNotesFeedbackWindows)
#include "test_notes_feedback_windows.moc"
