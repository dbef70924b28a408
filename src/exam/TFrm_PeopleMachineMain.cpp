/*
 * Implements the exam window: a frameless full-screen layout of header, web page view, footer and
 * answer-status panel, with all exam work run through a serial step queue. Moves, answer reports
 * from the page, hand-in and close each enter runStep, and runNextStep runs them one at a time;
 * each step must call its done callback (wrapped by once) before the next starts on a later
 * event-loop turn. A move first reads the leaving page's answer through recordPageAnswer, then
 * asks for the part-order verdict, then showPage loads the HTML and commits paging state only when
 * documentShown arrives. JiaoJuan_Flag, set after scoring, makes every path read-only, and
 * FormShow runs once after the first show to fill the panel and load the first page.
 */
#include "exam/TFrm_PeopleMachineMain.h"

#include "exam/AnswerRecording.h"
#include "exam/AnswerStatusPanel.h"
#include "exam/Calculator.h"
#include "exam/ExamArtwork.h"
#include "exam/ExamPage.h"
#include "exam/ExamPaper.h"
#include "exam/ExamScoring.h"
#include "exam/ExamScreen.h"
#include "exam/TFrm_Knowledge.h"
#include "render/HtmlView.h"
#include "render/PageDocument.h"
#include "storage/DataModule.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>

#include <memory>

namespace orlendo {

namespace {

// Fixed pixel heights for the title bar, header picture and footer panel; every footer button is
// 113 by 45 and sits 23 pixels below the footer top (see footerButton).
constexpr int kTitleBarHeight = 27;
constexpr int kHeaderHeight = 88;
constexpr int kFooterHeight = 175;
constexpr QSize kFooterButton(113, 45);
// The page answers a read at once; a page that does not (a hung script) must not stop the exam.
constexpr int kPageReadTimeoutMs = 3000;
// Upper bound on waiting for documentShown; after it, showPage's finish runs with false, so the
// step queue moves on even if the view never reports.
constexpr int kPageLoadTimeoutMs = 15000;
const QString kAlreadyHandedIn = QStringLiteral("已交卷，不允许重复交卷！");
const QColor kCream(0xFF, 0xF8, 0xE1);

// Interval given to tmr1 when a window is constructed; setClockTickMs changes it, so only windows
// created afterwards see a new value.
int s_clockTickMs = ExamClock::kTickMs;
// Guarded pointer to the open exam window; it turns null when the window is deleted
// (WA_DeleteOnClose), which lets startExam open a fresh one.
QPointer<TFrm_PeopleMachineMain> s_current;

QLabel* placedLabel(const QString& text, const QRect& at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    return label;
}

// Footer buttons differ only in caption, picture and left edge, e.g. 30, 172, 320 and 474 in
// createFooter.
PictureButton* footerButton(const QString& caption, const char* file, int left, QWidget* parent) {
    auto* button = new PictureButton(caption, parent);
    button->setPicture(examPicture(file));
    button->setGeometry(QRect(QPoint(left, 23), kFooterButton));
    button->setToolTip(caption);
    return button;
}

// A JavaScript string literal holding the text.
QString jsString(const QString& text) {
    // Serialises a one-element JSON array, e.g. ["a\"b"], then cuts the first and last byte (the
    // brackets), leaving a quoted, escaped literal that can sit inside JavaScript.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

bool isChoicePage(int levelType) {
    // Level types on which letter keys pick an option; the same test gates both pickOption and
    // updateKeys.
    return levelType == 1 || levelType == 2 || levelType == 93 || levelType == 97;
}

// Runs `then` once: on the first call of the returned function.
std::function<void()> once(std::function<void()> then) {
    // The callable lives in shared state, so every copy of the returned function sees the same
    // slot.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    return [pending] {
        if (!*pending)
            return;
        // Moving it out and nulling the slot before the call means a second or re-entrant call
        // (timer plus callback) finds it empty and returns.
        const std::function<void()> call = std::move(*pending);
        *pending = nullptr;
        call();
    };
}

} // namespace

TFrm_PeopleMachineMain* TFrm_PeopleMachineMain::current() {
    return s_current.data();
}

TFrm_PeopleMachineMain* TFrm_PeopleMachineMain::startExam(TDm_Sqlite& dm, int PeopleMacOrStimuTest,
                                                          const PaperAssembly& assemble, QWidget* parent) {
    // A second request while a window exists reuses it, so a paper in progress is never redrawn.
    if (TFrm_PeopleMachineMain* open = current()) {
        fillScreen(open);
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    // assemble runs only when no window is open; an empty optional means it failed, and no window
    // is created.
    std::optional<QVector<TProblemTypeAndCountInfo>> parts = assemble();
    if (!parts)
        return nullptr;
    auto* window = new TFrm_PeopleMachineMain(dm, PeopleMacOrStimuTest, std::move(*parts), parent);
    // The whole screen even where the window manager does not maximise a frameless window.
    fillScreen(window);
    window->show();
    return window;
}

void TFrm_PeopleMachineMain::setClockTickMs(int ms) {
    // Zero or a negative value falls back to the default tick.
    s_clockTickMs = ms > 0 ? ms : ExamClock::kTickMs;
}

TFrm_PeopleMachineMain::TFrm_PeopleMachineMain(TDm_Sqlite& dm, int PeopleMacOrStimuTest,
                                               QVector<TProblemTypeAndCountInfo> parts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_dm(dm), m_mode(PeopleMacOrStimuTest),
      m_parts(std::move(parts)) {
    // Registered first so current() finds the window from here on; since closing deletes it, the
    // QPointer then clears itself.
    s_current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Frm_PeopleMachineMain"));
    setWindowTitle(QStringLiteral("12"));
    setFont(windowFont({QStringLiteral("微软雅黑")}, 13, false));

    createTitleBar();
    auto* body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    auto* left = new QWidget(body);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(createHeader());
    leftLayout->addWidget(createCentre(), 1);
    leftLayout->addWidget(createFooter());
    bodyLayout->addWidget(left, 1);
    ScrollBox1 = new AnswerStatusPanel(body);
    // Wheel events over the panel's viewport go through eventFilter to wheelEvent, which scrolls
    // by whole lines.
    ScrollBox1->viewport()->installEventFilter(this);
    // A page clicked on the panel becomes a Button move to that page.
    connect(ScrollBox1, &AnswerStatusPanel::pageClicked, this, &TFrm_PeopleMachineMain::BtnOnclick);
    bodyLayout->addWidget(ScrollBox1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(body, 1);

    Frm_Knowledge = new TFrm_Knowledge(m_dm.db(), this);
    // The knowledge dialog calls back into markExamWindow to mark right and wrong answers on the
    // panel.
    Frm_Knowledge->setMarkExamWindow([this] { markExamWindow(); });

    // Direct connection so the cancel flag written in wb1BeforeNavigate2 is set before the view
    // reads it back.
    connect(wb1, &HtmlView::beforeNavigate, this, &TFrm_PeopleMachineMain::wb1BeforeNavigate2,
            Qt::DirectConnection);
    connect(wb1, &HtmlView::pageCommand, this, &TFrm_PeopleMachineMain::wb1PageCommand);
    createShortcuts();

    // The clock runs from the window's creation.
    tmr1 = new QTimer(this);
    tmr1->setInterval(s_clockTickMs);
    connect(tmr1, &QTimer::timeout, this, &TFrm_PeopleMachineMain::tmrtime1Timer);
    tmr1->start();
}

TFrm_PeopleMachineMain::~TFrm_PeopleMachineMain() = default;

void TFrm_PeopleMachineMain::createTitleBar() {
    titleBar = new WindowTitleBar(examPicture("ExamTitle.png"), kTitleBarHeight, this);
    titleBar->title()->setText(QStringLiteral("人机对话"));
    titleBar->title()->adjustSize();
    img2 = titleBar->addButton(QStringLiteral("×"), examPicture("ExamClose.png"), 27);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setToolTip(QStringLiteral("关闭"));
    // The close button goes through closeEvent, which records the on-screen answer first.
    connect(img2, &PictureButton::clicked, this, &QWidget::close);
}

QWidget* TFrm_PeopleMachineMain::createHeader() {
    pnl7 = stretchedPicture("ExamHeader.png", this);
    pnl7->setObjectName(QStringLiteral("pnl7"));
    pnl7->setFixedHeight(kHeaderHeight);
    pnl7->setAutoFillBackground(true);
    QPalette cream = pnl7->palette();
    cream.setColor(QPalette::Window, kCream);
    pnl7->setPalette(cream);
    const QStringList texts{QStringLiteral("所在教室：01教室"),   QStringLiteral("姓名：测试考生 "),
                            QStringLiteral("当前场次：测试场次"), QStringLiteral("准考证号：0000001 "),
                            QStringLiteral("报考专业：测试专业"), QStringLiteral("座位号：0001号")};
    // Six labels in a two-row grid: i/2 picks the column (300 px apart from x=40), i%2 the row (34
    // px apart from y=16); e.g. i=3 lands at (340, 50).
    for (int i = 0; i < texts.size(); ++i)
        placedLabel(texts[i], QRect(40 + (i / 2) * 300, 16 + (i % 2) * 34, 280, 22), pnl7);
    return pnl7;
}

QWidget* TFrm_PeopleMachineMain::createCentre() {
    Image3 = stretchedPicture("ExamCentre.jpg", this);
    Image3->setObjectName(QStringLiteral("Image3"));
    auto* layout = new QHBoxLayout(Image3);
    layout->setContentsMargins(20, 0, 20, 0);
    wb1 = new HtmlView(Image3);
    wb1->setObjectName(QStringLiteral("wb1"));
    layout->addWidget(wb1);
    return Image3;
}

QWidget* TFrm_PeopleMachineMain::createFooter() {
    pnl8 = stretchedPicture("ExamFooter.png", this);
    pnl8->setObjectName(QStringLiteral("pnl8"));
    pnl8->setFixedHeight(kFooterHeight);
    btn_Prev = footerButton(QStringLiteral("上一题"), "ExamPrev.png", 30, pnl8);
    btn_Prev->setObjectName(QStringLiteral("btn_Prev"));
    // Stays disabled until PageStatus runs after the first page is shown.
    btn_Prev->setEnabled(false);
    btn_Next = footerButton(QStringLiteral("下一题"), "ExamNext.png", 172, pnl8);
    btn_Next->setObjectName(QStringLiteral("btn_Next"));
    btn3 = footerButton(QStringLiteral("计算器"), "ExamCalc.png", 320, pnl8);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn5 = footerButton(QStringLiteral("交卷"), "ExamHandIn.png", 474, pnl8);
    btn5->setObjectName(QStringLiteral("btn5"));
    connect(btn_Prev, &PictureButton::clicked, this, &TFrm_PeopleMachineMain::btn_PrevClick);
    connect(btn_Next, &PictureButton::clicked, this, &TFrm_PeopleMachineMain::btn_NextClick);
    connect(btn3, &PictureButton::clicked, this, &TFrm_PeopleMachineMain::btn3Click);
    connect(btn5, &PictureButton::clicked, this, &TFrm_PeopleMachineMain::btn5Click);

    auto* line = new QFrame(pnl8);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The separator is 4000 px wide so it reaches the right edge on any screen; the footer clips
    // it.
    line->setGeometry(0, 88, 4000, 2);

    // Starts at the full exam time; tmrtime1Timer replaces it with the minutes left on every tick.
    Label9 = placedLabel(QString::number(cstPeopleMacExamTime), QRect(288, 105, 25, 21), pnl8);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl5 = placedLabel(ExamClock::caption(), QRect(27, 105, 258, 21), pnl8);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl6 = placedLabel(QStringLiteral("分钟"), QRect(320, 105, 40, 21), pnl8);
    lbl8 = placedLabel(QStringLiteral("总题数："), QRect(417, 105, 57, 21), pnl8);
    ProgressBar1 = new QProgressBar(pnl8);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(474, 105, 205, 21);
    ProgressBar1->setTextVisible(false);
    // Range 0..0 until FormShow knows the page count.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    Lbl_Curr_Total = placedLabel(QStringLiteral("0"), QRect(652, 105, 48, 21), pnl8);
    Lbl_Curr_Total->setObjectName(QStringLiteral("Lbl_Curr_Total"));
    Lbl_Curr_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Total = placedLabel(QStringLiteral("/0"), QRect(700, 105, 60, 21), pnl8);
    Lbl_Total->setObjectName(QStringLiteral("Lbl_Total"));
    return pnl8;
}

void TFrm_PeopleMachineMain::createShortcuts() {
    // Each shortcut fires only while this window is active.
    auto key = [this](const QKeySequence& sequence, std::function<void()> action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
        return shortcut;
    };
    // The arrow keys check the footer buttons' enabled state, so they obey the same limits as the
    // buttons.
    m_pageKeys << key(QKeySequence(Qt::Key_Left), [this] {
        if (btn_Prev->isEnabled())
            btn_PrevClick();
    });
    m_pageKeys << key(QKeySequence(Qt::Key_Right), [this] {
        if (btn_Next->isEnabled())
            btn_NextClick();
    });
    // Ten shortcuts, A through J, map to letters by offset from Qt::Key_A; they are kept in
    // m_optionKeys so updateKeys can switch them.
    for (char letter = 'A'; letter <= 'J'; ++letter)
        m_optionKeys << key(QKeySequence(Qt::Key_A + (letter - 'A')),
                            [this, letter] { pickOption(QLatin1Char(letter)); });
    // m_shownLevelType is still 0 here, so the letter keys start disabled.
    updateKeys();
}

// Letters and arrows belong to the text area of a subjective page; a matching list takes no letter keys.
void TFrm_PeopleMachineMain::updateKeys() {
    // Runs after each shown page: letter keys need a choice page and an exam not yet handed in,
    // and the arrow keys are off only on level type 6.
    const bool choice = isChoicePage(m_shownLevelType);
    for (QShortcut* shortcut : std::as_const(m_optionKeys))
        shortcut->setEnabled(choice && !handedIn());
    for (QShortcut* shortcut : std::as_const(m_pageKeys))
        shortcut->setEnabled(m_shownLevelType != 6);
}

void TFrm_PeopleMachineMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show triggers FormShow; the zero timer lets the window finish showing before
    // the database work and the first page load.
    if (m_shown)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, &TFrm_PeopleMachineMain::FormShow);
}

void TFrm_PeopleMachineMain::FormShow() {
    try {
        // On a database error the log entry is all that happens, and m_totalPages keeps its value
        // (0 on first run), so the page count and progress bar stay empty.
        ScrollBox1->build(partsOnPaper(m_parts), pageCaptions(m_dm.db()));
        m_totalPages = ExamPaging::Pub_TotalRec(m_dm.db());
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
    Lbl_Total->setText(QStringLiteral("/") + QString::number(m_totalPages));
    ProgressBar1->setRange(0, m_totalPages);
    updateProgress();
    // Notice flags and the hand-in flag are reset before the first move.
    m_noticeFlags = {};
    JiaoJuan_Flag = 0;
    // The first page goes through the step queue like any other move.
    requestMove(Move::First);
}

// ---- steps

void TFrm_PeopleMachineMain::runStep(Step step, bool isMove) {
    // A new move is dropped only while another move is still waiting in the queue; the running
    // step has already been popped, so a click during a running move still queues one.
    if (isMove)
        for (const auto& waiting : m_steps)
            if (waiting.second)
                return; // one move waits at most; a flurry of clicks does not pile up
    // Non-move steps (answer reports, hand-in, close) always queue.
    m_steps.emplace_back(std::move(step), isMove);
    runNextStep();
}

void TFrm_PeopleMachineMain::runNextStep() {
    // Re-entrancy guard: a step that calls runStep synchronously only queues.
    if (m_stepRunning)
        return;
    if (m_steps.empty()) {
        // An empty queue emits idle; isIdle additionally needs the first page shown.
        Q_EMIT idle();
        return;
    }
    Step step = std::move(m_steps.front().first);
    m_steps.pop_front();
    m_stepRunning = true;
    QPointer<TFrm_PeopleMachineMain> self(this);
    // done is wrapped in once so a step that finishes twice (read callback and timeout) releases
    // the queue only once; the next step starts on a later event-loop turn, not inside this
    // callback, and self guards against the window being deleted meanwhile.
    step(once([self] {
        if (!self)
            return;
        self->m_stepRunning = false;
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->runNextStep();
        });
    }));
}

void TFrm_PeopleMachineMain::requestMove(Move move, int target) {
    runStep([this, move, target](std::function<void()> done) { moveStep(move, target, done); }, true);
}

void TFrm_PeopleMachineMain::btn_NextClick() {
    requestMove(Move::Next);
}

void TFrm_PeopleMachineMain::btn_PrevClick() {
    requestMove(Move::Previous);
}

void TFrm_PeopleMachineMain::BtnOnclick(int page) {
    requestMove(Move::Button, page);
}

// Bundles mode, hand-in flag, parts, problem-type info and callbacks for the free function of the
// same name; m_noticeFlags is state that persists across moves and is reset only in FormShow.
PartMove TFrm_PeopleMachineMain::AnswerStatusNew(int current, int target) {
    PartOrderInput input;
    input.PeopleMacOrStimuTest = m_mode;
    input.JiaoJuan_Flag = JiaoJuan_Flag;
    input.parts = &m_parts;
    input.sPeopleMacProblemTypeInfo = m_dm.baseData().sPeopleMacProblemTypeInfo;
    input.counts = [this](int code) { return paperPartCounts(m_dm.db(), code); };
    input.InfoDlg = [](const QString& text) { InfoDlg(text); };
    input.plainMessage = [](const QString& text) { PlainMessageBox(text); };
    return orlendo::AnswerStatusNew(input, m_noticeFlags, current, target);
}

void TFrm_PeopleMachineMain::moveStep(Move move, int target, const std::function<void()>& done) {
    // The page being left, captured before its answer is recorded.
    const int current = m_paging.NowPageCount;
    // The answer of the page being left is stored before anything else looks at the paper.
    recordPageAnswer(m_firstPageShown ? current : 0, [this, move, target, current, done] {
        if (move == Move::First) {
            showPage(m_paging.Pub_FirstPage(), done);
            return;
        }
        // Goal from the move: e.g. on page 5, Next gives 6, Previous 4, and Button the clicked
        // page.
        const int goal = move == Move::Next ? current + 1 : move == Move::Previous ? current - 1 : target;
        // Out of range or the same page ends the step without a load; e.g. Next on the last of 20
        // pages gives 21.
        if (goal < 1 || goal > m_totalPages || goal == current) {
            done();
            return;
        }
        PartMove verdict = PartMove::Allowed;
        try {
            verdict = AnswerStatusNew(current, goal);
        } catch (const DatabaseError& error) {
            ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
            done();
            return;
        }
        if (verdict == PartMove::No)
            InfoDlg(kFinishPartFirst);
        // Any verdict other than Allowed ends the step and keeps the current page.
        if (verdict != PartMove::Allowed) {
            done();
            return;
        }
        // Next and Previous use the paging's own neighbours; goal picks the page only for a Button
        // move.
        showPage(move == Move::Next       ? m_paging.Pub_NextPage()
                 : move == Move::Previous ? m_paging.Pub_PriPage()
                                          : m_paging.pageAt(goal),
                 done);
    });
}

void TFrm_PeopleMachineMain::showPage(const PageRequest& request, const std::function<void()>& done) {
    ExamPageBody page;
    try {
        // Builds the page HTML from the selection at this offset; handedIn() is passed so that,
        // after hand-in, the page shows its answer.
        page = SingleProblem(m_dm.db(), pageSelection(request.offset, m_paging.PageCount), handedIn(),
                             m_dm.baseData().lstAnswerInfo);
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
    // Nothing to show ends the step with the previous page still current.
    if (!page.found) {
        done();
        return;
    }
    // Only the load that is still the latest commits paging state, buttons and keys.
    const quint64 serial = ++m_loadSerial;
    // connection and settled are shared by the signal slot and the timeout, so whichever comes
    // first wins and the other does nothing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto settled = std::make_shared<bool>(false);
    // A page that could not be shown leaves the previous one current.
    auto finish = [this, connection, settled, request, levelType = page.levelType, serial, done](bool ok) {
        if (*settled)
            return;
        *settled = true;
        // Disconnecting keeps later documentShown signals, such as the next page's, from reaching
        // this load's finish.
        disconnect(*connection);
        if (ok && serial == m_loadSerial) {
            m_paging.shown(request);
            m_shownLevelType = levelType;
            m_firstPageShown = true;
            PageStatus();
            updateKeys();
            Q_EMIT pageShown(m_paging.NowPageCount);
        } else if (!ok) {
            ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: page %1 of the exam was not shown")
                           .arg(request.page));
        }
        done();
    };
    *connection = connect(wb1, &HtmlView::documentShown, this, finish);
    // This timeout fires even after a successful load; settled makes it a no-op then.
    QTimer::singleShot(kPageLoadTimeoutMs, this, [finish] { finish(false); });
    // documentShown is connected before the load starts, so a fast load cannot be missed.
    wb1->showDocument(pageDocument(page.body, PageKind::Exam, AppPath()));
}

// ---- answers

void TFrm_PeopleMachineMain::recordPageAnswer(int page, std::function<void()> then) {
    // After hand-in, or with no real page (below 1), nothing is read and then runs at once.
    if (handedIn() || page < 1) {
        then();
        return;
    }
    // Both the timeout and the read callback call finish; once lets only the first run then.
    auto finish = once(std::move(then));
    QTimer::singleShot(kPageReadTimeoutMs, this, finish);
    // The page holds its answer and verdict in elements whose ids end with the page number, e.g.
    // useranswer_7 and result_7.
    const QString answerId = QStringLiteral("useranswer_") + QString::number(page);
    const QString resultId = QStringLiteral("result_") + QString::number(page);
    // A read dropped because the page was replaced never calls back; the timer above ends the step.
    wb1->readElementValues({answerId, resultId}, this,
                           [this, page, finish, answerId, resultId](const ElementValues& values) {
                               // Only values the page reports as answered are stored; either way
                               // the step continues.
                               if (values.answered())
                                   storePageAnswer(page, values.value(answerId), values.value(resultId));
                               finish();
                           });
}

void TFrm_PeopleMachineMain::storePageAnswer(int page, const QString& answer, const QString& verdict) {
    // The read can arrive after its step timed out, so hand-in is checked again here.
    if (!holdsNewAnswer(answer) || handedIn())
        return;
    try {
        // A state other than Unanswered marks the page as answered on the panel; progress is
        // refreshed either way.
        const std::optional<int> state = AnswerScore(m_dm.db(), page, {verdict, answer});
        if (state && *state != answer_state::Unanswered)
            ScrollBox1->setAnswered(page);
        updateProgress();
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
}

void TFrm_PeopleMachineMain::wb1BeforeNavigate2(const QString& url, bool& cancel) {
    // After hand-in nothing on the page can change the paper.
    if (handedIn() || url.contains(QLatin1String("scbt")))
        cancel = true;
}

void TFrm_PeopleMachineMain::wb1PageCommand(const QString& url) {
    if (handedIn())
        return;
    const std::optional<int> page = scbtPage(url);
    if (!page)
        return;
    // A URL that yields a page number queues a non-move step that reads and stores that page's
    // answer; unlike moves, these are never dropped.
    runStep([this, p = *page](std::function<void()> done) { recordPageAnswer(p, done); }, false);
}

void TFrm_PeopleMachineMain::pickOption(QChar letter) {
    if (handedIn() || !isChoicePage(m_shownLevelType))
        return;
    // Targets the input named after the current page with the letter as value, e.g. answer_3 with
    // value B on page 3.
    const QString selector =
        QStringLiteral("input[name=\"answer_%1\"][value=\"%2\"]").arg(m_paging.NowPageCount).arg(letter);
    // The click runs the page's own handler, which reports the answer like a mouse click.
    wb1->runPageScript(QStringLiteral("(function (e) { if (e) e.click(); })(document.querySelector(%1));")
                           .arg(jsString(selector)));
}

void TFrm_PeopleMachineMain::updateProgress() {
    int answered = 0;
    try {
        // A database error leaves the count shown as 0.
        answered = answeredCount(m_dm.db());
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
    Lbl_Curr_Total->setText(QString::number(answered));
    ProgressBar1->setValue(answered);
}

void TFrm_PeopleMachineMain::PageStatus() {
    // Button states come from the paging after each shown page; the panel is repainted with all
    // answer states, the hand-in flag and the current page.
    btn_Next->setEnabled(m_paging.canGoForward(m_totalPages));
    btn_Prev->setEnabled(m_paging.canGoBack());
    try {
        ScrollBox1->paint(paperAnswerStates(m_dm.db()), handedIn(), m_paging.NowPageCount);
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
}

// ---- clock and hand-in

void TFrm_PeopleMachineMain::tmrtime1Timer() {
    // tick reports whether time is up; the minutes label updates on every tick, and at time up the
    // timer stops and the paper is handed in as by the button.
    const bool timeUp = m_clock.tick();
    Label9->setText(QString::number(m_clock.minutesLeft()));
    if (!timeUp)
        return;
    tmr1->stop();
    btn5Click();
}

void TFrm_PeopleMachineMain::btn5Click() {
    // After hand-in a further press only shows the message.
    if (handedIn()) {
        InfoDlg(kAlreadyHandedIn);
        return;
    }
    // Keeps a double press, or the timer plus a press, from queueing two hand-ins; it is cleared
    // only when scoring fails, so the user can try again.
    if (m_handInQueued)
        return;
    m_handInQueued = true;
    runStep([this](std::function<void()> done) { handInStep(done); }, false);
}

void TFrm_PeopleMachineMain::handInStep(const std::function<void()>& done) {
    // Checked again because the flag can change while the step waits in the queue.
    if (handedIn()) {
        done();
        return;
    }
    // The on-screen answer is stored before scoring so it counts.
    recordPageAnswer(m_paging.NowPageCount, [this, done] {
        try {
            scorePaper(m_dm.db(), m_parts);
        } catch (const DatabaseError& error) {
            ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: hand-in failed: ") + error.message());
            InfoDlg(QStringLiteral("交卷失败，成绩未保存，请再交一次。\r") + error.message());
            m_handInQueued = false;
            done();
            return;
        }
        // JiaoJuan_Flag is set only after the modal dialog returns, so handedIn() is still false
        // while it is open.
        m_clock.stop();
        tmr1->stop();
        Frm_Knowledge->exec();
        JiaoJuan_Flag = 1;
        Q_EMIT handedInChanged();
        // The page on screen shows its answer at once.
        showPage(m_paging.pageAt(m_paging.NowPageCount), done);
    });
}

void TFrm_PeopleMachineMain::markExamWindow() {
    try {
        // Runs when the knowledge dialog calls back.
        ScrollBox1->markRightAndWrong(paperAnswerStates(m_dm.db()));
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_PeopleMachineMain: ") + error.message());
    }
}

// ---- other events

void TFrm_PeopleMachineMain::btn3Click() {
    const QString program = calculatorProgram(AppPath());
    // An empty path starts nothing; the calculator runs detached from the exam window.
    if (!program.isEmpty())
        QProcess::startDetached(program, {});
}

void TFrm_PeopleMachineMain::closeEvent(QCloseEvent* event) {
    // The answer of the page on screen is stored first; the paper stays in the scratch tables.
    if (!m_closeRecorded && !handedIn() && m_firstPageShown) {
        m_closeRecorded = true;
        event->ignore();
        runStep(
            [this](std::function<void()> done) {
                recordPageAnswer(m_paging.NowPageCount, [this, done] {
                    done();
                    // Queued so the close happens after done has released the queue, not inside
                    // the step.
                    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                });
            },
            false);
        return;
    }
    // The clock stops before the window closes and, with WA_DeleteOnClose, is deleted.
    tmr1->stop();
    QWidget::closeEvent(event);
}

void TFrm_PeopleMachineMain::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; e.g. y=240 calls scrollLines(-2), and a delta under 120, as from a
    // fine-grained touchpad, is dropped.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ScrollBox1->scrollLines(-steps);
    // Accepted even with no whole step, so the event does not go on to the parent.
    event->accept();
}

bool TFrm_PeopleMachineMain::eventFilter(QObject* watched, QEvent* event) {
    // Wheel over the panel viewport is redirected so it scrolls by whole lines as over the rest of
    // the window; returning true stops the panel's own scrolling.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orlendo
