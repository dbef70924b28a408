#pragma once

#include "practice/QuestionDialog.h"

class QPlainTextEdit;

namespace orlendo {

// The study notes window: the question previewed, its note in a text field, "确定" saves the
// note as an entry of the notes list and closes, "退出" closes without saving.
class TFrm_Notes : public QuestionDialog {
    Q_OBJECT
public:
    TFrm_Notes(TDm_Sqlite& dm, TMainState& state, QWidget* parent = nullptr);

    // Opens the window modally on state.Error_Problem_Id and returns when it has closed.
    static void open(TDm_Sqlite& dm, TMainState& state, QWidget* parent);

    QPlainTextEdit* Memo1;

protected:
    void loadStored() override;
    void save() override;
};

} // namespace orlendo
