#pragma once

#include "app/ExamOutline.h"

#include <QWidget>

#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace orlendo {

class HtmlView;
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
    QTreeWidget* dxDBTreeView1;
    QWidget* pnlRight;
    HtmlView* WebBrowser1 = nullptr;

Q_SIGNALS:
    // A node was clicked, or Enter pressed on it.
    void nodeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_filled = false;
};

} // namespace orlendo
