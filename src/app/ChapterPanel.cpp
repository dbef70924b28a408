#include "app/ChapterPanel.h"

#include "app/ChapterList.h"
#include "app/ChapterTree.h"
#include "app/PixelFont.h"
#include "app/TreeWidth.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace orlendo {

namespace {
constexpr int kTreeWidth = 256;
constexpr int kWidestTree = 360;
} // namespace

ChapterPanel::ChapterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rzpnlKaoSProblem"));
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);

    pnlLeft = new QWidget(splitter);
    pnlLeft->setMinimumWidth(160);
    pnlSearch = new QWidget(pnlLeft);
    pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    pnlSearch->hide();
    TV = new ChapterTree(pnlLeft);
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(pnlSearch);
    left->addWidget(TV, 1);

    pnl3 = new QLabel(QStringLiteral("当前没有记录数据"), splitter);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    pnl3->setAlignment(Qt::AlignCenter);
    pnl3->setFont(yaheiFont(21));
    pnl3->setAutoFillBackground(true);
    pnl3->setMinimumWidth(300);
    LV = new ChapterList(pnl3);
    LV->hide();
    auto* right = new QVBoxLayout(pnl3);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(LV);

    splitter->addWidget(pnlLeft);
    splitter->addWidget(pnl3);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTreeWidth, 1127 - kTreeWidth});

    connect(splitter, &QSplitter::splitterMoved, this, [this] { m_splitterMoved = true; });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void ChapterPanel::fitTreeWidth() {
    if (!m_splitterMoved)
        fitSplitterToTree(splitter, TV, kTreeWidth, kWidestTree);
}

} // namespace orlendo
