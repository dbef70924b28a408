/*
 * Builds the exam outline panel: a NavigableTree of outline nodes and a white right-hand panel,
 * both handed to a TreeSplitter. An HTML view is added to that panel the first time webBrowser is
 * called. fill rebuilds the tree from OutlineNode values and stores each node's optional id in the
 * item's data, which outlineIdOf reads back. Clicks and key moves in the tree leave the panel as
 * its own nodeClicked signal.
 */
#include "app/OutlinePanel.h"

#include "app/HoverPicture.h"
#include "app/NavigableTree.h"
#include "app/PixelFont.h"
#include "app/TreeSplitter.h"
#include "render/HtmlView.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace orlendo {

namespace {

// The item data role that holds an outline node's id; outlineIdOf reads the same role.
constexpr int kOutlineIdRole = Qt::UserRole;

QPixmap treePixmap(int index) {
    return QPixmap(imagesFolder() + QStringLiteral("TreeNode%1.png").arg(index));
}

// Sections of the second and third level get their own picture; every node
// shows the selected picture while selected.
QIcon nodeIcon(int level) {
    QIcon icon;
    // Levels 1 and 2 use TreeNode2.png and every other level uses TreeNode0.png. TreeNode3.png
    // replaces either one while the node is selected.
    icon.addPixmap(treePixmap(level == 1 || level == 2 ? 2 : 0), QIcon::Normal);
    icon.addPixmap(treePixmap(3), QIcon::Selected);
    return icon;
}

void addNodes(const std::vector<OutlineNode>& nodes, QTreeWidgetItem* parent, QTreeWidget* tree) {
    for (const OutlineNode& node : nodes) {
        // A null parent means a top-level item of the tree itself.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.title);
        item->setToolTip(0, node.title);
        item->setIcon(0, nodeIcon(node.level));
        // A node without an id gets no data, so outlineIdOf returns nullopt for it.
        if (node.id)
            item->setData(0, kOutlineIdRole, QVariant::fromValue(*node.id));
        // The recursion builds the whole subtree under this item before moving to the next
        // sibling, which keeps the source order.
        addNodes(node.children, item, tree);
    }
}

} // namespace

OutlinePanel::OutlinePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rzpnlKaoSDG"));
    dxDBTreeView1 = new NavigableTree(this);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    dxDBTreeView1->setHeaderHidden(true);
    dxDBTreeView1->setColumnCount(1);
    dxDBTreeView1->setIndentation(19);
    dxDBTreeView1->setFrameShape(QFrame::NoFrame);
    dxDBTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    dxDBTreeView1->setMouseTracking(true);
    dxDBTreeView1->setAttribute(Qt::WA_Hover);
    dxDBTreeView1->setFont(pixelFont(QStringLiteral("宋体"), 16));
    dxDBTreeView1->setIconSize(QSize(20, 20));
    dxDBTreeView1->setMinimumWidth(160);
    QPalette colours = dxDBTreeView1->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Highlight, QColor(166, 202, 240));
    colours.setColor(QPalette::HighlightedText, Qt::black);
    dxDBTreeView1->setPalette(colours);
    // A signal-to-signal connection: the panel forwards the tree's report unchanged.
    connect(dxDBTreeView1, &NavigableTree::nodeClicked, this, &OutlinePanel::nodeClicked);

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRight->setMinimumWidth(300);
    pnlRight->setAutoFillBackground(true);
    colours = pnlRight->palette();
    colours.setColor(QPalette::Window, Qt::white);
    pnlRight->setPalette(colours);
    auto* right = new QVBoxLayout(pnlRight);
    right->setContentsMargins(0, 0, 0, 0);

    splitter = new TreeSplitter(dxDBTreeView1, pnlRight, this);
}

void OutlinePanel::fill(const std::vector<OutlineNode>& roots) {
    // Updates stay off while the old items are cleared and the new ones are added, so the tree
    // repaints once at the end.
    dxDBTreeView1->setUpdatesEnabled(false);
    dxDBTreeView1->clear();
    addNodes(roots, nullptr, dxDBTreeView1);
    dxDBTreeView1->setUpdatesEnabled(true);
    // This is set even for an empty list of roots, so isFilled tells whether fill ran, not whether
    // the tree has nodes.
    m_filled = true;
}

std::optional<qint64> OutlinePanel::outlineIdOf(const QTreeWidgetItem* node) {
    if (!node)
        return std::nullopt;
    const QVariant id = node->data(0, kOutlineIdRole);
    // A null node and a node stored without an id both give nullopt.
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

HtmlView* OutlinePanel::webBrowser() {
    if (!WebBrowser1) {
        WebBrowser1 = new HtmlView(pnlRight);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        // pnlRight's layout is the QVBoxLayout made in the constructor, so the view fills the
        // right panel.
        pnlRight->layout()->addWidget(WebBrowser1);
    }
    return WebBrowser1;
}

} // namespace orlendo
