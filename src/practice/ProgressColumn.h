#pragma once

#include <QWidget>

class QLabel;

namespace orlendo {

class StatusPanelBoard;
class StatusPanelGrid;

// The column beside a practice page: the three counters, the colour legend and, once the
// chapter is known, the status group box with one panel per question.
class ProgressColumn : public QWidget {
    Q_OBJECT
public:
    explicit ProgressColumn(int width, QWidget* parent = nullptr);

    // Builds the status group box for the board's panels (`generalPanel`); the panels follow
    // batch by batch.
    StatusPanelGrid* addStatusGroup(const StatusPanelBoard& board, const QString& chapterTitle);
    StatusPanelGrid* statusGroup() const { return m_statusGroup; }

    void showTotal(int total);                // total and not-completed counters
    void showProgress(int done, int notDone); // completed and not-completed counters

    QLabel* Lbl_Result;
    QLabel* Lbl_Not_Result;
    QLabel* LblTotal;

private:
    void addLegend();

    StatusPanelGrid* m_statusGroup = nullptr;
};

} // namespace orlendo
