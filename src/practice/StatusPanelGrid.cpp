/*
 * Paints the answer-status panels and builds them into a group box in batches. A StatusPanel draws
 * its number on the colour of its PanelColour and emits clicked on a left-button release inside
 * it. StatusPanelGrid keeps a reference to a StatusPanelBoard, so the board must outlive the grid.
 * The grid makes up to 300 panels per pass: one pass in build(), the rest from a zero-interval
 * timer, then it emits completed(). refresh() copies board colours only onto panels already made.
 */
#include "practice/StatusPanelGrid.h"

#include <QMouseEvent>
#include <QPainter>

namespace orlendo {

namespace {

constexpr int kGroupBoxWidth = 238;
// Enough for a chapter of ordinary size to appear at once; bigger ones follow batch by batch.
constexpr int kPanelsPerBatch = 300;

} // namespace

// Green and red are fixed colours, while ButtonFace falls through to the palette and so follows
// the style's button colour.
QColor panelColour(PanelColour colour, const QPalette& palette) {
    switch (colour) {
    case PanelColour::Green:
        return QColor(0x00, 0x80, 0x00);
    case PanelColour::Red:
        return QColor(0xFF, 0x00, 0x00);
    case PanelColour::ButtonFace:
        break;
    }
    return palette.color(QPalette::Button);
}

StatusPanel::StatusPanel(int number, QWidget* parent) : QWidget(parent), m_number(number) {
    setObjectName(QStringLiteral("Dy_panel%1").arg(number));
    setFixedSize(iWidth, iHeight);
    setCursor(Qt::PointingHandCursor);
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor StatusPanel::background() const {
    return panelColour(m_colour, palette());
}

QColor StatusPanel::foreground() const {
    // Black would hardly show on the dark green and the red.
    return m_colour == PanelColour::ButtonFace ? QColor(Qt::black) : QColor(Qt::white);
}

void StatusPanel::setColour(PanelColour colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, background());
    painter.setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel on the right and at the bottom so the one-pixel frame falls inside the
    // widget.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(foreground());
    painter.drawText(box, Qt::AlignCenter, QString::number(m_number));
}

void StatusPanel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the panel, so pressing and then dragging off it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_number);
    QWidget::mouseReleaseEvent(event);
}

StatusPanelGrid::StatusPanelGrid(const StatusPanelBoard& board, const QString& chapterTitle, QWidget* parent)
    : QGroupBox(groupCaption(chapterTitle), parent), m_board(board) {
    setToolTip(chapterTitle);
    setFixedSize(kGroupBoxWidth, groupBoxHeight(board.total()));
    m_panels.reserve(std::max(board.total(), 0));
    // A zero interval fires whenever the event loop is idle, so painting and input are handled
    // between two batches.
    m_batchTimer.setInterval(0);
    connect(&m_batchTimer, &QTimer::timeout, this, &StatusPanelGrid::buildBatch);
}

void StatusPanelGrid::build() {
    // An empty board needs no batch, so completed() is emitted at once and whoever waits for it
    // still hears.
    if (isComplete()) {
        Q_EMIT completed();
        return;
    }
    buildBatch(); // the first rows appear with the window
    if (!isComplete())
        m_batchTimer.start();
}

void StatusPanelGrid::buildBatch() {
    QFont numberFont = font();
    numberFont.setPixelSize(11);
    // Example: total 700 with 300 made gives end = min(700, 600) = 600, so this batch makes panels
    // 301..600. The next batch makes 601..700 and completes.
    const int end = std::min(m_board.total(), builtCount() + kPanelsPerBatch);
    for (int n = builtCount() + 1; n <= end; ++n) {
        auto* panel = new StatusPanel(n, this);
        panel->setFont(numberFont);
        panel->move(panelPosition(n));
        panel->setColour(m_board.colour(n)); // a command may have come before its panel
        connect(panel, &StatusPanel::clicked, this, &StatusPanelGrid::panelClicked);
        panel->show();
        m_panels.push_back(panel);
    }
    // The timer is stopped on the last batch, so no further pass runs.
    if (isComplete()) {
        m_batchTimer.stop();
        Q_EMIT completed();
    }
}

StatusPanel* StatusPanelGrid::panel(int number) const {
    // Numbers start at 1. Out of range or not yet made gives nullptr, so refresh skips the panel
    // and buildBatch picks up its colour from the board later.
    return number >= 1 && number <= builtCount() ? m_panels[number - 1] : nullptr;
}

void StatusPanelGrid::refresh(int number) {
    if (StatusPanel* target = panel(number))
        target->setColour(m_board.colour(number));
}

void StatusPanelGrid::refresh(const QList<int>& numbers) {
    for (int number : numbers)
        refresh(number);
}

} // namespace orlendo
