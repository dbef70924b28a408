#pragma once

#include "practice/StatusPanels.h"

#include <QGroupBox>
#include <QTimer>

#include <vector>

namespace orlendo {

// Green 0x008000, red 0xFF0000, or the palette's button face.
QColor panelColour(PanelColour colour, const QPalette& palette);

// One answer-status panel ("Dy_panel" + n): its number on the colour of its state.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    StatusPanel(int number, QWidget* parent);
    int number() const { return m_number; }
    PanelColour colour() const { return m_colour; }
    QColor background() const;
    QColor foreground() const; // of the number
    void setColour(PanelColour colour);

Q_SIGNALS:
    void clicked(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_number;
    PanelColour m_colour = PanelColour::ButtonFace;
};

// The status group box beside a practice page: one panel per question, six to a row. A chapter
// may hold thousands of questions, so the panels are made in batches from the event loop and the
// window stays responsive meanwhile; completed() follows the last batch.
class StatusPanelGrid : public QGroupBox {
    Q_OBJECT
public:
    StatusPanelGrid(const StatusPanelBoard& board, const QString& chapterTitle, QWidget* parent);

    // Starts making the panels; returns at once.
    void build();
    bool isComplete() const { return int(m_panels.size()) == m_board.total(); }
    int builtCount() const { return int(m_panels.size()); }
    StatusPanel* panel(int number) const; // nullptr while not made yet
    void refresh(int number);
    void refresh(const QList<int>& numbers);

Q_SIGNALS:
    void panelClicked(int number);
    void completed();

private:
    void buildBatch();

    const StatusPanelBoard& m_board;
    std::vector<StatusPanel*> m_panels;
    QTimer m_batchTimer;
};

} // namespace orlendo
