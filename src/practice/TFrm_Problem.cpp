/*
 * The practice window of one chapter: a frameless dialog with its own title bar, an HTML view of
 * the chapter page, a scrolling column of counters and status panels, and a status bar. The first
 * show schedules FormShow, which sizes m_board from the chapter's count, starts building the
 * panels in batches and loads the rendered page. Page and panel completion both call checkReady,
 * which emits ready once. A panel click updates the board and scrolls the page. Closing is held
 * back while m_busy is above zero and replayed by finishPendingClose.
 */
#include "practice/TFrm_Problem.h"

#include "practice/ProgressColumn.h"
#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_ProblemBusy.h"
#include "practice/WindowStatusBar.h"
#include "render/HtmlView.h"
#include "render/PageBehaviour.h"
#include "render/PageLoader.h"
#include "render/RendererChoice.h"
#include "storage/DataModule.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace orlendo {

namespace {

constexpr QSize kWindowSize(1050, 712);
constexpr int kTitleBarHeight = 34;
constexpr int kStatusBarHeight = 33;
constexpr int kScrollBoxWidth = 265;
// Window buttons, as distances of their left edges from the right end of the title bar.
constexpr int kMinimiseFromRight = 84;
// Example: on a 1050-wide title bar the maximise button's left edge is at 1050 - 55 = 995.
constexpr int kMaximiseFromRight = 55;
constexpr int kCloseFromRight = 27;

const QColor kColumnBackground(0xEE, 0xF4, 0xFA);
const QString kPanelHint = QStringLiteral("点击右侧题号，页面跳到该题");
const QString kLoadingHint = QStringLiteral("正在载入本章试题……");
const QString kPageNotLoaded = QStringLiteral("本章试题未能显示");
const QString kCloseWithAnswers = QStringLiteral("关闭后本章的作答不再保留，确定关闭？");
const QString kPageIncomplete = QStringLiteral("本章试题未能全部载入");

// Picture files are looked up in the Images folder under AppPath().
QString picture(const char* file) {
    return AppPath() + QStringLiteral("Images/") + QString::fromUtf8(file);
}

// Any function type not matched, including the main bank, shows the bank name.
QString listName(const QString& functionType) {
    if (functionType == cstMyShouCang)
        return QStringLiteral("收藏");
    if (functionType == cstStudyNotes)
        return QStringLiteral("笔记");
    if (functionType == cstErrorProblem)
        return QStringLiteral("错题");
    if (functionType == cstProblemSearch)
        return QStringLiteral("搜索");
    return QStringLiteral("题库");
}

// Other keys give an empty script, so keyPressEvent hands them on to QDialog. Page keys move 90%
// of the view height, keeping a strip of the old view in sight.
QString scrollScript(int key) {
    switch (key) {
    case Qt::Key_Up:
        return QStringLiteral("window.scrollBy(0, -40);");
    case Qt::Key_Down:
        return QStringLiteral("window.scrollBy(0, 40);");
    case Qt::Key_PageUp:
        return QStringLiteral("window.scrollBy(0, -Math.round(window.innerHeight * 0.9));");
    case Qt::Key_PageDown:
        return QStringLiteral("window.scrollBy(0, Math.round(window.innerHeight * 0.9));");
    case Qt::Key_Home:
        return QStringLiteral("window.scrollTo(0, 0);");
    case Qt::Key_End:
        return QStringLiteral("window.scrollTo(0, document.documentElement.scrollHeight);");
    default:
        return {};
    }
}

} // namespace

TFrm_Problem::TFrm_Problem(TDm_Sqlite& dm, TMainState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dm(dm), m_state(state) {
    // The dialog frees itself once closed, so a plain pointer to it must not be used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Frm_Problem"));
    setWindowTitle(m_state.first_Row1);
    setFont(windowFont({QStringLiteral("微软雅黑")}, 13, false));
    resize(kWindowSize);

    createTitleBar();
    QWidget* body = createBody();
    createStatusBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(body, 1);
    layout->addWidget(StatusBar1);

    // Direct, so the handler runs inside the emitting call instead of later from the event loop.
    connect(wb1, &HtmlView::beforeNavigate, this, &TFrm_Problem::wb1BeforeNavigate2, Qt::DirectConnection);
    connect(wb1, &HtmlView::pageCommand, this, &TFrm_Problem::handlePageCommand);
    // Esc closes also while the page has the keyboard (the engine keeps the keys it gets).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TFrm_Problem::escapePressed);
}

TFrm_Problem::~TFrm_Problem() = default;

void TFrm_Problem::createTitleBar() {
    titleBar = new WindowTitleBar(picture("TitleProblem.png"), kTitleBarHeight, this);
    Lbl_Title = titleBar->title();
    titleBar->setTitle(m_state.first_Row1);
    imgMin = titleBar->addButton(QStringLiteral("_"), picture("imgMin_1.png"), kMinimiseFromRight);
    imgMax = titleBar->addButton(QStringLiteral("□"), picture("Max1.png"), kMaximiseFromRight);
    imgClose = titleBar->addButton(QStringLiteral("×"), picture("imgClose_1.png"), kCloseFromRight);
    connect(imgMin, &PictureButton::clicked, this, &TFrm_Problem::imgMinClick);
    connect(imgMax, &PictureButton::clicked, this, &TFrm_Problem::imgMaxClick);
    connect(imgClose, &PictureButton::clicked, this, &QDialog::reject);
    connect(titleBar, &WindowTitleBar::doubleClicked, this, &TFrm_Problem::imgMaxClick);
}

QWidget* TFrm_Problem::createBody() {
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    wb1 = new HtmlView(body);
    wb1->setObjectName(QStringLiteral("wb1"));
    layout->addWidget(wb1, 1);

    scrollBox = new QScrollArea(body);
    scrollBox->setObjectName(QStringLiteral("scrollBox"));
    scrollBox->setFixedWidth(kScrollBoxWidth);
    scrollBox->setFrameShape(QFrame::NoFrame);
    scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arrow keys belong to the page, not to the column of panels.
    scrollBox->setFocusPolicy(Qt::NoFocus);
    scrollBox->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    QPalette column = scrollBox->viewport()->palette();
    column.setColor(QPalette::Window, kColumnBackground);
    scrollBox->viewport()->setPalette(column);
    scrollBox->viewport()->setAutoFillBackground(true);
    // The column is made narrower than the box by the scroll bar's width, so no horizontal
    // scrolling is needed.
    progressColumn = new ProgressColumn(kScrollBoxWidth - scrollBox->verticalScrollBar()->sizeHint().width());
    Lbl_Result = progressColumn->Lbl_Result;
    Lbl_Not_Result = progressColumn->Lbl_Not_Result;
    LblTotal = progressColumn->LblTotal;
    scrollBox->setWidget(progressColumn);
    layout->addWidget(scrollBox);
    return body;
}

void TFrm_Problem::createStatusBar() {
    StatusBar1 = new WindowStatusBar({440, 250, 50}, kStatusBarHeight, this);
    const TListItemContent& chapter = m_state.LVData;
    // With no chapter path the panel shows only the chapter title.
    StatusBar1->panel(0)->setText(chapter.FChapters.isEmpty()
                                      ? m_state.first_Row1
                                      : chapter.FChapters + QStringLiteral("  ") + m_state.first_Row1);
    StatusBar1->panel(1)->setText(kPanelHint);
    StatusBar1->panel(2)->setAlignment(Qt::AlignCenter);
    StatusBar1->panel(2)->setText(listName(m_state.main_function_type));
}

void TFrm_Problem::setMainStatusText(const QString& text) {
    StatusBar1->panel(0)->setText(text);
}

void TFrm_Problem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent comes again after a minimise and restore; m_shown makes the setup run only once.
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    // The window appears first; the page and the panels are built from the event loop.
    QTimer::singleShot(0, this, &TFrm_Problem::FormShow);
}

void TFrm_Problem::FormShow() {
    const TListItemContent& chapter = m_state.LVData;
    const int count = statusPanelCount(chapter.FProblemCount);
    // Replaced before generalPanel, which asserts the same total and hands m_board by reference to
    // the grid. The board must not be replaced after this.
    m_board = StatusPanelBoard(count);
    generalPanel(count);
    progressColumn->showTotal(count);

    StatusBar1->panel(1)->setText(kLoadingHint);
    QString fragment;
    try {
        RenderContext context{m_dm.db(), m_dm.baseData().lstAnswerInfo, m_state.main_function_type,
                              m_state.nOrderNum};
        // On a database error fragment stays empty, and loading continues with it below.
        fragment = renderChapterPage(context, chapter.FLevelType.toInt(), chapter.FTreeID);
    } catch (const DatabaseError& error) {
        BusyScope busy(*this);
        ErrorBox(error.message());
    }
    // The window stays usable while the page loads, and can be closed whatever the page does. A
    // page that is late or lost its renderer reports again once it is there.
    connect(wb1, &HtmlView::documentShown, this, &TFrm_Problem::pageShown);
    // Connected just above, before loading starts, so a quick first report is not missed; a later
    // report calls pageShown again.
    startLoadHTML(wb1, fragment);
}

void TFrm_Problem::pageShown(bool ok) {
    // May run more than once; m_pageOk keeps the latest report.
    m_pageOk = ok;
    if (!ok)
        ProcessLog(QStringLiteral("TFrm_Problem: the page of chapter %1 was not shown%2")
                       .arg(m_state.LVData.FTreeID,
                            wb1->lastLoadTimedOut() ? QStringLiteral(" in time") : QString()));
    // A good page gets the click hint, a timed-out one "not fully loaded", any other failure "not
    // shown".
    StatusBar1->panel(1)->setText(ok                        ? kPanelHint
                                  : wb1->lastLoadTimedOut() ? kPageIncomplete
                                                            : kPageNotLoaded);
    m_pageLoaded = true;
    // Focus goes to the page so the arrow keys scroll it at once.
    wb1->setFocus();
    checkReady();
}

void TFrm_Problem::generalPanel(int total) {
    Q_ASSERT(total == m_board.total());
    m_statusGroup = progressColumn->addStatusGroup(m_board, m_state.LVData.FTreeTitle);
    connect(m_statusGroup, &StatusPanelGrid::panelClicked, this, &TFrm_Problem::BtnOnclick);
    connect(m_statusGroup, &StatusPanelGrid::completed, this, [this] {
        m_panelsBuilt = true;
        checkReady();
    });
    // build() may emit completed() before returning (no panels, or a single batch), so the
    // connections above must come first.
    m_statusGroup->build();
}

void TFrm_Problem::checkReady() {
    // m_readyReported keeps ready to a single emission even though pageShown can repeat.
    if (m_readyReported || !isReady())
        return;
    m_readyReported = true;
    Q_EMIT ready(m_pageOk);
}

void TFrm_Problem::BtnOnclick(int number) {
    // select returns only the panels that changed, and refresh skips any not built yet.
    m_statusGroup->refresh(m_board.select(number));
    // Not by setting the location to "#point_" n: the page's base address is the program folder,
    // so that would leave the page (and its answers) for a listing of the folder.
    wb1->scrollToElement(QStringLiteral("point_%1").arg(number));
}

void TFrm_Problem::keyPressEvent(QKeyEvent* event) {
    // Only keys without modifiers are turned into scrolling; combinations go to QDialog as usual.
    const QString script = event->modifiers() == Qt::NoModifier ? scrollScript(event->key()) : QString();
    if (!script.isEmpty()) {
        wb1->runPageScript(script);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Answers and typed text live only in the page: Esc, easily pressed by mistake, asks before it
// throws them away.
void TFrm_Problem::escapePressed() {
    // A repeated Esc while the page is still being asked is ignored, so at most one question box
    // appears.
    if (m_escapePending)
        return;
    m_escapePending = true;
    wb1->runPageScript(pageHasAnswersScript(), this, [this](const ScriptResult& answered) {
        m_escapePending = false;
        // No answer from the page (it timed out or is broken): nothing of it can be kept anyway.
        if (answered.value.toBool() && OKCancelDlg(kCloseWithAnswers) != mrOk)
            return;
        reject();
    });
}

void TFrm_Problem::imgMinClick() {
    // The whole program goes to the task bar, not only this window.
    if (QWidget* owner = parentWidget())
        owner->window()->showMinimized();
    // The owner's top-level window is minimised first, then this window.
    showMinimized();
}

void TFrm_Problem::imgMaxClick() {
    if (!isMaximized()) {
        // Saved before maximising, so restoring can return to where the window was dragged.
        m_normalGeometry = geometry();
        showMaximized();
        imgMax->setPicture(picture("max2.png"));
        return;
    }
    showNormal();
    // Back to where it was (the window may have been dragged before it was maximised).
    if (m_normalGeometry.isValid())
        setGeometry(m_normalGeometry);
    imgMax->setPicture(picture("Max1.png"));
}

void TFrm_Problem::done(int result) {
    // While busy, the close is only recorded; the latest result asked for is the one replayed.
    if (m_busy > 0) {
        m_closePending = true;
        m_pendingResult = result;
        return;
    }
    QDialog::done(result);
}

void TFrm_Problem::closeEvent(QCloseEvent* event) {
    if (m_busy > 0) {
        m_closePending = true;
        m_pendingResult = Rejected;
        // Ignored so the window stays open; finishPendingClose closes it later with Rejected.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrm_Problem::finishPendingClose() {
    if (!m_closePending)
        return;
    m_closePending = false;
    // Queued, so done() runs from the event loop after the caller has returned, not in the middle
    // of it.
    QMetaObject::invokeMethod(
        this, [this] { done(m_pendingResult); }, Qt::QueuedConnection);
}

} // namespace orlendo
