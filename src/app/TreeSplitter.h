#pragma once

#include <QSplitter>

namespace orlendo {

// The body of the chapter and outline panels: a tree 256 pixels wide on the
// left and the content on the right. The tree keeps its width when the
// window grows; only the user moves the divider.
class TreeSplitter : public QSplitter {
public:
    static constexpr int kTreeWidth = 256;

    // Takes `left` and `right` as its panes and fills `panel` with itself.
    TreeSplitter(QWidget* left, QWidget* right, QWidget* panel);
};

} // namespace orlendo
