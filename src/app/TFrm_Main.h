#pragma once

#include "app/HoverPicture.h"
#include "app/MainState.h"
#include "exam/ExamSetupPanel.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTreeWidget;

namespace orlendo {

class ChapterList;
class ChapterPanel;
class ChapterTree;
class ExamSession;
class HomePage;
class MainStatusBar;
class MainTitleBar;
class MainToolBar;
class OutlinePanel;
class PictureButton;
class SearchJob;
class SearchPanel;
class SoftwareUpdate;
struct SearchJobResult;
class TDm_Sqlite;
class TFrm_SetDate;
class TFrm_data_bak;
class TFrm_data_huiF;

// The window the user works in: borderless, with its own title bar, a
// toolbar of pictures that choose the function on screen, four content
// panels of which one shows at a time, and a status bar. Closing it (after
// confirmation) ends the program. It holds the state the windows it opens
// read (`state`).
class TFrm_Main : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Main(TDm_Sqlite& dm, QWidget* parent = nullptr);
    ~TFrm_Main() override;

    TMainState state;
    QString currentFuncType; // code of the last navigation acted on; empty at start
    bool bStimulateExamShowed = false;
    bool bSearchProblemTypeCreated = false;
    QString sExePath;
    QString sChkURL;                // address of the update descriptor; empty without an update location
    SoftwareUpdate* softwareUpdate; // the update check a second after showing, and the toolbar's

    // Navigation
    void ShowPanel(const QString& main_function_type);
    bool CheckSameClick(const QString& AMainFuncType);

    // Chapter tree and list
    void IniShowRzTreeView(const QString& AMainFuncType, ChapterTree* TV);
    void IniShowRzListView(const QString& AMainFuncType, const QString& ATreeID);
    void TVClick();
    void LVDblClick();

    // Exam set-up: mode 0 the computer-based exam, 1 the simulated test.
    void PeopleMacAndStimuTestPro(int mode);
    ExamSession* examSession; // the exam choices and the one exam open at a time

    // Exam outline
    void dxDBTreeView1Click();
    // Rebuilds the outline tree from the bank, as after the database file was replaced.
    void reloadExamOutline();

    // Search: the ticked kinds' codes, and the search of the text in them.
    void GetSearchProblemTypeOfChecked(QStringList& codes) const;
    void Button1Click();
    bool isSearching() const;

    // The text of the status bar's first panel (the practice window shows it too).
    QString statusPanelText() const;

    // Title bar
    MainTitleBar* rzpnlTop;
    QLabel* Label1;
    HoverPicture* imgMin;
    HoverPicture* imgMax;
    HoverPicture* imgClose;

    // Toolbar
    MainToolBar* pnlTool;
    HoverPicture* Img_HomePage;
    HoverPicture* Img_KaoSTK;
    HoverPicture* Img_KaoSTG;
    HoverPicture* Img_MySC;
    HoverPicture* imgStimulationTest;
    HoverPicture* ImgPeopleMachine;
    HoverPicture* Img_ProblemSearch;
    HoverPicture* Img_ErrorProblem;
    HoverPicture* Img_SoftUpdate;

    // Home-page services: the exam-date, backup and restore windows, made on first use, then kept.
    TFrm_SetDate* Frm_SetDate = nullptr;
    TFrm_data_bak* Frm_data_bak = nullptr;
    TFrm_data_huiF* Frm_data_huiF = nullptr;

    // Content panels
    QWidget* rzpnlMain_Home;
    HomePage* rzpnlHome_Right;
    QLabel* lbl_showDate;
    ChapterPanel* rzpnlKaoSProblem;
    ChapterTree* TV;
    ChapterList* LV;
    QLabel* pnl3;
    SearchPanel* pnlSearch;
    OutlinePanel* rzpnlKaoSDG;
    QTreeWidget* dxDBTreeView1;
    ExamSetupPanel* pnlStimulateExam;

    MainStatusBar* Pnl_Bottom;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Opens the chapter in `state.LVData` for practice and returns when the
    // practice window has closed.
    virtual void openPracticeWindow();

private:
    void buildPanels();
    void connectHandlers();
    void FormShow();
    void loadShowData();
    void centreOnScreen();

    void Img_HomePageClick();
    void Img_KaoSTKClick();
    void Img_KaoSTGClick();
    void Img_MySCClick();
    void img_study_notesClick();
    void Img_ErrorProblemClick();
    void openReviewList(const QString& listCode);
    void Img_ProblemSearchClick();
    void imgStimulationTestClick();
    void ImgPeopleMachineClick();
    void Img_SoftUpdateClick();
    void Label2Click();
    void Image1Click();
    void Image12Click();
    void openVendorPage(const QString& address);
    void showRestoredData();

    void imgMinClick();
    void imgMaxClick();
    void imgCloseClick();
    void restoreNormalSize();

    void showListTree(const QString& listCode);
    void selectSecondNodeAndClick();
    void IniCreateSearchProblemType();
    void searchFinished(const SearchJobResult& result);
    void ensureOutlineFilled();

    TDm_Sqlite& m_dm;
    bool m_shown = false;
    std::unique_ptr<SearchJob> m_search; // made on the first search
    bool m_exitConfirmed = false;
};

} // namespace orlendo
