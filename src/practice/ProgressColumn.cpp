/*
 * Lays out a fixed-width column with three coloured counter labels stacked at the top, a
 * three-entry colour legend below them and, once added, a status grid beneath the legend. The
 * constructor sizes the widget to stop where the grid will start. addStatusGroup replaces any
 * earlier grid and grows the height to fit it. showTotal and showProgress only rewrite counter
 * texts and then reapply the counter width.
 */
#include "practice/ProgressColumn.h"

#include "practice/StatusPanelGrid.h"
#include "util/WindowText.h"

#include <QFrame>
#include <QLabel>

namespace orlendo {

namespace {

constexpr int kCounterLeft = 22;
constexpr int kCounterWidth = 131;
constexpr int kCounterHeight = 17;
// One top per counter, in the order the constructor creates them; with a height of 17 each counter
// is 2 pixels above the next (14 + 17 = 31, then 33).
constexpr int kCounterTops[] = {14, 33, 52};
constexpr QPoint kLegendTopLeft(8, 76);
constexpr int kLegendSquare = 20;
constexpr int kLegendStep = 64;
// The status group box sits below the legend, 10 pixels apart, and ends 10 above the column's end.
constexpr int kGroupBoxTop = 76 + kLegendSquare + 10;
constexpr int kBottomMargin = 10;

QFont counterFont() {
    return windowFont({QStringLiteral("MS Sans Serif")}, 11, true);
}

} // namespace

ProgressColumn::ProgressColumn(int width, QWidget* parent) : QWidget(parent) {
    // The height is kGroupBoxTop (76 + 20 + 10 = 106) until a grid is added, so the column ends
    // just below the legend.
    setFixedSize(width, kGroupBoxTop);
    Lbl_Result = colouredLabel(kInitialCompletedText, QColor(0x00, 0x80, 0x00), this);
    Lbl_Not_Result = colouredLabel(notCompletedText(0), QColor(0xFF, 0x00, 0x00), this);
    LblTotal = colouredLabel(totalText(0), Qt::black, this);
    int row = 0;
    for (QLabel* counter : {Lbl_Result, Lbl_Not_Result, LblTotal}) {
        counter->setFont(counterFont());
        counter->setGeometry(kCounterLeft, kCounterTops[row++], kCounterWidth, kCounterHeight);
    }
    addLegend();
}

void ProgressColumn::addLegend() {
    const struct {
        PanelColour colour;
        const char* text;
    } legend[] = {
        {PanelColour::Green, "正确"}, {PanelColour::Red, "错误"}, {PanelColour::ButtonFace, "未答"}};
    int left = kLegendTopLeft.x();
    for (const auto& entry : legend) {
        auto* square = new QFrame(this);
        square->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        square->setAutoFillBackground(true);
        QPalette palette = square->palette();
        palette.setColor(QPalette::Window, panelColour(entry.colour, palette));
        square->setPalette(palette);
        square->setGeometry(left, kLegendTopLeft.y(), kLegendSquare, kLegendSquare);
        auto* label = new QLabel(QString::fromUtf8(entry.text), this);
        label->setFont(counterFont());
        // The text starts 6 pixels past its 20-pixel square and is 36 pixels wide (64 - 28), so it
        // stays short of the next square.
        label->setGeometry(left + 26, kLegendTopLeft.y() + 2, kLegendStep - 28, kCounterHeight);
        // The squares land at x = 8, 72 and 136.
        left += kLegendStep;
    }
}

StatusPanelGrid* ProgressColumn::addStatusGroup(const StatusPanelBoard& board, const QString& chapterTitle) {
    // Deleting a null pointer does nothing, so the first call is fine; on later calls the previous
    // grid is destroyed, and any pointer returned for it becomes invalid.
    delete m_statusGroup;
    m_statusGroup = new StatusPanelGrid(board, chapterTitle, this);
    m_statusGroup->setObjectName(QStringLiteral("statusGroup"));
    m_statusGroup->move(kLegendTopLeft.x(), kGroupBoxTop);
    // With a grid 200 pixels high, the column becomes 106 + 200 + 10 = 316 pixels.
    setFixedHeight(kGroupBoxTop + m_statusGroup->height() + kBottomMargin);
    m_statusGroup->show();
    return m_statusGroup;
}

void ProgressColumn::showTotal(int total) {
    LblTotal->setText(totalText(total));
    // Until progress is reported, the not-completed counter shows the whole total.
    Lbl_Not_Result->setText(notCompletedText(total));
    for (QLabel* counter : {Lbl_Result, Lbl_Not_Result, LblTotal})
        counter->setFixedWidth(kCounterWidth);
}

void ProgressColumn::showProgress(int done, int notDone) {
    Lbl_Result->setText(completedText(done));
    Lbl_Not_Result->setText(notCompletedText(notDone));
    Lbl_Result->setFixedWidth(kCounterWidth);
    Lbl_Not_Result->setFixedWidth(kCounterWidth);
}

} // namespace orlendo
