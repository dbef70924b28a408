#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace orlendo {

// Nodes of a tree counted top to bottom, collapsed children included (the
// node at index 1 is the first child of the first top-level node when it has one).
int treeNodeCount(const QTreeWidget* tree);
QTreeWidgetItem* treeNodeAt(const QTreeWidget* tree, int index); // nullptr past the end

} // namespace orlendo
