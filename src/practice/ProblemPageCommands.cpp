// The page commands of the practice window: every click a page reports by navigating to
// "http://" + word + argument arrives here, one handler per word. Commands run one at a time, in
// the order they came; a command that waits for the page holds back the next.

#include "practice/Collection.h"
#include "practice/ProgressColumn.h"
#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_Feedback.h"
#include "practice/TFrm_Notes.h"
#include "practice/TFrm_Problem.h"
#include "practice/TFrm_ProblemBusy.h"
#include "render/HtmlView.h"
#include "storage/DataModule.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"

namespace orlendo {

namespace {

TFrm_Problem::ReviewWindowOpener& notesOpener() {
    static TFrm_Problem::ReviewWindowOpener opener = &TFrm_Notes::open;
    return opener;
}

TFrm_Problem::ReviewWindowOpener& feedbackOpener() {
    static TFrm_Problem::ReviewWindowOpener opener = &TFrm_Feedback::open;
    return opener;
}

// A failing statement stops the command and is shown; the window goes on.
template <typename Work> void reportingErrors(Work&& work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        ErrorBox(error.message());
    }
}

} // namespace

// Held by a running command and its continuations; when the last copy goes, the next command runs.
class TFrm_Problem::CommandTurn {
public:
    explicit CommandTurn(TFrm_Problem& window) : m_window(&window) {}
    ~CommandTurn() {
        if (m_window)
            QMetaObject::invokeMethod(m_window, &TFrm_Problem::runNextCommand, Qt::QueuedConnection);
    }
    CommandTurn(const CommandTurn&) = delete;
    CommandTurn& operator=(const CommandTurn&) = delete;

private:
    QPointer<TFrm_Problem> m_window;
};

void TFrm_Problem::setNotesWindowOpener(ReviewWindowOpener opener) {
    notesOpener() = std::move(opener);
}

void TFrm_Problem::setFeedbackWindowOpener(ReviewWindowOpener opener) {
    feedbackOpener() = std::move(opener);
}

void TFrm_Problem::wb1BeforeNavigate2(const QString& url, bool& cancel) {
    // Only decides here: the page cannot be read inside the engine's callback.
    cancel = parsePageCommand(url).cancelsNavigation();
}

void TFrm_Problem::handlePageCommand(const QString& url) {
    m_pendingCommands.enqueue(url);
    if (!m_commandRunning)
        runNextCommand();
}

void TFrm_Problem::runNextCommand() {
    m_commandRunning = !m_pendingCommands.isEmpty();
    if (!m_commandRunning)
        return;
    const PageCommand command = parsePageCommand(m_pendingCommands.dequeue());
    const auto turn = std::make_shared<CommandTurn>(*this);
    if (command.answeredPanel)
        m_board.markAnswered(*command.answeredPanel);
    switch (command.word) {
    case PageCommandWord::Collect:
        collectCommand(command, turn);
        break;
    case PageCommandWord::Feedback:
        feedbackCommand(command);
        break;
    case PageCommandWord::Notes:
        notesCommand(command);
        break;
    case PageCommandWord::Progress:
        progressCommand(command, turn);
        break;
    case PageCommandWord::None:
        break;
    }
}

void TFrm_Problem::collectCommand(const PageCommand& command, const Turn& turn) {
    if (!command.isWellFormed())
        return;
    const QString buttonId = QStringLiteral("scbt_") + command.questionId;
    const CollectedQuestion question{command.questionId.toLongLong(), m_state.LVData.FLevelType.toInt(),
                                     m_state.LVData.FTreeID.toLongLong()};
    wb1->readElementValues({buttonId}, this, [this, buttonId, question, turn](const ElementValues& page) {
        const QString caption = page.value(buttonId);
        if (caption.isNull()) {
            // No such button on the page, or the page did not answer: nothing changes.
            if (!page.answered())
                ProcessLog(
                    QStringLiteral("TFrm_Problem: the page did not give the caption of %1").arg(buttonId));
            return;
        }
        BusyScope busy(*this);
        reportingErrors([&] {
            if (toggleCollect(m_dm.db(), caption, question) == CollectChange::Collected) {
                wb1->writeElementValues({{buttonId, kUncollectCaption}});
                InfoDlg(QStringLiteral("收藏成功"));
            } else {
                InfoDlg(QStringLiteral("取消收藏成功"));
                wb1->writeElementValues({{buttonId, kCollectCaption}});
            }
        });
    });
}

void TFrm_Problem::feedbackCommand(const PageCommand& command) {
    if (!command.isWellFormed())
        return;
    m_state.Error_Problem_Id = command.questionId;
    BusyScope busy(*this);
    if (feedbackOpener())
        feedbackOpener()(m_dm, m_state, this);
}

void TFrm_Problem::notesCommand(const PageCommand& command) {
    if (!command.isWellFormed())
        return;
    m_state.Error_Problem_Id = command.questionId;
    BusyScope busy(*this);
    if (notesOpener())
        notesOpener()(m_dm, m_state, this);
    // Refreshed after every visit, whether or not a note was saved.
    reportingErrors([&] {
        wb1->writeElementValues(
            {{QStringLiteral("notes_") + command.questionId,
              notesCaption(m_dm.db(), command.questionId.toLongLong(), m_state.LVData.FLevelType.toInt())}});
    });
}

void TFrm_Problem::progressCommand(const PageCommand& command, const Turn& turn) {
    if (!command.isWellFormed()) {
        progressColumn->showProgress(m_board.done(), m_board.notDone());
        return;
    }
    const int number = *command.questionNumber;
    const QString resultId = QStringLiteral("result_") + command.questionId;
    wb1->readElementValues({resultId}, this, [this, number, resultId, turn](const ElementValues& page) {
        if (m_board.applyResult(number, page.value(resultId)) && m_statusGroup)
            m_statusGroup->refresh(number);
        progressColumn->showProgress(m_board.done(), m_board.notDone());
    });
}

} // namespace orlendo
