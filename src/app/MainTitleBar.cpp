/*
 * Builds the main window's title bar on the shared WindowTitleBar, with TitleMain.png as its
 * background. It adds a logo label, shows the base's title label in a larger bold font, and places
 * three hover buttons that anchorRight keeps at fixed distances from the right edge.
 */
#include "app/MainTitleBar.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"

#include <QLabel>

namespace orlendo {

namespace {
// Distances of the window buttons' left edges from the right edge of the bar.
constexpr int kMinFromRight = 99;
// With buttons 27 wide, a bar of width W puts Min at W-99 to W-72, Max at W-66 to W-39 and Close
// at W-35 to W-8, leaving gaps of 6 and 4.
constexpr int kMaxFromRight = 66;
constexpr int kCloseFromRight = 35;
constexpr int kButtonTop = -1;
const QSize kButtonSize(27, 22);
} // namespace

MainTitleBar::MainTitleBar(QWidget* parent)
    : WindowTitleBar(imagesFolder() + QStringLiteral("TitleMain.png"), kHeight, parent) {
    setObjectName(QStringLiteral("rzpnlTop"));

    imgLogo = new QLabel(this);
    imgLogo->setPixmap(QPixmap(imagesFolder() + QStringLiteral("Logo.png")));
    imgLogo->move(15, 3);
    imgLogo->adjustSize();
    // The logo ignores the mouse, so a press on it reaches the bar beneath.
    imgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Label1 points at the base's title label, so styling it styles the title that is shown.
    Label1 = title();
    Label1->setFont(yaheiFont(16, true));
    setTitlePosition(QPoint(125, 6));
    setTitle(QStringLiteral("Veltaro"));

    // The caption is what each button draws when its pictures are missing.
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
    anchorRight(imgMin, kMinFromRight, kButtonTop);
    anchorRight(imgMax, kMaxFromRight, kButtonTop);
    anchorRight(imgClose, kCloseFromRight, kButtonTop);
}

} // namespace orlendo
