#include "exam/ExamSession.h"

#include "exam/ExamSetup.h"
#include "exam/TFrm_PeopleMachineMain.h"
#include "exam/TransactionFailure.h"
#include "storage/DataModule.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"

namespace orlendo {

ExamSession::ExamSession(TDm_Sqlite& dm, QObject* parent) : QObject(parent), m_dm(dm) {}

bool ExamSession::startExam() {
    if (QWidget* open = m_examWindow.data()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return false;
    }
    return assembleAndShow();
}

// Draws the paper and opens the exam window on it; a paper that cannot be drawn
// has been reported by then and leaves the previous one in place.
bool ExamSession::assembleAndShow() {
    auto assemble = [this]() -> std::optional<QVector<TProblemTypeAndCountInfo>> {
        BaseData& base = m_dm.baseData();
        try {
            m_lastPaper = assemblePaper(m_dm.db(), choices, base.arrProblemTypeAndCountInfo);
        } catch (const TransactionFailure& failure) {
            ProcessLog(QStringLiteral("组卷失败：") + failure.cause());
            InfoDlg(failure.userMessage());
            return std::nullopt;
        }
        return base.arrProblemTypeAndCountInfo;
    };
    TFrm_PeopleMachineMain* window =
        TFrm_PeopleMachineMain::startExam(m_dm, choices.PeopleMacOrStimuTest, assemble);
    if (!window)
        return false;
    m_examWindow = window;
    return true;
}

void ExamSession::showPartListAndNotes() {
    const BaseData& base = m_dm.baseData();
    InfoDlg(partListText(base.arrProblemTypeAndCountInfo));
    InfoDlg(base.sProblemTypeInfo);
}

} // namespace orlendo
