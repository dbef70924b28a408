#pragma once

#include <QWidget>

class QLabel;

namespace orlendo {

class ChapterList;
class ChapterTree;
class SearchPanel;
class TreeSplitter;

// The chapter panel (`rzpnlKaoSProblem`): the search box (`pnlSearch`, shown
// only for the search list) over the chapter tree on the left, a splitter,
// and on the right `pnl3`, whose caption shows wherever the chapter list is hidden.
class ChapterPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChapterPanel(QWidget* parent = nullptr);

    TreeSplitter* splitter;
    QWidget* pnlLeft;
    SearchPanel* pnlSearch;
    ChapterTree* TV;
    QLabel* pnl3;
    ChapterList* LV;
};

} // namespace orlendo
