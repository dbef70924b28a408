#include "exam/ExamSession.h"

#include "exam/ExamSetup.h"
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

// Until the exam window shows the paper, the start tells what was drawn.
bool ExamSession::assembleAndShow() {
    BaseData& base = m_dm.baseData();
    try {
        m_lastPaper = assemblePaper(m_dm.db(), choices, base.arrProblemTypeAndCountInfo);
    } catch (const TransactionFailure& failure) {
        ProcessLog(QStringLiteral("组卷失败：") + failure.cause());
        InfoDlg(failure.userMessage());
        return false;
    }
    QString text = QStringLiteral("试卷已生成：");
    for (const PaperPart& part : m_lastPaper)
        text += QStringLiteral("\n%1 %2题").arg(part.name).arg(part.onPaper);
    InfoDlg(text);
    return true;
}

void ExamSession::showPartListAndNotes() {
    const BaseData& base = m_dm.baseData();
    InfoDlg(partListText(base.arrProblemTypeAndCountInfo));
    InfoDlg(base.sProblemTypeInfo);
}

} // namespace orlendo
