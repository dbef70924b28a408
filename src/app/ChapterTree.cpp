/*
 * Draws the chapter tree. fill() builds top-level items that carry only a title, plus child
 * ChapterNode items that each keep a copy of their TTreeNodeContent, which contentOf() and
 * selectedContent() recover by cast. A delegate fixes the row height at 33, fills the selected row
 * with kSelectedColour and recolours the hovered text; the mouse tracking and WA_Hover set in the
 * constructor are what let State_MouseOver reach it. Moving the current item expands it and all
 * its ancestors.
 */
#include "app/ChapterTree.h"

#include "app/HoverPicture.h"
#include "app/PixelFont.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace orlendo {

const QColor ChapterTree::kSelectedColour(166, 202, 240);

namespace {

constexpr int kRowHeight = 33;
const QColor kHotText(0x1a, 0x5f, 0xb4);

// Owns a heap copy of the content through unique_ptr, which is freed with the node.
class ChapterNode : public QTreeWidgetItem {
public:
    ChapterNode(QTreeWidgetItem* parent, const TTreeNodeContent& content)
        : QTreeWidgetItem(parent), m_content(std::make_unique<TTreeNodeContent>(content)) {}
    const TTreeNodeContent* content() const { return m_content.get(); }

private:
    std::unique_ptr<TTreeNodeContent> m_content;
};

// Whole-row selection on the selected colour, the text of the node under the
// mouse in the link colour (hot tracking), rows 33 high.
class ChapterNodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

    // The selection fill is painted by hand and State_Selected is then cleared, so the style draws
    // the item as unselected on top of it and adds no highlight of its own. Hover changes only the
    // text colour. When the option carries no widget, the application style draws the item.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (opt.state & QStyle::State_Selected) {
            painter->fillRect(opt.rect, ChapterTree::kSelectedColour);
            opt.state &= ~QStyle::State_Selected;
        }
        if (opt.state & QStyle::State_MouseOver)
            opt.palette.setColor(QPalette::Text, kHotText);
        opt.state &= ~QStyle::State_HasFocus;
        const QWidget* view = opt.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    }
};

// Builds the path TreeNode<index>.png in the images folder; fill() uses index 0 for sections and 1
// for groups.
QIcon treePicture(int index) {
    return QIcon(imagesFolder() + QStringLiteral("TreeNode%1.png").arg(index));
}

} // namespace

ChapterTree::ChapterTree(QWidget* parent) : NavigableTree(parent) {
    setObjectName(QStringLiteral("TV"));
    setHeaderHidden(true);
    setColumnCount(1);
    // Top-level items get no expand arrows; they open when they or a child become current.
    setRootIsDecorated(false);
    setIndentation(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFont(yaheiFont(16));
    setIconSize(QSize(20, 20));
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new ChapterNodeDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, kSelectedColour);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(true);

    // A selected node opens, as the tree expands the selection by itself.
    connect(this, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* current) {
        // Walks from the new current item up to the root, so selecting a group also opens its
        // section. A null current item, as after clear(), does nothing.
        for (QTreeWidgetItem* node = current; node; node = node->parent())
            node->setExpanded(true);
    });
}

// clear() deletes the old items and, with them, the ChapterNode contents that earlier contentOf()
// pointers referred to. Each of the two icons is loaded once and shared by all rows of its level.
void ChapterTree::fill(const std::vector<ChapterTreeSection>& sections) {
    setUpdatesEnabled(false);
    clear();
    const QIcon sectionPicture = treePicture(0);
    const QIcon groupPicture = treePicture(1);
    for (const ChapterTreeSection& section : sections) {
        auto* top = new QTreeWidgetItem(this, QStringList{section.title});
        top->setIcon(0, sectionPicture);
        top->setToolTip(0, section.title);
        for (const TTreeNodeContent& group : section.groups) {
            auto* node = new ChapterNode(top, group);
            node->setText(0, group.FTreeTitle);
            node->setToolTip(0, group.FTreeTitle);
            node->setIcon(0, groupPicture);
        }
    }
    setUpdatesEnabled(true);
}

// Top-level items are plain QTreeWidgetItem, so the cast fails for them and for null, giving
// nullptr.
const TTreeNodeContent* ChapterTree::contentOf(const QTreeWidgetItem* node) {
    const auto* chapterNode = dynamic_cast<const ChapterNode*>(node);
    return chapterNode ? chapterNode->content() : nullptr;
}

// Single selection allows at most one selected item; a selected section gives nullptr.
const TTreeNodeContent* ChapterTree::selectedContent() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : contentOf(selected.first());
}

} // namespace orlendo
