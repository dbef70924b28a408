#pragma once

#include <QSplitter>

class QTreeWidget;

namespace orlendo {

// The body of the chapter and outline panels: a tree on the left and the
// content on the right. The tree gets the width its widest title needs
// (within limits) until the user moves the divider.
class TreeSplitter : public QSplitter {
public:
    // Takes `left` and `right` as its panes and fills `panel` with itself.
    TreeSplitter(QWidget* left, QWidget* right, QWidget* panel);

    void fitToTree(const QTreeWidget* tree);

private:
    bool m_movedByUser = false;
};

} // namespace orlendo
