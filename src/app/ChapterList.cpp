/*
 * Shows chapters as a three-column read-only table. fill() turns each TListItemContent into a row
 * whose first cell, a ChapterRowItem, keeps a copy of the content; contentAt() and
 * selectedContent() read that copy back from column 0 by cast. A delegate paints even rows in
 * kEvenRowColour and the current row bold in kFocusedTextColour, and the currentCellChanged
 * connection repaints the viewport so that styling follows the focus. A double-click and Enter on
 * a selected row both end in chapterChosen().
 */
#include "app/ChapterList.h"

#include "app/PixelFont.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace orlendo {

const QColor ChapterList::kEvenRowColour(233, 245, 254);
const QColor ChapterList::kFocusedTextColour(0, 0, 128);

namespace {

// Column-0 item that carries the row's chapter. Its text is the chapter label FChapters, and the
// stored copy lives as long as the item does.
class ChapterRowItem : public QTableWidgetItem {
public:
    explicit ChapterRowItem(const TListItemContent& content)
        : QTableWidgetItem(content.FChapters), m_content(content) {}
    const TListItemContent& content() const { return m_content; }

private:
    TListItemContent m_content;
};

// Alternating row colours and the focused row in bold navy.
class ChapterRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Row parity picks the background: rows 0, 2, 4 get kEvenRowColour, odd rows get the palette's
    // Button colour. The current row is found through the view in option->widget and drawn bold,
    // with Text and HighlightedText both set to navy, so it looks the same selected or not.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush =
            index.row() % 2 == 0 ? ChapterList::kEvenRowColour : option->palette.color(QPalette::Button);
        // The view is null when the option carries no item view, and then no row is treated as
        // current.
        const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
        if (view && view->currentIndex().row() == index.row()) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::Text, ChapterList::kFocusedTextColour);
            option->palette.setColor(QPalette::HighlightedText, ChapterList::kFocusedTextColour);
        }
        // Clearing State_HasFocus stops the style drawing a focus frame around the single cell.
        option->state &= ~QStyle::State_HasFocus;
    }
};

// The item is enabled and selectable but lacks Qt::ItemIsEditable, so its cells cannot be edited.
QTableWidgetItem* readOnlyItem(QTableWidgetItem* item) {
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ChapterList::ChapterList(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("LV"));
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("章节"), QStringLiteral("标题"), QStringLiteral("总题数")});
    setFont(yaheiFont(16));
    horizontalHeader()->setFont(yaheiFont(16));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(60);
    // The label and count columns keep their widths; the title takes the room that is left,
    // so that long titles show whole where the window allows.
    setColumnWidth(0, 90);
    setColumnWidth(1, 333);
    setColumnWidth(2, 332);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(32);
    setShowGrid(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new ChapterRowDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(166, 202, 240));
    setPalette(colours);

    // The double-clicked row and column are not passed on with the signal.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { Q_EMIT chapterChosen(); });
    // The focused row is drawn differently: repaint the rows it leaves and enters.
    connect(this, &QTableWidget::currentCellChanged, viewport(), qOverload<>(&QWidget::update));
}

// Updates are off while the rows are rebuilt, so the table paints once at the end. Example: three
// chapters give rows 0 to 2, each with a label, a title (also set as tooltip, since the title
// column elides on the right) and FProblemCount, and the current cell then moves to (0,0). An
// empty vector leaves zero rows and no current cell.
void ChapterList::fill(const std::vector<TListItemContent>& chapters) {
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(int(chapters.size()));
    for (int row = 0; row < int(chapters.size()); ++row) {
        const TListItemContent& chapter = chapters[size_t(row)];
        setItem(row, 0, readOnlyItem(new ChapterRowItem(chapter)));
        auto* title = readOnlyItem(new QTableWidgetItem(chapter.FTreeTitle));
        title->setToolTip(chapter.FTreeTitle);
        setItem(row, 1, title);
        setItem(row, 2, readOnlyItem(new QTableWidgetItem(chapter.FProblemCount)));
    }
    if (rowCount() > 0)
        setCurrentCell(0, 0);
    setUpdatesEnabled(true);
}

// Removes every row; the header labels set in the constructor stay.
void ChapterList::clearItems() {
    clearContents();
    setRowCount(0);
}

// Returns nullptr when the row is out of range or its column-0 item is not a ChapterRowItem. The
// pointer stays valid only until the rows are next replaced.
const TListItemContent* ChapterList::contentAt(int row) const {
    const auto* rowItem = dynamic_cast<const ChapterRowItem*>(item(row, 0));
    return rowItem ? &rowItem->content() : nullptr;
}

// With SelectRows and SingleSelection, every selected item lies in one row, so the first item's
// row names the chapter.
const TListItemContent* ChapterList::selectedContent() const {
    const QList<QTableWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : contentAt(selected.first()->row());
}

// Return or Enter emits chapterChosen only when a chapter is selected, and the key is then
// consumed. Every other key, and Enter with no selection, goes to the table's own handling.
void ChapterList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedContent()) {
        Q_EMIT chapterChosen();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace orlendo
