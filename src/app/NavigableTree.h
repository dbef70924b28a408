#pragma once

#include <QTreeWidget>

namespace orlendo {

// A tree whose node is chosen by a click, by Enter, or by moving to it with the keys (arrows,
// Page Up/Down, Home, End, typing a title's first letters): each reports nodeClicked(), so the
// keyboard shows what a click shows.
class NavigableTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit NavigableTree(QWidget* parent = nullptr);

Q_SIGNALS:
    void nodeClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orlendo
