#pragma once

#include "practice/ErrorFeedback.h"
#include "practice/QuestionDialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace orlendo {

struct RemoteResult;

// The error feedback window: the question previewed, ten kinds of fault to tick and an
// explanation. "确定" stores the report locally and then sends it to the maker's feedback
// database, off the window's thread; the window shows that it is sending and stays responsive.
class TFrm_Feedback : public QuestionDialog {
    Q_OBJECT
public:
    TFrm_Feedback(TDm_Sqlite& dm, TMainState& state, QWidget* parent = nullptr);

    // Opens the window modally on state.Error_Problem_Id and returns when it has closed.
    static void open(TDm_Sqlite& dm, TMainState& state, QWidget* parent);

    static const QString kThanks;
    static const QString kNeedsExplanation;
    static const QString kSent;
    static const QString kSendFailed;
    static const QString kStoredOnly;

    std::array<QCheckBox*, kFeedbackFlagCount> checkBoxes;
    QPlainTextEdit* Memo1;
    QLabel* lblSending;
    int IfExist = 0; // stored reports found for the question

Q_SIGNALS:
    // The remote save has ended (or was not tried); its message follows.
    void sendFinished();

protected:
    void loadStored() override;
    void save() override;

private:
    FeedbackReport reportFromControls() const;
    void remoteSaveFinished(const RemoteResult& result);
};

} // namespace orlendo
