#include "app/MainTitleBar.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"
#include "app/WindowDrag.h"

#include <QLabel>
#include <QPainter>

namespace orlendo {

namespace {
// Distances of the window buttons' left edges from the right edge of the bar.
constexpr int kMinFromRight = 99;
constexpr int kMaxFromRight = 66;
constexpr int kCloseFromRight = 35;
const QSize kButtonSize(27, 22);
} // namespace

MainTitleBar::MainTitleBar(QWidget* parent)
    : QWidget(parent), m_background(imagesFolder() + QStringLiteral("TitleMain.png")) {
    setObjectName(QStringLiteral("rzpnlTop"));
    setFixedHeight(kHeight);

    imgLogo = new QLabel(this);
    imgLogo->setPixmap(QPixmap(imagesFolder() + QStringLiteral("Logo.png")));
    imgLogo->move(15, 3);
    imgLogo->adjustSize();
    imgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(QStringLiteral("Veltaro"), this);
    Label1->setFont(yaheiFont(16, true));
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Label1->move(125, 6);
    Label1->adjustSize();
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgMin = new HoverPicture(QStringLiteral("imgMin"), HoverPicture::Kind::WindowButton, QStringLiteral("–"),
                              this);
    imgMax = new HoverPicture(QStringLiteral("imgMax"), HoverPicture::Kind::WindowButton, QStringLiteral("□"),
                              this);
    imgClose = new HoverPicture(QStringLiteral("imgClose"), HoverPicture::Kind::WindowButton,
                                QStringLiteral("×"), this);
    imgMin->setToolTip(QStringLiteral("最小化"));
    imgMax->setToolTip(QStringLiteral("最大化"));
    imgClose->setToolTip(QStringLiteral("关闭"));
    for (HoverPicture* button : {imgMin, imgMax, imgClose}) {
        button->resize(kButtonSize);
        button->setCursor(Qt::PointingHandCursor);
    }
}

void MainTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x1e, 0x5a, 0xa8));
    else
        painter.drawPixmap(rect(), m_background);
}

void MainTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    imgMin->move(width() - kMinFromRight, -1);
    imgMax->move(width() - kMaxFromRight, -1);
    imgClose->move(width() - kCloseFromRight, -1);
}

void MainTitleBar::mousePressEvent(QMouseEvent* event) {
    if (!dragWindowBy(this, event))
        QWidget::mousePressEvent(event);
}

} // namespace orlendo
