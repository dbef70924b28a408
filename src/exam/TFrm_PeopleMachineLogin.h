#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace orlendo {

class ExamSession;
class PictureButton;

// The computer-based exam's login window: full screen, the admission number
// (not checked, not kept), "登录考场" to the candidate window, "退出考场".
// Created per use; it frees itself when closed.
class TFrm_PeopleMachineLogin : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineLogin(ExamSession& session, QWidget* parent = nullptr);

    // Places the controls for the screen width `W`: across from its middle.
    void placeFor(int W);

    QLabel* lblTitle;
    QLabel* imgTop;
    QLabel* imgLeft;
    QLabel* imgRight;
    QLabel* lblNumber;
    QLineEdit* edtNumber;
    PictureButton* RzBitBtn1; // 登录考场
    PictureButton* RzBitBtn2; // 退出考场

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Opens the candidate window modally; it returns when that window closes.
    virtual void openCandidateWindow();

private:
    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

    ExamSession& m_session;
    QPixmap m_background;
};

} // namespace orlendo
