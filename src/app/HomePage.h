#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace orlendo {

class ClickableLabel;
class PictureButton;

// The home page's content (`rzpnlHome_Right`): the exam-date countdown, the
// start picture and the column of home-page buttons over a stretched
// background. The controls keep their places when the page grows.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // Shows the days left until the exam (negative once it has passed).
    void setCountdown(int days);

    QLabel* imgDateBefore;
    QLabel* lbl_showDate;
    QLabel* imgDateAfter;
    ClickableLabel* Label2;
    PictureButton* on_line_problem;
    PictureButton* Img_phone;
    PictureButton* img_study_notes;
    PictureButton* Image1;
    PictureButton* Image12;
    PictureButton* Img_Mnks;
    PictureButton* Image14;
    PictureButton* Image15;
    QLabel* lblContact;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureButton* addButton(const QString& caption, const QString& picture, const QRect& geometry);
    QLabel* addPicture(const QString& picture, const QPoint& at);
    void placeDateAfter();

    QPixmap m_background;
};

} // namespace orlendo
