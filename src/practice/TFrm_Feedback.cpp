/*
 * Builds and drives the error feedback dialog on top of QuestionDialog: a check box per entry of
 * kFeedbackFlags in two columns, and a required explanation. loadStored fills the controls from a
 * report stored locally. save() checks the explanation, stores locally, then reads the server
 * connection string from config. With no server it finishes at once; otherwise it sends in the
 * background with the window busy. remoteSaveFinished restores the window, emits sendFinished,
 * shows the outcome and accepts in every case.
 */
#include "practice/TFrm_Feedback.h"

#include "app/MainState.h"
#include "practice/RemoteFeedback.h"
#include "storage/DataModule.h"
#include "storage/IniFile.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/WindowText.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orlendo {

const QString TFrm_Feedback::kThanks =
    QStringLiteral("感谢您对我们的支持和帮助,您反馈的问题我们将尽快处理,并进行定期更新,更新完成之后,"
                   "您所反馈的问题将修改正确。");
const QString TFrm_Feedback::kNeedsExplanation = QStringLiteral("错题反馈时，错误的附加说明不能为空");
const QString TFrm_Feedback::kSent = QStringLiteral("错题反馈成功！");
const QString TFrm_Feedback::kSendFailed = QStringLiteral("错题反馈失败！");
const QString TFrm_Feedback::kStoredOnly =
    QStringLiteral("错题反馈已保存在本机。未设置反馈服务器（config.ini 的 [Feedback]），本次反馈没有发送。");

namespace {
// Fixed pixel positions of the check-box columns; the left column starts one pixel lower than the
// right.
constexpr int kLeftColumn = 21;
constexpr int kRightColumn = 259;
constexpr int kLeftTop = 357;
constexpr int kRightTop = 356;
constexpr int kRowStep = 23;
const QColor kCaptionColour(0x1e, 0x5a, 0xa8);

// The font is set before adjustSize so the label is sized for the bold caption text.
QLabel* caption(const QString& text, const QPoint& position, QWidget* parent) {
    QLabel* label = colouredLabel(text, kCaptionColour, parent);
    label->setFont(windowFont({QStringLiteral("微软雅黑")}, 13, true));
    label->move(position);
    label->adjustSize();
    return label;
}
} // namespace

TFrm_Feedback::TFrm_Feedback(TDm_Sqlite& dm, TMainState& state, QWidget* parent)
    : QuestionDialog(dm, state, QStringLiteral("错题反馈"), QSize(977, 289), PreviewWindow::Feedback,
                     parent) {
    setObjectName(QStringLiteral("Frm_Feedback"));
    caption(QStringLiteral("其他错误反馈"), QPoint(kLeftColumn, 336), this);
    for (int i = 0; i < kFeedbackFlagCount; ++i) {
        const FeedbackFlag& flag = kFeedbackFlags[i];
        auto* box = new QCheckBox(QString::fromUtf8(flag.label), this);
        box->setObjectName(QString::fromLatin1(flag.checkBox));
        // The first half of the flags goes left, the rest right. Example with 10 flags: i = 0..4
        // fill left rows 0..4 and i = 5..9 fill right rows 0..4. Left row 2 sits at y = 357 + 46 -
        // 2 = 401.
        const bool left = i < kFeedbackFlagCount / 2;
        const int row = left ? i : i - kFeedbackFlagCount / 2;
        box->move(left ? kLeftColumn : kRightColumn, (left ? kLeftTop : kRightTop) + row * kRowStep - 2);
        box->adjustSize();
        checkBoxes[i] = box;
    }
    caption(QStringLiteral("错误的附加说明"), QPoint(490, 336), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(490, 353, 493, 113);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlaceholderText(QStringLiteral("请说明错误之处（必填）"));

    auto* thanks = new QLabel(kThanks, this);
    thanks->setObjectName(QStringLiteral("lblThanks"));
    thanks->setWordWrap(true);
    thanks->setGeometry(kLeftColumn, 474, 962, 28);
    QPalette grey = thanks->palette();
    grey.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    thanks->setPalette(grey);

    lblSending = colouredLabel(QStringLiteral("正在发送错题反馈……"), kCaptionColour, this);
    lblSending->setObjectName(QStringLiteral("lblSending"));
    lblSending->setGeometry(640, 507, 340, 34);
    lblSending->hide();

    // Each call moves Memo1 right after the given box, so it ends up after the last check box,
    // with the OK button next.
    for (QCheckBox* box : checkBoxes)
        setTabOrder(box, Memo1);
    setTabOrder(Memo1, btnOk);
}

void TFrm_Feedback::open(TDm_Sqlite& dm, TMainState& state, QWidget* parent) {
    auto* window = new TFrm_Feedback(dm, state, parent);
    // exec() runs a local event loop until the dialog closes, so the background send's reply can
    // still be delivered meanwhile.
    window->exec();
}

void TFrm_Feedback::loadStored() {
    // Looked up with the chapter's kind, the one a report is saved with, in every list.
    const std::optional<FeedbackReport> stored = loadFeedback(m_dm.db(), questionId(), questionKind());
    // Only 0 or 1: whether a stored report was found.
    IfExist = stored ? 1 : 0;
    if (!stored)
        return;
    for (int i = 0; i < kFeedbackFlagCount; ++i)
        checkBoxes[i]->setChecked(stored->flags[i]);
    Memo1->setPlainText(stored->content);
}

FeedbackReport TFrm_Feedback::reportFromControls() const {
    FeedbackReport report;
    report.levelId = questionId();
    report.levelType = questionKind();
    for (int i = 0; i < kFeedbackFlagCount; ++i)
        report.flags[i] = checkBoxes[i]->isChecked();
    report.content = Memo1->toPlainText();
    return report;
}

void TFrm_Feedback::save() {
    // Ignores a second OK while a send is in progress, so only one remote send runs at a time.
    if (isBusy())
        return;
    const FeedbackReport report = reportFromControls();
    if (!hasExplanation(report.content)) {
        InfoDlg(kNeedsExplanation);
        Memo1->setFocus();
        return;
    }
    try {
        // Stored locally first, so the report survives a failed or unconfigured send. On a local
        // failure nothing is sent and the window stays open.
        saveFeedbackLocally(m_dm.db(), report);
    } catch (const DatabaseError& error) {
        ErrorBox(error.message()); // nothing stored; the report stays in the window
        return;
    }
    IfExist = 1;
    const QString server =
        feedbackConnectionString(IniFile(m_dm.sExePath + QStringLiteral("config/config.ini")));
    if (server.isEmpty()) {
        remoteSaveFinished({RemoteOutcome::NotConfigured, {}});
        return;
    }
    RemoteFeedbackRow row;
    row.xueke = m_state.keMuName;
    row.chapterTitle = m_state.first_Row1;
    row.report = report;
    // Busy, sending label and cursor are all undone in remoteSaveFinished.
    setBusy(true);
    lblSending->show();
    setCursor(Qt::BusyCursor);
    // this is the receiver, so the result comes back on the window's thread.
    sendFeedbackInBackground(server, row, this,
                             [this](const RemoteResult& result) { remoteSaveFinished(result); });
}

void TFrm_Feedback::remoteSaveFinished(const RemoteResult& result) {
    // Restored before the message box, whose modal loop would otherwise leave the window looking
    // busy.
    setBusy(false);
    lblSending->hide();
    unsetCursor();
    // Emitted before the message so listeners learn the end before the user dismisses the box.
    Q_EMIT sendFinished();
    switch (result.outcome) {
    case RemoteOutcome::Sent:
        InfoDlg(kSent);
        break;
    case RemoteOutcome::Failed:
        ProcessLog(QStringLiteral("TFrm_Feedback: the report on question %1 was not sent: %2")
                       .arg(questionId())
                       .arg(result.cause));
        InfoDlg(kSendFailed);
        break;
    case RemoteOutcome::NotConfigured:
        InfoDlg(kStoredOnly);
        break;
    }
    // Accepted whatever the outcome, since the report is already stored locally.
    accept();
}

} // namespace orlendo
