/*
 * Turns mouse clicks and keyboard moves into the one nodeClicked signal.
 */
#include "app/NavigableTree.h"

#include <QKeyEvent>

namespace orlendo {

NavigableTree::NavigableTree(QWidget* parent) : QTreeWidget(parent) {
    connect(this, &QTreeWidget::itemClicked, this, [this] { Q_EMIT nodeClicked(); });
}

void NavigableTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    // The base class handles the key first, and the current item is then compared with the one
    // from before. Enter reports even when the node stays the same, and nothing is reported when
    // no item is current.
    QTreeWidget::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (currentItem() && (enter || currentItem() != before))
        Q_EMIT nodeClicked();
}

} // namespace orlendo
