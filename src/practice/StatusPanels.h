#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <vector>

namespace orlendo {

// Layout of the answer-status panels beside a practice page (pixels).
constexpr int iPerLine = 6;                 // panels per row
constexpr int iWidth = 28;                  // panel width
constexpr int iHeight = 28;                 // panel height
constexpr int cstBtnLeftRightIntervel = 10; // gap between panels of a row
constexpr int cstBtnUpDownIntervel = 10;    // gap between rows
constexpr int iWtoW = 10;                   // left of the first panel of a row
constexpr int cstTopPosBtn = 25;            // top of the first row inside the group box

// The most status panels a practice window builds. Real chapters hold a few
// hundred questions; a chapter count (its highest LEVEL_CODE) far above that
// comes from a faulty bank and would otherwise build panels for minutes.
constexpr int kMaxStatusPanels = 5000;
// Panels for a chapter of the list: its count, at least 0 and at most kMaxStatusPanels.
int statusPanelCount(const QString& chapterCount);

// Top-left corner of panel n (from 1) inside its group box.
QPoint panelPosition(int n);
// Height of the group box holding `total` panels (only the caption strip for none).
int groupBoxHeight(int total);
// The group box caption: the chapter title, cut to its first 15 characters and "..." when longer.
QString groupCaption(const QString& chapterTitle);

// The counters beside the page.
QString completedText(int done);       // "已完成：" n "题"
QString notCompletedText(int notDone); // "未完成：" n "题"
QString totalText(int total);          // "共    计：" n "题"
inline const QString kInitialCompletedText = QStringLiteral("已完成： 0 题");

enum class PanelColour {
    ButtonFace, // not answered and not selected: the only state counted as not completed
    Green,      // answered right
    Red,        // answered wrong, or the unanswered panel clicked last
};

// The state of the answer-status panels of one page, numbered 1..total.
class StatusPanelBoard {
public:
    explicit StatusPanelBoard(int total = 0);

    int total() const { return int(m_panels.size()); }
    bool contains(int n) const { return n >= 1 && n <= total(); }
    PanelColour colour(int n) const;
    bool isAnswered(int n) const;

    // An answer of question n arrived: from now on clicks on panels leave panel n alone.
    void markAnswered(int n);
    // Colours panel n by the page's result: "right" green, "error" red, anything else leaves it.
    // Returns whether panel n changed.
    bool applyResult(int n, const QString& result);
    // Panel n was clicked: it turns red and the other unanswered panels go back to button face.
    // Returns the numbers of the panels that changed.
    QList<int> select(int n);

    int notDone() const; // panels still in button face
    int done() const { return total() - notDone(); }

private:
    struct Panel {
        bool answered = false;
        PanelColour colour = PanelColour::ButtonFace;
    };
    std::vector<Panel> m_panels;
};

} // namespace orlendo
