#pragma once

#include "app/ChapterCatalog.h"

#include <QTreeWidget>

#include <memory>
#include <vector>

namespace orlendo {

// The chapter tree `TV`: top-level sections and their chapter groups. Each
// chapter-group node owns its TTreeNodeContent, which goes with the node.
class ChapterTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ChapterTree(QWidget* parent = nullptr);

    void fill(const std::vector<ChapterTreeSection>& sections);
    // The content of a chapter-group node; nullptr for a top-level node.
    static const TTreeNodeContent* contentOf(const QTreeWidgetItem* node);
    const TTreeNodeContent* selectedContent() const;

    // Selected node background.
    static const QColor kSelectedColour;

Q_SIGNALS:
    // A node was clicked, or Enter pressed on it.
    void nodeClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orlendo
