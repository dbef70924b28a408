/*
 * For every node, adds the root decoration, the indentation by depth, the icon width, the text
 * advance and a fixed margin. The splitter's first pane gets the largest sum, bounded by minWidth
 * and maxWidth.
 */
#include "app/TreeWidth.h"

#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orlendo {

namespace {

int depthOf(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++depth;
    return depth;
}

} // namespace

void fitSplitterToTree(QSplitter* splitter, const QTreeWidget* tree, int minWidth, int maxWidth) {
    constexpr int kMargins = 28; // decoration, item padding and the frame
    const int root = tree->rootIsDecorated() ? tree->indentation() : 0;
    int needed = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        const int text = tree->fontMetrics().horizontalAdvance((*it)->text(0));
        // For example, indentation 20 with a decorated root, a depth-2 node, a 16-pixel icon and
        // 100-pixel text give 20 + 40 + 16 + 100 + 28 = 204.
        needed = qMax(needed,
                      root + tree->indentation() * depthOf(*it) + tree->iconSize().width() + text + kMargins);
    }
    const int width = qBound(minWidth, needed, maxWidth);
    // Before the splitter has a width, a total of 1127 is used. The content pane gets what is left
    // after the handle, never less than 0.
    const int total = splitter->width() > 0 ? splitter->width() : 1127;
    splitter->setSizes({width, qMax(0, total - width - splitter->handleWidth())});
}

} // namespace orlendo
