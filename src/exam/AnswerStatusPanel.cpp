/*
 * Builds the exam's answer-status strip: a fixed-width, sky-blue scroll area with a three-entry
 * legend on top. After build it also holds one group box per question part, with a StatusButton
 * for each captioned page. Buttons are looked up by page in m_buttons. paint colours them from
 * stored answer states, markRightAndWrong switches to right/wrong colouring and relabels the
 * legend, and setAnswered marks a single page. Before build, every lookup finds nothing, so these
 * calls change no button. A button click is forwarded as pageClicked with its page.
 */
#include "exam/AnswerStatusPanel.h"

#include "exam/ExamPanelLayout.h"
#include "practice/StatusPanels.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>

namespace orlendo {

namespace {

constexpr int kPanelWidth = 291;
const QColor kSkyBlue(0x87, 0xCE, 0xEB);
constexpr int kLegendTop = 23;
constexpr int kLegendPanelHeight = 17;

// Auto-fill is what makes the palette's Window colour paint the swatch.
QFrame* legendSwatch(const QColor& colour, int left, QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setGeometry(left, kLegendTop, 25, kLegendPanelHeight);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Raised);
    swatch->setLineWidth(1);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    return swatch;
}

QLabel* legendLabel(const QString& text, int left, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, kLegendTop, 60, kLegendPanelHeight);
    return label;
}

} // namespace

QColor buttonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

// A QLabel used as a button: its object name carries the page number, and its size comes from
// exam_panel.
StatusButton::StatusButton(int page, const QString& caption, QWidget* parent)
    : QLabel(caption, parent), m_page(page) {
    setObjectName(QStringLiteral("Dy_panel") + QString::number(page));
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(exam_panel::iWidth, exam_panel::iHeight);
    setColour(buttonFaceColour());
}

void StatusButton::setColour(const QColor& colour) {
    // An unchanged colour skips the palette update. The text is set to black on every background.
    if (colour == m_colour)
        return;
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void StatusButton::mouseReleaseEvent(QMouseEvent* event) {
    // Emits only when the left button is released inside the label, so a press that is dragged off
    // does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_page);
    QLabel::mouseReleaseEvent(event);
}

AnswerStatusPanel::AnswerStatusPanel(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("ScrollBox1"));
    setFixedWidth(kPanelWidth);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setAutoFillBackground(true);
    QPalette sky = m_content->palette();
    sky.setColor(QPalette::Window, kSkyBlue);
    m_content->setPalette(sky);
    viewport()->setPalette(sky);
    legendSwatch(kAnsweredGreen, 11, m_content)->setObjectName(QStringLiteral("pnl3"));
    Lbl_right = legendLabel(QStringLiteral("已答"), 42, m_content);
    Lbl_right->setObjectName(QStringLiteral("Lbl_right"));
    legendSwatch(kCurrentRed, 78, m_content)->setObjectName(QStringLiteral("pnl4"));
    Lbl_Error = legendLabel(QStringLiteral("在答"), 106, m_content);
    Lbl_Error->setObjectName(QStringLiteral("Lbl_Error"));
    legendSwatch(buttonFaceColour(), 147, m_content)->setObjectName(QStringLiteral("pnl5"));
    label3 = legendLabel(QStringLiteral("未答"), 175, m_content);
    // The content width leaves room for the vertical scroll bar, which is always on.
    m_content->resize(kPanelWidth - verticalScrollBar()->sizeHint().width(), kLegendTop + kLegendPanelHeight);
    setWidget(m_content);
}

void AnswerStatusPanel::build(const std::vector<TProblemTypeAndCountInfo>& parts,
                              const std::vector<PageCaption>& captions) {
    // Maps each page number to its caption; if a page appears twice, the later caption wins.
    std::map<int, QString> captionOf;
    for (const PageCaption& caption : captions)
        captionOf[caption.lsid] = caption.serino;
    int y = kLegendTop + kLegendPanelHeight;
    // first is the last page of the parts already placed. For example, parts of 5 and 3 questions
    // cover pages 1–5 and then 6–8.
    int first = 0;
    for (const TProblemTypeAndCountInfo& part : parts) {
        const int n = part.ProblemCount;
        auto* box = new QGroupBox(part.ProblemTypeName, m_content);
        box->setGeometry(11, y + exam_panel::cstGBIntervel, exam_panel::kGroupBoxWidth, groupBoxHeight(n));
        int placed = 0;
        for (int j = 1; j <= n; ++j) {
            const auto found = captionOf.find(first + j);
            // A page without a caption gets no button and leaves no gap, because placed counts
            // only the buttons made.
            if (found == captionOf.end())
                continue;
            auto* button = new StatusButton(found->first, found->second, box);
            button->move(exam_panel::buttonPosition(placed++));
            connect(button, &StatusButton::clicked, this, &AnswerStatusPanel::pageClicked);
            m_buttons[found->first] = button;
        }
        // The panel is already on screen when the paper arrives: a child added now stays hidden
        // unless shown.
        box->show();
        y += box->height();
        first += n;
    }
    // The spacer below the last group keeps its buttons clear of the bottom edge.
    m_content->resize(m_content->width(), y + exam_panel::cstGBIntervel + 101);
}

StatusButton* AnswerStatusPanel::button(int page) const {
    const auto found = m_buttons.find(page);
    return found == m_buttons.end() ? nullptr : found->second;
}

void AnswerStatusPanel::paint(const std::vector<PageAnswerState>& states, bool handedIn, int currentPage) {
    // Right shows green. Before hand-in, wrong also shows green, so both look alike; after hand-in
    // it shows red. Anything else gets the button face colour. The current page then turns red
    // over this, with a page below 1 taken as page 1.
    const QColor face = buttonFaceColour();
    for (const PageAnswerState& state : states) {
        StatusButton* b = button(state.lsid);
        if (b == nullptr)
            continue;
        if (state.ifTrue == answer_state::Right)
            b->setColour(kAnsweredGreen);
        else if (state.ifTrue == answer_state::Wrong)
            b->setColour(handedIn ? kCurrentRed : kAnsweredGreen);
        else
            b->setColour(face);
    }
    if (StatusButton* current = button(currentPage < 1 ? 1 : currentPage))
        current->setColour(kCurrentRed);
}

// Unlike paint, this leaves unanswered pages in their current colour and marks no current page.
void AnswerStatusPanel::markRightAndWrong(const std::vector<PageAnswerState>& states) {
    for (const PageAnswerState& state : states)
        if (StatusButton* b = button(state.lsid)) {
            if (state.ifTrue == answer_state::Right)
                b->setColour(kAnsweredGreen);
            else if (state.ifTrue == answer_state::Wrong)
                b->setColour(kCurrentRed);
        }
    Lbl_right->setText(QStringLiteral("正确"));
    Lbl_Error->setText(QStringLiteral("错误"));
}

void AnswerStatusPanel::setAnswered(int page) {
    if (StatusButton* b = button(page))
        b->setColour(kAnsweredGreen);
}

void AnswerStatusPanel::scrollLines(int lines) {
    QScrollBar* bar = verticalScrollBar();
    // Moves by whole scroll-bar steps; for example, −3 moves up three steps. The bar clamps values
    // beyond either end.
    bar->setValue(bar->value() + lines * bar->singleStep());
}

} // namespace orlendo
