/*
 * Lays out the toolbar's nine HoverPicture buttons from left to right in construction order, each
 * 113 by 113, and paints ToolBar.jpg stretched over the width they leave. m_nextLeft holds the
 * next button's left edge while the buttons are made, and afterwards marks where the fill starts.
 */
#include "app/MainToolBar.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"

#include <QPainter>

namespace orlendo {

namespace {
constexpr int kPictureWidth = 113;
}

MainToolBar::MainToolBar(QWidget* parent)
    : QWidget(parent), m_fill(imagesFolder() + QStringLiteral("ToolBar.jpg")) {
    setObjectName(QStringLiteral("pnlTool"));
    setFixedHeight(kHeight);
    setFont(yaheiFont(15, true));

    // The order of these calls fixes the buttons' positions: Img_HomePage at 0, Img_KaoSTK at 113,
    // and so on up to Img_SoftUpdate at 904.
    Img_HomePage = addPicture(QStringLiteral("Img_HomePage"), QStringLiteral("首页"));
    Img_KaoSTK = addPicture(QStringLiteral("Img_KaoSTK"), QStringLiteral("考试题库"));
    Img_KaoSTK->setToolTip(QStringLiteral("这是我的提示"));
    Img_KaoSTG = addPicture(QStringLiteral("Img_KaoSTG"), QStringLiteral("考试大纲"));
    Img_MySC = addPicture(QStringLiteral("Img_MySC"), QStringLiteral("我的收藏"));
    imgStimulationTest = addPicture(QStringLiteral("imgStimulationTest"), QStringLiteral("模拟考试"));
    ImgPeopleMachine = addPicture(QStringLiteral("ImgPeopleMachine"), QStringLiteral("人机对话"));
    Img_ProblemSearch = addPicture(QStringLiteral("Img_ProblemSearch"), QStringLiteral("试题搜索"));
    Img_ErrorProblem = addPicture(QStringLiteral("Img_ErrorProblem"), QStringLiteral("错题回顾"));
    Img_SoftUpdate = addPicture(QStringLiteral("Img_SoftUpdate"), QStringLiteral("软件升级"));
}

HoverPicture* MainToolBar::addPicture(const QString& name, const QString& caption) {
    auto* picture = new HoverPicture(name, HoverPicture::Kind::Toolbar, caption, this);
    picture->setGeometry(m_nextLeft, 0, kPictureWidth, kHeight);
    picture->setCursor(Qt::PointingHandCursor);
    m_nextLeft += kPictureWidth;
    return picture;
}

void MainToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill covers only the part to the right of the buttons. qMax keeps its width at zero when
    // the bar is narrower than the nine buttons (1017).
    const QRect rest(m_nextLeft, 0, qMax(0, width() - m_nextLeft), height());
    // Without the picture, the whole bar gets a flat light colour instead, behind the buttons too.
    if (m_fill.isNull())
        painter.fillRect(rect(), QColor(0xe8, 0xf0, 0xfa));
    else
        painter.drawPixmap(rest, m_fill);
}

} // namespace orlendo
