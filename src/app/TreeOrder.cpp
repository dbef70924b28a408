/*
 * Walks the tree in QTreeWidgetItemIterator's pre-order, which includes collapsed children, to
 * count nodes or to return the node at a zero-based index.
 */
#include "app/TreeOrder.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orlendo {

int treeNodeCount(const QTreeWidget* tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem* treeNodeAt(const QTreeWidget* tree, int index) {
    if (index < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        if (index-- == 0)
            return *it;
    }
    return nullptr;
}

} // namespace orlendo
