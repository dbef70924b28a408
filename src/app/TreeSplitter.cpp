/*
 * The tree pane gets stretch 0 and the content pane stretch 1, so resizing changes only the
 * content.
 */
#include "app/TreeSplitter.h"

#include <QVBoxLayout>

namespace orlendo {

TreeSplitter::TreeSplitter(QWidget* left, QWidget* right, QWidget* panel) : QSplitter(Qt::Horizontal, panel) {
    setChildrenCollapsible(false);
    setHandleWidth(4);
    addWidget(left);
    addWidget(right);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // Starting sizes out of 1127 pixels: 256 for the tree and 871 for the content.
    setSizes({kTreeWidth, 1127 - kTreeWidth});

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

} // namespace orlendo
