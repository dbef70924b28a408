#pragma once

#include "app/ChapterCatalog.h"
#include "app/NavigableTree.h"

#include <memory>
#include <vector>

namespace orlendo {

// The chapter tree `TV`: top-level sections and their chapter groups. Each
// chapter-group node owns its TTreeNodeContent, which goes with the node.
class ChapterTree : public NavigableTree {
    Q_OBJECT
public:
    explicit ChapterTree(QWidget* parent = nullptr);

    void fill(const std::vector<ChapterTreeSection>& sections);
    // The content of a chapter-group node; nullptr for a top-level node.
    static const TTreeNodeContent* contentOf(const QTreeWidgetItem* node);
    const TTreeNodeContent* selectedContent() const;

    // Selected node background.
    static const QColor kSelectedColour;
};

} // namespace orlendo
