/*
 * Builds the chapter panel. The left pane stacks the hidden search panel over the tree, which
 * takes all the extra height. The right pane is the caption label pnl3, with the chapter list laid
 * into it to fill it when shown. TreeSplitter takes both panes, and since the list starts hidden,
 * the caption shows first.
 */
#include "app/ChapterPanel.h"

#include "app/ChapterList.h"
#include "app/ChapterTree.h"
#include "app/PixelFont.h"
#include "app/SearchPanel.h"
#include "app/TreeSplitter.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orlendo {

ChapterPanel::ChapterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rzpnlKaoSProblem"));
    pnlLeft = new QWidget(this);
    pnlLeft->setMinimumWidth(160);
    pnlSearch = new SearchPanel(pnlLeft);
    pnlSearch->hide();
    TV = new ChapterTree(pnlLeft);
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(pnlSearch);
    left->addWidget(TV, 1);

    pnl3 = new QLabel(QStringLiteral("当前没有记录数据"), this);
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

    splitter = new TreeSplitter(pnlLeft, pnl3, this);
}

} // namespace orlendo
