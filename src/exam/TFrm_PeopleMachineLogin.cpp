/*
 * Shows the full-screen login window over a background picture, falling back to a solid colour
 * when the picture is missing. Pictures are created before the labels and buttons, so the later
 * siblings are stacked above them. placeFor positions everything from the middle of the screen
 * width; it runs at construction and again on every show made by the program. The login button or
 * Enter opens the candidate dialog modally, and only an accepted dialog closes this window and
 * starts the exam through the session.
 */
#include "exam/TFrm_PeopleMachineLogin.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"
#include "exam/ExamScreen.h"
#include "exam/ExamSession.h"
#include "exam/TFrm_PeopleMachineType.h"
#include "util/PictureButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>

namespace orlendo {

TFrm_PeopleMachineLogin::TFrm_PeopleMachineLogin(ExamSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_session(session),
      m_background(imagesFolder() + QStringLiteral("LoginBg.jpg")) {
    setObjectName(QStringLiteral("Frm_PeopleMachineLogin"));
    // close() frees the window, so each use needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(yaheiFont(16));

    // Pictures first: the labels and buttons lie over them.
    imgTop = examPicture(QStringLiteral("LoginTop.png"), this);
    imgLeft = examPicture(QStringLiteral("LoginLeft.png"), this);
    imgRight = examPicture(QStringLiteral("LoginRight.png"), this);

    lblTitle = new QLabel(QStringLiteral("执业药师资格考试"), this);
    lblTitle->setFont(yaheiFont(32, true));
    lblTitle->setStyleSheet(QStringLiteral("color:#1c4f9c;"));
    lblTitle->adjustSize();

    lblNumber = new QLabel(QStringLiteral("准考证号："), this);
    lblNumber->adjustSize();
    edtNumber = new QLineEdit(QStringLiteral("00000000001"), this);
    edtNumber->setFrame(false);
    edtNumber->resize(160, 24);

    RzBitBtn1 = new PictureButton(QStringLiteral("登录考场"), this);
    RzBitBtn1->setPicture(imagesFolder() + QStringLiteral("LoginEnter.png"));
    RzBitBtn1->resize(94, 41);
    RzBitBtn2 = new PictureButton(QStringLiteral("退出考场"), this);
    RzBitBtn2->setPicture(imagesFolder() + QStringLiteral("LoginExit.png"));
    RzBitBtn2->resize(94, 41);
    connect(RzBitBtn1, &PictureButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn2, &PictureButton::clicked, this, [this] { RzBitBtn2Click(); });
    // Enter in the number field logs in like the button.
    connect(edtNumber, &QLineEdit::returnPressed, this, [this] { RzBitBtn1Click(); });

    fillScreen(this);
    placeFor(examScreenWidth(this));
}

// Positions are offsets from half the width. For W = 1920 the title goes to x 770, the number
// field to 960 and the two 94-wide buttons to 960 and 1066.
void TFrm_PeopleMachineLogin::placeFor(int W) {
    const int half = W / 2;
    lblTitle->move(half - 190, 92);
    imgTop->move(half - 380, 46);
    imgLeft->move(half - 379, 388);
    imgRight->move(half + 10, 390);
    lblNumber->move(half - 77, 215);
    edtNumber->move(half, 216);
    RzBitBtn1->move(half, 295);
    RzBitBtn2->move(half + 106, 295);
}

void TFrm_PeopleMachineLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, such as a restore by the window system, do not re-place the controls or
    // move the focus.
    if (!event->spontaneous())
        FormShow();
}

void TFrm_PeopleMachineLogin::FormShow() {
    placeFor(examScreenWidth(this));
    edtNumber->setFocus();
}

void TFrm_PeopleMachineLogin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x1e, 0x5a, 0xa8));
    else
        painter.drawPixmap(rect(), m_background);
}

void TFrm_PeopleMachineLogin::openCandidateWindow() {
    TFrm_PeopleMachineType candidate(m_session, this);
    // exec() blocks until the candidate dialog closes; a rejected dialog leaves the login window
    // open.
    if (candidate.exec() != QDialog::Accepted)
        return;
    // Started: both windows go, the exam begins with its part list.
    ExamSession& session = m_session;
    close();
    // The part list appears only when starting the exam succeeds.
    if (session.startExam())
        session.showPartListAndNotes();
}

void TFrm_PeopleMachineLogin::RzBitBtn1Click() {
    openCandidateWindow();
}

void TFrm_PeopleMachineLogin::RzBitBtn2Click() {
    close();
}

} // namespace orlendo
