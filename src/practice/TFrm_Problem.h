#pragma once

#include "app/MainState.h"
#include "practice/PageCommand.h"
#include "practice/StatusPanels.h"

#include <QDialog>
#include <QQueue>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace orlendo {

class HtmlView;
class PictureButton;
class ProgressColumn;
class StatusPanelGrid;
class TDm_Sqlite;
class WindowStatusBar;
class WindowTitleBar;

// The practice window: every question of one chapter on one page, with a column of numbered
// answer-status panels and progress counters beside it. It reads the chapter from the main
// window's state (LVData, main_function_type, first_Row1, nOrderNum), is shown modally and frees
// itself when closed.
class TFrm_Problem : public QDialog {
    Q_OBJECT
public:
    TFrm_Problem(TDm_Sqlite& dm, TMainState& state, QWidget* parent = nullptr);
    ~TFrm_Problem() override;

    // The notes window (TFrm_Notes) and the feedback window (TFrm_Feedback), opened modally by
    // the page's "note" and "ctsc" buttons; they read state.Error_Problem_Id. While none is
    // set, those buttons only record the question.
    using ReviewWindowOpener = std::function<void(TDm_Sqlite& dm, TMainState& state, QWidget* parent)>;
    static void setNotesWindowOpener(ReviewWindowOpener opener);
    static void setFeedbackWindowOpener(ReviewWindowOpener opener);

    // The first status panel mirrors the main window's.
    void setMainStatusText(const QString& text);

    // The page and every status panel are shown.
    bool isReady() const { return m_pageLoaded && m_panelsBuilt; }
    const StatusPanelBoard& board() const { return m_board; }
    StatusPanelGrid* statusGroup() const { return m_statusGroup; }

    WindowTitleBar* titleBar;
    QLabel* Lbl_Title;
    PictureButton* imgMin;
    PictureButton* imgMax;
    PictureButton* imgClose;
    HtmlView* wb1;
    QScrollArea* scrollBox;
    ProgressColumn* progressColumn; // the scroll box's contents
    QLabel* Lbl_Result;
    QLabel* Lbl_Not_Result;
    QLabel* LblTotal;
    WindowStatusBar* StatusBar1;

public Q_SLOTS:
    void done(int result) override;

Q_SIGNALS:
    // The page and all status panels are shown (pageLoaded false: the page could not be shown).
    void ready(bool pageLoaded);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createTitleBar();
    QWidget* createBody();
    void createStatusBar();

    void FormShow();
    void pageShown(bool ok);
    void generalPanel(int total);
    void BtnOnclick(int number);
    void escapePressed();
    void imgMinClick();
    void imgMaxClick();
    void checkReady();

    // Page commands (ProblemPageCommands.cpp), one handler per command word.
    class CommandTurn;
    using Turn = std::shared_ptr<CommandTurn>;
    void wb1BeforeNavigate2(const QString& url, bool& cancel);
    void handlePageCommand(const QString& url);
    void runNextCommand();
    void collectCommand(const PageCommand& command, const Turn& turn);
    void feedbackCommand(const PageCommand& command);
    void notesCommand(const PageCommand& command);
    void progressCommand(const PageCommand& command, const Turn& turn);

    // The page load, message boxes and the notes and feedback windows run the event loop; a close
    // asked for meanwhile waits for them.
    class BusyScope;
    void finishPendingClose();

    TDm_Sqlite& m_dm;
    TMainState& m_state;
    StatusPanelBoard m_board;
    StatusPanelGrid* m_statusGroup = nullptr;
    bool m_shown = false;
    bool m_pageLoaded = false;
    bool m_pageOk = false;
    bool m_panelsBuilt = false;
    bool m_readyReported = false;
    QQueue<QString> m_pendingCommands;
    bool m_commandRunning = false;
    int m_busy = 0;
    bool m_closePending = false;
    int m_pendingResult = Rejected;
    QRect m_normalGeometry; // before the window was maximised
    bool m_escapePending = false;
};

} // namespace orlendo
