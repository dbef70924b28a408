#pragma once

class QSplitter;
class QTreeWidget;

namespace orlendo {

// Gives the tree, the first pane of `splitter`, the width its widest title
// needs (collapsed nodes included), kept between `minWidth` and `maxWidth`.
void fitSplitterToTree(QSplitter* splitter, const QTreeWidget* tree, int minWidth, int maxWidth);

} // namespace orlendo
