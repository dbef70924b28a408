/*
 * Shows a full-screen, frameless candidate confirmation dialog: a background picture, a title,
 * fixed candidate details, a photo and notice picture, and two buttons. Positions are offsets from
 * half the screen width, computed in placeFor at construction and again on each show the program
 * triggers. Return rejects the dialog; Start replaces the session's choices with
 * computerExamChoices from the base data and the current choices, then accepts.
 */
#include "exam/TFrm_PeopleMachineType.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"
#include "exam/ExamScreen.h"
#include "exam/ExamSession.h"
#include "exam/ExamSetup.h"
#include "storage/DataModule.h"
#include "util/PictureButton.h"

#include <QLabel>
#include <QPainter>
#include <QShowEvent>

namespace orlendo {

namespace {

// One label per line; the leading spaces line up the shorter captions with the longer ones.
const char* const kCandidateData[] = {"      姓名：测试考生",
                                      "      性别：男",
                                      "准考证号：00000001",
                                      "报考专业：测试专业",
                                      "报考级别：测试级别",
                                      "证件类型：身份证",
                                      "证件编号：110105199001011234",
                                      "所在考场：XX大学考场",
                                      "当前场次：测试场次",
                                      "所在教室：01教室",
                                      "所在单位：测试单位"};

// Data labels start at y=130 and step 33 px, so the eleventh lands at 130 + 10*33 = 460.
constexpr int kDataTop = 130;
constexpr int kDataStep = 33;

} // namespace

TFrm_PeopleMachineType::TFrm_PeopleMachineType(ExamSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_session(session),
      m_background(imagesFolder() + QStringLiteral("CandidateBg.jpg")) {
    setObjectName(QStringLiteral("Frm_PeopleMachineType"));
    setFont(yaheiFont(19));

    imgFrame = examPicture(QStringLiteral("CandidateFrame.png"), this);
    imgPhoto = examPicture(QStringLiteral("CandidatePhoto.png"), this);
    imgNotice = examPicture(QStringLiteral("CandidateNotice.png"), this);

    lblTitle = new QLabel(QStringLiteral("执业药师资格考试"), this);
    lblTitle->setFont(yaheiFont(24, true));
    lblTitle->setStyleSheet(QStringLiteral("color:navy;"));
    lblTitle->adjustSize();
    for (const char* text : kCandidateData) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->adjustSize();
        dataLabels << label;
    }

    SpeedButton1 = new PictureButton(QStringLiteral("返回"), this);
    SpeedButton1->setPicture(imagesFolder() + QStringLiteral("CandidateReturn.png"));
    SpeedButton1->resize(115, 51);
    SpeedButton2 = new PictureButton(QStringLiteral("开始考试"), this);
    SpeedButton2->setPicture(imagesFolder() + QStringLiteral("CandidateStart.png"));
    SpeedButton2->resize(115, 51);
    connect(SpeedButton1, &PictureButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &PictureButton::clicked, this, [this] { SpeedButton2Click(); });

    fillScreen(this);
    placeFor(examScreenWidth(this));
}

void TFrm_PeopleMachineType::placeFor(int W) {
    // Every position is an offset from the horizontal centre; e.g. W=1920 gives half 960, the
    // title at x=632 and the data column at x=874.
    const int half = W / 2;
    lblTitle->move(half - 328, 50);
    imgFrame->move(half - 106, 110);
    imgPhoto->move(half - 328, 110);
    imgNotice->move(half - 328, 370);
    for (int i = 0; i < dataLabels.size(); ++i)
        dataLabels[i]->move(half - 86, kDataTop + i * kDataStep);
    SpeedButton1->move(half + 60, 520);
    SpeedButton2->move(half + 180, 520);
}

void TFrm_PeopleMachineType::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows from the window system skip the relayout; shows from the program re-place the widgets
    // for the current screen width.
    if (!event->spontaneous())
        FormShow();
}

void TFrm_PeopleMachineType::FormShow() {
    placeFor(examScreenWidth(this));
}

void TFrm_PeopleMachineType::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A missing or unreadable background file leaves a null pixmap, and white is painted instead.
    if (m_background.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawPixmap(rect(), m_background);
}

void TFrm_PeopleMachineType::SpeedButton1Click() {
    reject();
}

void TFrm_PeopleMachineType::SpeedButton2Click() {
    // The choices are recomputed before accept, so they are already in the session when exec
    // returns Accepted.
    m_session.choices = computerExamChoices(m_session.dataModule().baseData(), m_session.choices);
    accept();
}

} // namespace orlendo
