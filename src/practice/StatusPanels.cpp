/*
 * Holds the layout arithmetic and the state of the answer-status panels, with no widgets involved.
 * Free functions turn a chapter count, a panel number or a title into a count, a position, a
 * group-box height or a caption. StatusPanelBoard keeps, per panel, whether an answer arrived and
 * its colour. Its mutators report what changed, so the grid repaints only those panels.
 */
#include "practice/StatusPanels.h"

#include <algorithm>

namespace orlendo {

namespace {
constexpr int kStep = iWidth + cstBtnLeftRightIntervel;
constexpr int kRowStep = iHeight + cstBtnUpDownIntervel;
constexpr int kCaptionLength = 15;
} // namespace

int statusPanelCount(const QString& chapterCount) {
    bool ok = false;
    const qint64 count = chapterCount.trimmed().toLongLong(&ok);
    // Text that is not a number gives 0, and values are clamped. Example: " 8000 " gives 5000 and
    // "-3" gives 0.
    return ok ? int(std::clamp<qint64>(count, 0, kMaxStatusPanels)) : 0;
}

QPoint panelPosition(int n) {
    const int index = std::max(n, 1) - 1;
    // Zero and negative n are taken as 1. Example: n = 8 gives index 7, which is column 1 and row
    // 1, so x = 10 + 38 = 48 and y = 25 + 38 = 63.
    return {iWtoW + (index % iPerLine) * kStep, cstTopPosBtn + (index / iPerLine) * kRowStep};
}

int groupBoxHeight(int total) {
    // Rows round up. Example: 13 panels make 3 rows, so 3 * 38 + 25 = 139. No panels leaves only
    // the 25-pixel caption strip.
    const int rows = total > 0 ? (total + iPerLine - 1) / iPerLine : 0;
    return rows * kRowStep + cstTopPosBtn;
}

QString groupCaption(const QString& chapterTitle) {
    // Counted in characters, so a character outside the basic plane is never cut in half.
    const QList<uint> characters = chapterTitle.toUcs4();
    if (characters.size() <= kCaptionLength)
        return chapterTitle;
    // The QList<uint> data is read as char32_t, both 32-bit code points, taking the first 15.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kCaptionLength) +
           QStringLiteral("...");
}

QString completedText(int done) {
    return QStringLiteral("已完成：%1题").arg(done);
}
QString notCompletedText(int notDone) {
    return QStringLiteral("未完成：%1题").arg(notDone);
}
QString totalText(int total) {
    return QStringLiteral("共    计：%1题").arg(total);
}

StatusPanelBoard::StatusPanelBoard(int total) : m_panels(std::max(total, 0)) {}

PanelColour StatusPanelBoard::colour(int n) const {
    return contains(n) ? m_panels[n - 1].colour : PanelColour::ButtonFace;
}

bool StatusPanelBoard::isAnswered(int n) const {
    return contains(n) && m_panels[n - 1].answered;
}

void StatusPanelBoard::markAnswered(int n) {
    if (contains(n))
        m_panels[n - 1].answered = true;
}

bool StatusPanelBoard::applyResult(int n, const QString& result) {
    if (!contains(n))
        return false;
    PanelColour colour;
    if (result == QLatin1String("right"))
        colour = PanelColour::Green;
    else if (result == QLatin1String("error"))
        colour = PanelColour::Red;
    else
        return false;
    Panel& panel = m_panels[n - 1];
    // The colour is stored either way; the return value only tells the caller whether a repaint is
    // needed.
    const bool changed = panel.colour != colour;
    panel.colour = colour;
    return changed;
}

QList<int> StatusPanelBoard::select(int n) {
    QList<int> changed;
    for (int i = 1; i <= total(); ++i) {
        Panel& panel = m_panels[i - 1];
        // Answered panels keep their green or red through any later clicks.
        if (panel.answered)
            continue;
        // Example: select(3) with panel 2 answered turns 3 red, leaves 2 alone and resets the
        // other unanswered panels. The result lists only panels whose colour actually moved.
        const PanelColour colour = i == n ? PanelColour::Red : PanelColour::ButtonFace;
        if (panel.colour != colour) {
            panel.colour = colour;
            changed.append(i);
        }
    }
    return changed;
}

int StatusPanelBoard::notDone() const {
    return int(std::count_if(m_panels.begin(), m_panels.end(),
                             [](const Panel& panel) { return panel.colour == PanelColour::ButtonFace; }));
}

} // namespace orlendo
