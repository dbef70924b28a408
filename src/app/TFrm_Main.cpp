/*
 * Builds the frameless main window from a title bar, a toolbar, four content panels stacked in one
 * grid cell and a status bar, and routes every click through one error-reporting wrapper.
 * Navigation handlers first record the chosen function in `state.main_function_type`, then let
 * CheckSameClick drop a repeat of the last choice, then call ShowPanel, which hides all panels and
 * shows one. Chapter, review-list and search functions share one panel: a tree that fills a
 * chapter list that opens the modal practice window. The first non-spontaneous show loads the
 * subject data, shows the home panel and starts the update check.
 */
#include "app/TFrm_Main.h"

#include "app/ChapterCatalog.h"
#include "app/ChapterList.h"
#include "app/ChapterPanel.h"
#include "app/ChapterTree.h"
#include "app/ClickableLabel.h"
#include "app/ExamCountdown.h"
#include "app/ExamOutline.h"
#include "app/HomePage.h"
#include "app/HoverPicture.h"
#include "app/MainStatusBar.h"
#include "app/MainTitleBar.h"
#include "app/MainToolBar.h"
#include "app/OutlinePanel.h"
#include "app/PixelFont.h"
#include "app/ReviewListCount.h"
#include "app/SearchPanel.h"
#include "app/SoftwareUpdate.h"
#include "app/SubjectInfo.h"
#include "app/TreeOrder.h"
#include "app/UpdateCheck.h"
#include "app/VendorLinks.h"
#include "exam/ExamSession.h"
#include "exam/ExamSetupPanel.h"
#include "practice/SearchJob.h"
#include "practice/TFrm_Problem.h"
#include "render/PageLoader.h"
#include "storage/DataModule.h"
#include "util/AppPath.h"
#include "util/Clock.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace orlendo {

namespace {

// The window's fixed starting size, applied once in the constructor.
const QSize kWindowSize(1127, 706);

// A failure that escapes a handler is shown in the standard error box; the
// window goes on with the next event.
template <class Action> void runReported(Action action) {
    // Only exceptions derived from std::exception are caught; anything else propagates out of the
    // handler.
    try {
        action();
    } catch (const DatabaseError& error) {
        // Caught before the general clause so its message() is shown, not what().
        ErrorBox(error.message());
    } catch (const std::exception& error) {
        ErrorBox(QString::fromUtf8(error.what()));
    }
}

// The window is the connection context, so the handler is dropped with the window; any arguments
// of the signal are ignored.
template <class Sender, class Signal>
void connectHandler(Sender* sender, Signal signal, TFrm_Main* window, void (TFrm_Main::*handler)()) {
    QObject::connect(sender, signal, window,
                     [window, handler] { runReported([&] { (window->*handler)(); }); });
}

// These five function codes share the chapter panel with its tree and list; each other code has
// its own panel.
bool usesChapterPanel(const QString& code) {
    return code == cstKaoSTK || code == cstMyShouCang || code == cstProblemSearch ||
           code == cstErrorProblem || code == cstStudyNotes;
}

bool drawsWidgetsThroughOpenGL() {
    // Platforms without a screen (offscreen, minimal) draw web views in software.
    const QString platform = QGuiApplication::platformName();
    // These platforms are answered without trying a context.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOpenGLContext context;
    // A temporary context: whether it can be created decides the answer, and it is destroyed on
    // return.
    return context.create();
}

// Clears `flag` when the scope ends, however it ends.
class FlagReset {
public:
    // Holds a reference, so the flag must outlive this object.
    explicit FlagReset(bool& flag) : m_flag(flag) {}
    ~FlagReset() { m_flag = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& m_flag;
};

} // namespace

// Frameless: moving, minimising, maximising and closing come from the own title bar's pictures.
TFrm_Main::TFrm_Main(TDm_Sqlite& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), sExePath(AppPath()), m_dm(dm) {
    setObjectName(QStringLiteral("Frm_Main"));
    setFont(yaheiFont(12));
    resize(kWindowSize);
    // Made before the panels, since FormShow starts its timer and loadShowData hands it the URL.
    softwareUpdate = new SoftwareUpdate(this);
    buildPanels();
    // Must follow buildPanels: it connects the child pointers that buildPanels copies out.
    connectHandlers();
    // The outline's web view, made on first use, draws through OpenGL, and a window that takes
    // that path only after it is shown gets a new native window from the system: it blinks out,
    // and a maximised one stays full-screen. An idle GL widget, never shown, puts the window on
    // that path from its first showing, where the platform draws widgets through OpenGL at all.
    if (drawsWidgetsThroughOpenGL()) {
        auto* openGLPath = new QOpenGLWidget(this);
        openGLPath->setObjectName(QStringLiteral("openGLPath"));
        // Hidden and never shown; its presence alone is what counts.
        openGLPath->hide();
    }
}

// A running search is cancelled and waited for by the job.
TFrm_Main::~TFrm_Main() = default;

// Each composite panel owns its widgets; the copies below give the window direct pointers to them
// for handlers and ShowPanel.
void TFrm_Main::buildPanels() {
    rzpnlTop = new MainTitleBar(this);
    Label1 = rzpnlTop->Label1;
    imgMin = rzpnlTop->imgMin;
    imgMax = rzpnlTop->imgMax;
    imgClose = rzpnlTop->imgClose;

    pnlTool = new MainToolBar(this);
    Img_HomePage = pnlTool->Img_HomePage;
    Img_KaoSTK = pnlTool->Img_KaoSTK;
    Img_KaoSTG = pnlTool->Img_KaoSTG;
    Img_MySC = pnlTool->Img_MySC;
    imgStimulationTest = pnlTool->imgStimulationTest;
    ImgPeopleMachine = pnlTool->ImgPeopleMachine;
    Img_ProblemSearch = pnlTool->Img_ProblemSearch;
    Img_ErrorProblem = pnlTool->Img_ErrorProblem;
    Img_SoftUpdate = pnlTool->Img_SoftUpdate;

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("pnlContent"));
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);

    rzpnlMain_Home = new QWidget(content);
    rzpnlMain_Home->setObjectName(QStringLiteral("rzpnlMain_Home"));
    rzpnlHome_Right = new HomePage(rzpnlMain_Home);
    lbl_showDate = rzpnlHome_Right->lbl_showDate;
    auto* home = new QVBoxLayout(rzpnlMain_Home);
    home->setContentsMargins(0, 0, 0, 0);
    home->addWidget(rzpnlHome_Right);

    rzpnlKaoSProblem = new ChapterPanel(content);
    TV = rzpnlKaoSProblem->TV;
    LV = rzpnlKaoSProblem->LV;
    pnl3 = rzpnlKaoSProblem->pnl3;
    pnlSearch = rzpnlKaoSProblem->pnlSearch;

    rzpnlKaoSDG = new OutlinePanel(content);
    dxDBTreeView1 = rzpnlKaoSDG->dxDBTreeView1;

    examSession = new ExamSession(m_dm, this);
    pnlStimulateExam = new ExamSetupPanel(*examSession, content);

    // All four panels share grid cell (0, 0), so they overlap and ShowPanel keeps at most one
    // visible.
    for (QWidget* panel : {rzpnlMain_Home, static_cast<QWidget*>(rzpnlKaoSProblem),
                           static_cast<QWidget*>(rzpnlKaoSDG), static_cast<QWidget*>(pnlStimulateExam)}) {
        stack->addWidget(panel, 0, 0);
        panel->hide();
    }

    Pnl_Bottom = new MainStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(rzpnlTop);
    layout->addWidget(pnlTool);
    // Stretch 1: the content takes all height the title, tool and status bars leave.
    layout->addWidget(content, 1);
    layout->addWidget(Pnl_Bottom);
}

void TFrm_Main::connectHandlers() {
    connectHandler(imgMin, &HoverPicture::clicked, this, &TFrm_Main::imgMinClick);
    connectHandler(imgMax, &HoverPicture::clicked, this, &TFrm_Main::imgMaxClick);
    connectHandler(imgClose, &HoverPicture::clicked, this, &TFrm_Main::imgCloseClick);

    connectHandler(Img_HomePage, &HoverPicture::clicked, this, &TFrm_Main::Img_HomePageClick);
    connectHandler(Img_KaoSTK, &HoverPicture::clicked, this, &TFrm_Main::Img_KaoSTKClick);
    connectHandler(Img_KaoSTG, &HoverPicture::clicked, this, &TFrm_Main::Img_KaoSTGClick);
    connectHandler(Img_MySC, &HoverPicture::clicked, this, &TFrm_Main::Img_MySCClick);
    connectHandler(imgStimulationTest, &HoverPicture::clicked, this, &TFrm_Main::imgStimulationTestClick);
    connectHandler(ImgPeopleMachine, &HoverPicture::clicked, this, &TFrm_Main::ImgPeopleMachineClick);
    connectHandler(Img_ProblemSearch, &HoverPicture::clicked, this, &TFrm_Main::Img_ProblemSearchClick);
    connectHandler(Img_ErrorProblem, &HoverPicture::clicked, this, &TFrm_Main::Img_ErrorProblemClick);
    connectHandler(Img_SoftUpdate, &HoverPicture::clicked, this, &TFrm_Main::Img_SoftUpdateClick);

    HomePage* home = rzpnlHome_Right;
    // The home page's picture opens the same function as the toolbar's Img_KaoSTK.
    connectHandler(home->Img_Mnks, &PictureButton::clicked, this, &TFrm_Main::Img_KaoSTKClick);
    connectHandler(home->img_study_notes, &PictureButton::clicked, this, &TFrm_Main::img_study_notesClick);
    connectHandler(home->Label2, &ClickableLabel::clicked, this, &TFrm_Main::Label2Click);
    connectHandler(home->Image1, &PictureButton::clicked, this, &TFrm_Main::Image1Click);
    connectHandler(home->Image12, &PictureButton::clicked, this, &TFrm_Main::Image12Click);
    // These four go straight to openVendorPage, without runReported.
    connect(home->Image14, &PictureButton::clicked, this, [this] { openVendorPage(vendor::kHomePage); });
    connect(home->Image15, &PictureButton::clicked, this, [this] { openVendorPage(vendor::kHomePage); });
    connect(home->Img_phone, &PictureButton::clicked, this, [this] { openVendorPage(vendor::kMobileSite); });
    connect(home->on_line_problem, &PictureButton::clicked, this,
            [this] { openVendorPage(vendor::kOnlineQuestions); });

    connectHandler(TV, &ChapterTree::nodeClicked, this, &TFrm_Main::TVClick);
    connectHandler(LV, &ChapterList::chapterChosen, this, &TFrm_Main::LVDblClick);
    connectHandler(rzpnlKaoSDG, &OutlinePanel::nodeClicked, this, &TFrm_Main::dxDBTreeView1Click);
    connectHandler(pnlSearch, &SearchPanel::searchRequested, this, &TFrm_Main::Button1Click);
}

// ---------------------------------------------------------------- showing

void TFrm_Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Minimising and restoring arrive as spontaneous shows and are ignored; FormShow runs once, on
    // the first show the program itself asks for.
    if (m_shown || event->spontaneous())
        return;
    // Set before FormShow, so a failed load is not retried on a later show.
    m_shown = true;
    FormShow();
}

void TFrm_Main::FormShow() {
    centreOnScreen();
    // A failing query is reported, and the rest of the showing is left undone.
    bool loaded = false;
    // `loaded` becomes true only if loadShowData returns without throwing; otherwise runReported
    // has already shown the error.
    runReported([this, &loaded] {
        loadShowData();
        loaded = true;
    });
    // After a failed load every content panel stays hidden and the update check never starts.
    if (!loaded)
        return;
    state.main_function_type = cstFirstPage;
    // Calls ShowPanel directly, so currentFuncType is left as it was and a first home click is not
    // treated as a repeat.
    ShowPanel(cstFirstPage);
    // Reads the title loadShowData just set.
    state.keMuName = Label1->text();
    // The update check runs one second from here.
    softwareUpdate->Timer2->start();
}

void TFrm_Main::loadShowData() {
    Database& db = m_dm.db();
    const SubjectInfo subject = readSubjectInfo(db);
    // Built from the update location in config/config.ini and the subject's server folder.
    sChkURL =
        updateDescriptorUrl(updateLocation(sExePath + QStringLiteral("config/config.ini")), subject.folder);
    // The update object keeps its own copy; changing this member later does not reach it.
    softwareUpdate->sChkURL = sChkURL;
    // An empty subject table leaves the title empty.
    Label1->setText(subject.title);
    Label1->adjustSize();
    db.query(QStringLiteral("select * from geshu ")).next();
    // The countdown uses the clock's current time, read once here.
    rzpnlHome_Right->setCountdown(homeCountdownDays(db, Clock::current().now()));
}

void TFrm_Main::centreOnScreen() {
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // For a 1920×1040 area at (0, 0) and the 1127×706 window, the top-left goes to (396, 167),
    // integer division rounding down.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

QString TFrm_Main::statusPanelText() const {
    return Pnl_Bottom->firstPanelText();
}

// ------------------------------------------------------------- navigation

bool TFrm_Main::CheckSameClick(const QString& AMainFuncType) {
    // A repeat of the last choice returns true and the caller stops; any other code is recorded
    // and false lets the caller go on.
    if (AMainFuncType == currentFuncType)
        return true;
    currentFuncType = AMainFuncType;
    return false;
}

// Every panel is hidden first, so an unknown code leaves the content area empty.
void TFrm_Main::ShowPanel(const QString& main_function_type) {
    rzpnlMain_Home->hide();
    rzpnlKaoSDG->hide();
    rzpnlKaoSProblem->hide();
    pnlStimulateExam->hide();

    if (main_function_type == cstFirstPage) {
        rzpnlMain_Home->show();
    } else if (usesChapterPanel(main_function_type)) {
        rzpnlKaoSProblem->show();
        // The search bar belongs only to problem search; the other chapter-panel functions keep it
        // hidden.
        pnlSearch->hide();
        if (main_function_type == cstProblemSearch) {
            pnlSearch->show();
            TV->clear();
            LV->clearItems();
            // Set from the tree just cleared, before any search has filled it.
            LV->setVisible(treeNodeCount(TV) >= 2);
            // The search's problem types are built on the first visit only.
            if (!bSearchProblemTypeCreated) {
                IniCreateSearchProblemType();
                bSearchProblemTypeCreated = true;
            }
        }
    } else if (main_function_type == cstKSTG) {
        rzpnlKaoSDG->show();
    } else if (main_function_type == cstStimulateExam) {
        pnlStimulateExam->show();
        if (!bStimulateExamShowed) {
            pnlStimulateExam->IniShowComponent(examSession->choices.PeopleMacOrStimuTest);
            bStimulateExamShowed = true;
            pnlStimulateExam->fillFirstShowing();
        }
    }
}

void TFrm_Main::Img_HomePageClick() {
    state.main_function_type = cstFirstPage;
    if (CheckSameClick(cstFirstPage))
        return;
    // The home page may not be maximised, so returning to it undoes a maximised window.
    if (isMaximized())
        restoreNormalSize();
    ShowPanel(cstFirstPage);
}

void TFrm_Main::Img_KaoSTKClick() {
    state.main_function_type = cstKaoSTK;
    if (CheckSameClick(cstKaoSTK))
        return;
    ShowPanel(cstKaoSTK);
    IniShowRzTreeView(cstKaoSTK, TV);
    // Fewer than two nodes: nothing to select, so an empty list is shown.
    if (treeNodeCount(TV) < 2) {
        LV->clearItems();
        LV->show();
        return;
    }
    selectSecondNodeAndClick();
}

void TFrm_Main::Img_MySCClick() {
    openReviewList(cstMyShouCang);
}

void TFrm_Main::img_study_notesClick() {
    openReviewList(cstStudyNotes);
}

void TFrm_Main::Img_ErrorProblemClick() {
    openReviewList(cstErrorProblem);
}

// Shared by the favourites, notes and wrong-answer lists; they differ only in the code passed.
void TFrm_Main::openReviewList(const QString& listCode) {
    state.main_function_type = listCode;
    if (CheckSameClick(listCode))
        return;
    ShowPanel(listCode);
    showListTree(listCode);
}

void TFrm_Main::showListTree(const QString& listCode) {
    IniShowRzTreeView(listCode, TV);
    // Two or more nodes: the list shows and the second node's chapters fill it; otherwise the list
    // is hidden and emptied.
    if (treeNodeCount(TV) > 1) {
        LV->show();
        selectSecondNodeAndClick();
    } else {
        LV->hide();
        LV->clearItems();
    }
}

// With fewer than two nodes nothing is selected and TVClick returns without filling the list.
void TFrm_Main::selectSecondNodeAndClick() {
    TV->collapseAll();
    if (treeNodeCount(TV) > 1)
        TV->setCurrentItem(treeNodeAt(TV, 1));
    TVClick();
}

void TFrm_Main::Img_KaoSTGClick() {
    state.main_function_type = cstKSTG;
    if (CheckSameClick(cstKSTG))
        return;
    ShowPanel(cstKSTG);
    // The outline is read from the database on its first opening only.
    ensureOutlineFilled();
    if (treeNodeCount(dxDBTreeView1) == 0)
        return;
    QTreeWidgetItem* first = treeNodeAt(dxDBTreeView1, 0);
    QTreeWidgetItem* second = treeNodeAt(dxDBTreeView1, 1);
    // An outline with fewer than two nodes opens on nothing.
    if (!second)
        return;
    first->setExpanded(false);
    second->setExpanded(false);
    // The outline opens on a section's text: the second node, or its first section when it is a heading.
    QTreeWidgetItem* shown = second;
    // Follows first children down to a leaf: if the second node is a heading whose first child is
    // a section, that section is selected.
    while (shown->childCount() > 0)
        shown = shown->child(0);
    dxDBTreeView1->setCurrentItem(shown);
    // Called by hand, since setCurrentItem does not emit nodeClicked.
    dxDBTreeView1Click();
}

void TFrm_Main::ensureOutlineFilled() {
    if (!rzpnlKaoSDG->isFilled())
        rzpnlKaoSDG->fill(examOutlineTree(m_dm.db()));
}

// An unfilled outline is left alone: it is read fresh when first opened.
void TFrm_Main::reloadExamOutline() {
    if (rzpnlKaoSDG->isFilled())
        rzpnlKaoSDG->fill(examOutlineTree(m_dm.db()));
}

void TFrm_Main::openVendorPage(const QString& address) {
    // If no browser can be opened, the address is shown so the user can type it in.
    if (!QDesktopServices::openUrl(QUrl(address)))
        InfoDlg(QStringLiteral("无法打开浏览器，请在浏览器中访问：\n") + address);
}

// ------------------------------------------------------ chapter tree and list

void TFrm_Main::IniShowRzTreeView(const QString& AMainFuncType, ChapterTree* TV) {
    // The list belonged to a node of the tree being replaced.
    LV->clearItems();
    LV->hide();
    // The parameter `TV` hides the member of that name; the list cleared above is still the member
    // LV.
    TV->fill(chapterTreeSections(m_dm.db(), AMainFuncType));
}

void TFrm_Main::IniShowRzListView(const QString& AMainFuncType, const QString& ATreeID) {
    Database& db = m_dm.db();
    const ChapterListRows rows =
        chapterListRows(db, AMainFuncType, ATreeID, reviewListCounter(db, m_dm.baseData().lstAnswerInfo));
    LV->fill(rows.chapters);
    // The list shows only when the chosen node has chapters.
    LV->setVisible(LV->rowCount() > 0);
    if (rows.countFailed)
        PlainMessageBox(QStringLiteral("无收藏！"));
}

void TFrm_Main::TVClick() {
    // With fewer than two nodes there is no chapter to list.
    if (treeNodeCount(TV) < 2)
        return;
    QTreeWidgetItem* node = TV->currentItem();
    // Only a selected leaf fills the list; clicking a heading does nothing.
    if (!node || !node->isSelected() || node->childCount() > 0)
        return;
    const TTreeNodeContent* content = ChapterTree::contentOf(node);
    if (!content)
        return;
    // Copied into `state`, where IniShowRzListView and the practice window read it.
    state.TVData = *content;
    IniShowRzListView(state.main_function_type, state.TVData.FTreeID);
}

void TFrm_Main::LVDblClick() {
    const TListItemContent* chapter = LV->selectedContent();
    // bSingleClick is still set while a practice window is open, so a second double-click does
    // nothing.
    if (!chapter || state.bSingleClick)
        return;
    state.LVData = *chapter;
    state.bSingleClick = true;
    // Clears bSingleClick when openPracticeWindow returns or throws.
    FlagReset practiceClosed(state.bSingleClick);
    // The practice window starts from the chapter's first problem, titled with the chapter's
    // title.
    state.nOrderNum = 0;
    state.first_Row1 = state.LVData.FTreeTitle;
    openPracticeWindow();
}

void TFrm_Main::openPracticeWindow() {
    // It reads the chapter from `state`, and frees itself when it closes.
    auto* practice = new TFrm_Problem(m_dm, state, this);
    practice->Lbl_Title->setText(state.first_Row1);
    practice->setMainStatusText(statusPanelText());
    // Modal: returns only after the practice window closes.
    practice->exec();
}

// ------------------------------------------------------------ exam outline

void TFrm_Main::dxDBTreeView1Click() {
    QTreeWidgetItem* node = dxDBTreeView1->currentItem();
    // Headings have no text of their own; only leaves are loaded.
    if (!node || node->childCount() > 0)
        return;
    const QString text = examOutlineText(m_dm.db(), OutlinePanel::outlineIdOf(node));
    // The section's text goes to the outline's web view, whose OpenGL path the constructor
    // prepared.
    startLoadHTML(rzpnlKaoSDG->webBrowser(), text);
}

// ----------------------------------------------------------- window chrome

void TFrm_Main::imgMinClick() {
    showMinimized();
}

void TFrm_Main::imgMaxClick() {
    // The home page refuses to maximise, matching Img_HomePageClick's restore.
    if (state.main_function_type == cstFirstPage) {
        InfoDlg(QStringLiteral("首页不允许最大化！"));
        return;
    }
    if (isMaximized()) {
        restoreNormalSize();
        return;
    }
    showMaximized();
    // Shown until the mouse leaves the button, which then rests on its normal picture again.
    ImageDownPng(imgMax, imagesFolder() + QStringLiteral("max2.png"));
}

void TFrm_Main::restoreNormalSize() {
    showNormal();
    ImageDownPng(imgMax, imagesFolder() + QStringLiteral("max1.png"));
}

void TFrm_Main::imgCloseClick() {
    // Anything but OK keeps the program running.
    if (OKCancelDlg(QStringLiteral("确定退出系统？")) != mrOk)
        return;
    // Set before quitting, so the close event that follows is accepted without asking again.
    m_exitConfirmed = true;
    hide();
    QApplication::quit();
}

void TFrm_Main::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the system menu ask as the close picture does.
    if (m_exitConfirmed) {
        event->accept();
        return;
    }
    // The event is always refused here; on OK imgCloseClick ends the program through quit()
    // instead.
    event->ignore();
    runReported([this] { imgCloseClick(); });
}

} // namespace orlendo
