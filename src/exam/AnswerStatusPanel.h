#pragma once

#include "exam/ExamPaper.h"

#include <QColor>
#include <QLabel>
#include <QScrollArea>

#include <map>
#include <vector>

class QGroupBox;

namespace orlendo {

// Colours of the answer states: green answered (or right), red current (or wrong), button face
// unanswered.
inline const QColor kAnsweredGreen(0x00, 0x80, 0x00);
inline const QColor kCurrentRed(0xFF, 0x00, 0x00);
QColor buttonFaceColour();

// One numbered answer-status button ("Dy_panel" + page), captioned by the page's serino.
class StatusButton : public QLabel {
    Q_OBJECT
public:
    StatusButton(int page, const QString& caption, QWidget* parent);
    int page() const { return m_page; }
    void setColour(const QColor& colour);
    QColor colour() const { return m_colour; }

Q_SIGNALS:
    void clicked(int page);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_page;
    QColor m_colour;
};

// The right column of the exam window: the legend, then one group box per part holding its
// buttons, 6 to a row.
class AnswerStatusPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit AnswerStatusPanel(QWidget* parent);

    // Builds the group boxes of the parts on the paper; pages without a caption get no button.
    void build(const std::vector<TProblemTypeAndCountInfo>& parts, const std::vector<PageCaption>& captions);

    StatusButton* button(int page) const;
    int buttonCount() const { return int(m_buttons.size()); }

    // Colours from the answer states (answered green before hand-in; right green, wrong red after),
    // then the current page red.
    void paint(const std::vector<PageAnswerState>& states, bool handedIn, int currentPage);
    // After the score report: right green, wrong red; other buttons keep their colour.
    void markRightAndWrong(const std::vector<PageAnswerState>& states);
    void setAnswered(int page);

    // One line of the scroll bar per wheel step.
    void scrollLines(int lines);

    QLabel* Lbl_right;
    QLabel* Lbl_Error;
    QLabel* label3;

Q_SIGNALS:
    void pageClicked(int page);

private:
    QWidget* m_content;
    std::map<int, StatusButton*> m_buttons;
};

} // namespace orlendo
