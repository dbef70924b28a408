#pragma once

#include "exam/ExamClock.h"
#include "exam/ExamPaging.h"
#include "exam/PartOrder.h"
#include "storage/BaseData.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QShortcut;
class QTimer;

namespace orlendo {

class AnswerStatusPanel;
class HtmlView;
class PictureButton;
class TDm_Sqlite;
class TFrm_Knowledge;
class WindowTitleBar;

// The exam window: one question of the paper per page, the answer-status panel, previous and
// next, the calculator, the 150-minute clock and the hand-in. It shows the paper on the scratch
// tables; every answer is stored there as it is given, so closing the window never loses it.
//
// Page work runs one step at a time: recording an answer the page reports, and a move to another
// page (which first records the answer of the page being left, then applies the part-order rule,
// then loads the new page). A move asked for while a step runs waits for it; further moves asked
// for meanwhile are dropped, so a quick click is never lost and the pages never race.
class TFrm_PeopleMachineMain : public QWidget {
    Q_OBJECT
public:
    // Draws the paper (into the scratch tables) and returns the parts with their final counts, or
    // nothing when it failed (it has told the user why, and nothing half-written stays).
    using PaperAssembly = std::function<std::optional<QVector<TProblemTypeAndCountInfo>>()>;

    // The one way to start an exam: with an exam window open, brings it to the front and leaves
    // its paper alone; otherwise assembles a paper and opens a new window on it (null when the
    // assembly failed).
    static TFrm_PeopleMachineMain* startExam(TDm_Sqlite& dm, int PeopleMacOrStimuTest,
                                             const PaperAssembly& assemble, QWidget* parent = nullptr);
    static TFrm_PeopleMachineMain* current();

    TFrm_PeopleMachineMain(TDm_Sqlite& dm, int PeopleMacOrStimuTest, QVector<TProblemTypeAndCountInfo> parts,
                           QWidget* parent = nullptr);
    ~TFrm_PeopleMachineMain() override;

    // Tests shorten the minute of the clock.
    static void setClockTickMs(int ms);

    bool isIdle() const { return !m_stepRunning && m_steps.empty() && m_firstPageShown; }
    int currentPage() const { return m_paging.NowPageCount; }
    bool handedIn() const { return JiaoJuan_Flag == 1; }
    const ExamClock& clock() const { return m_clock; }

    // Navigation, as the buttons and keys do it.
    void btn_NextClick();
    void btn_PrevClick();
    void BtnOnclick(int page);
    void btn5Click();
    void btn3Click();

    WindowTitleBar* titleBar;
    PictureButton* img2;
    AnswerStatusPanel* ScrollBox1;
    QLabel* pnl7;
    QLabel* Image3;
    HtmlView* wb1;
    QLabel* pnl8;
    PictureButton* btn_Prev;
    PictureButton* btn_Next;
    PictureButton* btn3;
    PictureButton* btn5;
    QLabel* lbl5;
    QLabel* Label9;
    QLabel* lbl6;
    QLabel* lbl8;
    QProgressBar* ProgressBar1;
    QLabel* Lbl_Curr_Total;
    QLabel* Lbl_Total;
    QTimer* tmr1;
    TFrm_Knowledge* Frm_Knowledge;

Q_SIGNALS:
    // A page is on screen and answerable (or, after hand-in, shows its answer).
    void pageShown(int page);
    // Every step has run.
    void idle();
    // The hand-in has completed (the report was closed).
    void handedInChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Move { First, Previous, Next, Button };
    using Step = std::function<void(std::function<void()> done)>;

    void createTitleBar();
    QWidget* createHeader();
    QWidget* createCentre();
    QWidget* createFooter();
    void createShortcuts();

    void FormShow();
    void tmrtime1Timer();
    void PageStatus();
    void updateProgress();
    void markExamWindow();

    void runStep(Step step, bool isMove);
    void runNextStep();
    void requestMove(Move move, int target = 0);
    void moveStep(Move move, int target, const std::function<void()>& done);
    void showPage(const PageRequest& request, const std::function<void()>& done);
    void handInStep(const std::function<void()>& done);

    // Reads the answer the page holds for `page` and stores it; `then` runs afterwards in any case.
    void recordPageAnswer(int page, std::function<void()> then);
    void storePageAnswer(int page, const QString& answer, const QString& verdict);
    void wb1BeforeNavigate2(const QString& url, bool& cancel);
    void wb1PageCommand(const QString& url);
    void pickOption(QChar letter);
    void updateKeys();

    PartMove AnswerStatusNew(int current, int target);

    TDm_Sqlite& m_dm;
    int m_mode;
    QVector<TProblemTypeAndCountInfo> m_parts;
    ExamPaging m_paging;
    PartNoticeFlags m_noticeFlags;
    ExamClock m_clock;
    int JiaoJuan_Flag = 0;
    int m_totalPages = 0;
    int m_shownLevelType = 0;
    bool m_shown = false;
    bool m_firstPageShown = false;

    std::deque<std::pair<Step, bool>> m_steps;
    bool m_stepRunning = false;
    bool m_closeRecorded = false;
    bool m_handInQueued = false;
    quint64 m_loadSerial = 0;
    QList<QShortcut*> m_optionKeys;
    QList<QShortcut*> m_pageKeys;
};

} // namespace orlendo
