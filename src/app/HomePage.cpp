/*
 * Lays out the home page at fixed pixel positions. addPicture and addButton place the controls,
 * each loading its image from the images folder. The countdown number sits between two pictures
 * that read as text around it. setCountdown writes the number and calls placeDateAfter, which
 * widens the label to fit and pushes the trailing picture right. paintEvent stretches the
 * background over the page, or fills a pale colour when that picture failed to load.
 */
#include "app/HomePage.h"

#include "app/ClickableLabel.h"
#include "app/HoverPicture.h"
#include "app/PixelFont.h"
#include "app/VendorLinks.h"
#include "util/PictureButton.h"

#include <QLabel>
#include <QPainter>

namespace orlendo {

namespace {
const QColor kDarkGrey(0x40, 0x40, 0x40);
// Left edge shared by the five stacked buttons, each placed about 78 pixels below the one above.
constexpr int kColumnLeft = 752;
const QSize kColumnButton(206, 35);
constexpr int kDateAfterLeft = 426; // where the word after a short number starts
// Pixels kept between the end of the number and the word picture after it.
constexpr int kDateGap = 3;

// Sets WindowText, the palette role a QLabel draws its text with.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
} // namespace

HomePage::HomePage(QWidget* parent)
    : QWidget(parent), m_background(imagesFolder() + QStringLiteral("HomeBg.jpg")) {
    setObjectName(QStringLiteral("rzpnlHome_Right"));
    // Design size that the absolute child positions below are laid out against.
    resize(1012, 522);

    imgDateBefore = addPicture(QStringLiteral("HomeDateBefore.png"), {244, 62});
    lbl_showDate = new QLabel(QStringLiteral("0"), this);
    lbl_showDate->setFont(pixelFont(QStringLiteral("Tahoma"), 19));
    setTextColour(lbl_showDate, kDarkGrey);
    // Starts 26 wide, so it ends at 424, just before the picture at kDateAfterLeft (426).
    lbl_showDate->setGeometry(398, 62, 26, 28);
    lbl_showDate->setAlignment(Qt::AlignCenter);
    imgDateAfter = addPicture(QStringLiteral("HomeDateAfter.png"), {kDateAfterLeft, 62});

    // The separator lines take the hand cursor too, like the click targets around them.
    addPicture(QStringLiteral("HomeLine.png"), {244, 102})->setCursor(Qt::PointingHandCursor);
    Label2 = new ClickableLabel(QStringLiteral("在这里设置[考试]天数"), this);
    Label2->setFont(pixelFont(QStringLiteral("Tahoma"), 14, true));
    setTextColour(Label2, kDarkGrey);
    Label2->move(244, 118);
    Label2->adjustSize();
    addPicture(QStringLiteral("HomeLine.png"), {244, 148})->setCursor(Qt::PointingHandCursor);

    on_line_problem = addButton(QStringLiteral("在线题库"), QStringLiteral("HomeOnline.png"),
                                QRect(QPoint(kColumnLeft, 49), kColumnButton));
    Img_phone = addButton(QStringLiteral("手机题库"), QStringLiteral("HomePhone.png"),
                          QRect(QPoint(kColumnLeft, 126), kColumnButton));
    img_study_notes = addButton(QStringLiteral("学习笔记"), QStringLiteral("HomeNotes.png"),
                                QRect(QPoint(kColumnLeft, 204), kColumnButton));
    Image1 = addButton(QStringLiteral("数据备份"), QStringLiteral("HomeBackup.png"),
                       QRect(QPoint(kColumnLeft, 282), kColumnButton));
    Image12 = addButton(QStringLiteral("数据还原"), QStringLiteral("HomeRestore.png"),
                        QRect(QPoint(kColumnLeft, 360), kColumnButton));
    Img_Mnks =
        addButton(QStringLiteral("进入题库"), QStringLiteral("HomeStart.png"), QRect(318, 331, 261, 68));
    Image14 = addButton(QStringLiteral("官方网站"), QStringLiteral("HomeSite.png"), QRect(598, 185, 82, 26));
    Image15 = addButton(QStringLiteral("最新资讯"), QStringLiteral("HomeNews.png"), QRect(598, 225, 82, 26));

    lblContact = new QLabel(vendor::kContact, this);
    lblContact->setFont(yaheiFont(13));
    setTextColour(lblContact, kDarkGrey);
    lblContact->setGeometry(335, 232, 250, 44);
    lblContact->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void HomePage::setCountdown(int days) {
    lbl_showDate->setText(QString::number(days));
    placeDateAfter();
}

// The label height is unchanged; only its width follows the text, with 26 as the floor. Example:
// text 40 pixels wide gives a label 42 wide, and the picture moves to max(426, 398 + 42 + 3) =
// 443. A short number keeps width 26, which puts the picture at max(426, 427) = 427.
void HomePage::placeDateAfter() {
    // A long number pushes the word after it to the right instead of running under it.
    const int textWidth = lbl_showDate->fontMetrics().horizontalAdvance(lbl_showDate->text());
    const int width = qMax(26, textWidth + 2);
    lbl_showDate->resize(width, lbl_showDate->height());
    imgDateAfter->move(qMax(kDateAfterLeft, lbl_showDate->x() + width + kDateGap), imgDateAfter->y());
}

// The button is created with the page as parent, so the page owns and deletes it.
PictureButton* HomePage::addButton(const QString& caption, const QString& picture, const QRect& geometry) {
    auto* button = new PictureButton(caption, this);
    button->setGeometry(geometry);
    button->setPicture(imagesFolder() + picture);
    return button;
}

// adjustSize fits the label to the loaded pixmap before it is returned.
QLabel* HomePage::addPicture(const QString& picture, const QPoint& at) {
    auto* label = new QLabel(this);
    label->setPixmap(QPixmap(imagesFolder() + picture));
    label->move(at);
    label->adjustSize();
    return label;
}

// The picture is scaled to rect(), so it stretches as the page grows while the controls keep their
// positions.
void HomePage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0xf4, 0xf8, 0xfd));
    else
        painter.drawPixmap(rect(), m_background);
}

} // namespace orlendo
