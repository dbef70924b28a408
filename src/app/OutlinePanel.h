#pragma once

#include "app/ExamOutline.h"

#include <QWidget>

#include <optional>
#include <vector>

class QTreeWidgetItem;

namespace orlendo {

class HtmlView;
class NavigableTree;
class TreeSplitter;

// The exam outline panel (`rzpnlKaoSDG`): the outline tree on the left, a
// splitter, and the HTML view of a section's text on the right. The view is
// made on first use, so the program starts without the web engine.
class OutlinePanel : public QWidget {
    Q_OBJECT
public:
    explicit OutlinePanel(QWidget* parent = nullptr);

    void fill(const std::vector<OutlineNode>& roots);
    bool isFilled() const { return m_filled; }
    static std::optional<qint64> outlineIdOf(const QTreeWidgetItem* node);

    // The HTML view, made when first asked for.
    HtmlView* webBrowser();

    TreeSplitter* splitter;
    NavigableTree* dxDBTreeView1;
    QWidget* pnlRight;
    HtmlView* WebBrowser1 = nullptr;

Q_SIGNALS:
    // A node was clicked, or chosen with the keys.
    void nodeClicked();

private:
    bool m_filled = false;
};

} // namespace orlendo
