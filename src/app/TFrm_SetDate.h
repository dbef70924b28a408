#pragma once

#include "util/StripDialog.h"

class QDateEdit;
class QPushButton;

namespace orlendo {

class TDm_Sqlite;

// The exam-date window: a date picker with a drop-down calendar in Chinese and "确定" / "取消".
// "确定" stores the date as the one exam date and tells the home page the new countdown.
// Lives as long as the main window and is shown modally on demand.
class TFrm_SetDate : public StripDialog {
    Q_OBJECT
public:
    explicit TFrm_SetDate(TDm_Sqlite& dm, QWidget* parent = nullptr);

    QDateEdit* Dk_SetDate;
    QPushButton* btnOk;
    QPushButton* btnCancel;

Q_SIGNALS:
    // The days left until the date just stored (the home page's countdown).
    void countdownChanged(int days);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOkClick();
    void btnCancelClick();

    TDm_Sqlite& m_dm;
};

} // namespace orlendo
