#include "app/TreeSplitter.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orlendo {

namespace {

constexpr int kTreeWidth = 256;
constexpr int kWidestTree = 360;

int depthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++depth;
    return depth;
}

} // namespace

TreeSplitter::TreeSplitter(QWidget* left, QWidget* right, QWidget* panel) : QSplitter(Qt::Horizontal, panel) {
    setChildrenCollapsible(false);
    setHandleWidth(4);
    addWidget(left);
    addWidget(right);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({kTreeWidth, 1127 - kTreeWidth});
    connect(this, &QSplitter::splitterMoved, this, [this] { m_movedByUser = true; });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

void TreeSplitter::fitToTree(const QTreeWidget* tree) {
    if (m_movedByUser)
        return;
    constexpr int kMargins = 28; // decoration, item padding and the frame
    const int root = tree->rootIsDecorated() ? tree->indentation() : 0;
    int needed = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        const int text = tree->fontMetrics().horizontalAdvance((*it)->text(0));
        needed = qMax(needed,
                      root + tree->indentation() * depthOf(*it) + tree->iconSize().width() + text + kMargins);
    }
    const int width = qBound(kTreeWidth, needed, kWidestTree);
    const int total = this->width() > 0 ? this->width() : 1127;
    setSizes({width, qMax(0, total - width - handleWidth())});
}

} // namespace orlendo
