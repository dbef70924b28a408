#pragma once

#include <QDialog>
#include <QPixmap>
#include <QVector>

class QLabel;

namespace orlendo {

class ExamSession;
class PictureButton;

// The computer-based exam's candidate window: full screen, the sample
// candidate's data, back, and start. Start sets the computer-based exam's
// choices (every subject, the first exam type) and closes the window
// accepted; whoever opened it then starts the exam.
class TFrm_PeopleMachineType : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineType(ExamSession& session, QWidget* parent = nullptr);

    // Places the controls for the screen width `W`.
    void placeFor(int W);

    QLabel* lblTitle;
    QLabel* imgFrame;
    QLabel* imgPhoto;
    QLabel* imgNotice;
    QVector<QLabel*> dataLabels;
    PictureButton* SpeedButton1; // back
    PictureButton* SpeedButton2; // start

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

    ExamSession& m_session;
    QPixmap m_background;
};

} // namespace orlendo
