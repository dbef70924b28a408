/*
 * Builds the search panel as one vertical column: a label, a text edit, an area of kind boxes with
 * computed height, the find button, and a progress row shown only while searching. The panel's
 * height is fixed and is recomputed by fitHeight whenever the boxes are rebuilt or searching
 * starts or stops. The kind boxes are placed by hand in two columns, and an event filter on their
 * area places them again when its width changes. The owner answers searchRequested and drives
 * setSearching and setProgress; Esc emits cancelRequested only while searching.
 */
#include "app/SearchPanel.h"

#include "app/PixelFont.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace orlendo {

namespace {

constexpr int kLabelHeight = 17;
constexpr int kEditHeight = 28;
constexpr int kButtonHeight = 25;
// Each box, 16 high, sits 2 down in its 18-high row.
constexpr int kRowSpacing = 18; // between the tops of two rows of kind boxes
constexpr int kBoxHeight = 16;
constexpr int kBoxTop = 2;
constexpr int kLeftColumn = 2;
constexpr int kMargin = 5;

// The dynamic property carrying each box's kind code, read back by GetSearchProblemTypeOfChecked.
constexpr const char* kCodeProperty = "kindCode"; // the kind code kept with a box

} // namespace

SearchPanel::SearchPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSearch"));
    setFont(yaheiFont(15));
    setAutoFillBackground(true);

    lblFind = new QLabel(QStringLiteral("查找内容："), this);
    lblFind->setFixedHeight(kLabelHeight);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedHeight(kEditHeight);
    Edit1->setPlaceholderText(QStringLiteral("至少3个字"));
    pnlProblemType = new QWidget(this);
    pnlProblemType->setObjectName(QStringLiteral("pnlProblemType"));
    // The area stays zero high until kind boxes are made.
    pnlProblemType->setFixedHeight(0);
    pnlProblemType->installEventFilter(this); // the right column follows the panel's width
    Button1 = new QPushButton(QStringLiteral("查找"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedHeight(kButtonHeight);

    pnlProgress = new QWidget(this);
    progressBar = new QProgressBar(pnlProgress);
    progressBar->setTextVisible(false);
    progressBar->setFixedHeight(10);
    auto* hint = new QLabel(QStringLiteral("正在查找，按 Esc 取消"), pnlProgress);
    hint->setFont(yaheiFont(12));
    auto* progressRow = new QVBoxLayout(pnlProgress);
    progressRow->setContentsMargins(2, 2, 2, 0);
    progressRow->setSpacing(1);
    progressRow->addWidget(progressBar);
    progressRow->addWidget(hint);
    // The height is fixed to the layout's own hint, so fitHeight can add exactly this amount.
    pnlProgress->setFixedHeight(progressRow->sizeHint().height()); // the bar and the whole hint line
    pnlProgress->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->setSpacing(0);
    column->addWidget(lblFind);
    column->addWidget(Edit1);
    column->addWidget(pnlProblemType);
    column->addWidget(Button1);
    column->addWidget(pnlProgress);

    connect(Button1, &QPushButton::clicked, this, &SearchPanel::searchRequested);
    // The button is disabled while searching but Return in the edit is not, so this check stops a
    // second search from starting.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (!m_searching)
            Q_EMIT searchRequested();
    });
    // With WindowShortcut, Esc works anywhere in the window, but only while setSearching has
    // enabled it.
    m_cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    m_cancelKey->setEnabled(false);
    connect(m_cancelKey, &QShortcut::activated, this, &SearchPanel::cancelRequested);
    fitHeight();
}

void SearchPanel::IniCreateSearchProblemType(const QVector<TProblemTypeAndCountInfo>& types) {
    // The old boxes are deleted before the new ones are made, so calling this again replaces the
    // list.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (const TProblemTypeAndCountInfo& type : types) {
        auto* box = new QCheckBox(type.ProblemTypeName, pnlProblemType);
        box->setProperty(kCodeProperty, type.ProblemType);
        box->setFont(yaheiFont(15));
        box->show();
        m_boxes << box;
    }
    // Two boxes per row, rounded up: 5 kinds give 3 rows and an area 54 high, and no kinds give 0.
    const int rows = int((m_boxes.size() + 1) / 2);
    pnlProblemType->setFixedHeight(kRowSpacing * rows);
    placeKindBoxes();
    fitHeight();
}

void SearchPanel::GetSearchProblemTypeOfChecked(QStringList& codes) const {
    // The codes list is not cleared first, so the caller's list only grows.
    for (const QCheckBox* box : m_boxes) {
        if (box->isChecked())
            codes << box->property(kCodeProperty).toString();
    }
}

void SearchPanel::placeKindBoxes() {
    // For a width of 201, half is 100: even boxes sit at x 2 with width 98 and odd ones at x 100
    // with width 101. Box 3 is in row 1, at y 20.
    const int half = pnlProblemType->width() / 2;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const int left = i % 2 == 0 ? kLeftColumn : half;
        const int width = i % 2 == 0 ? half - kLeftColumn : pnlProblemType->width() - half;
        m_boxes[i]->setGeometry(left, kBoxTop + kRowSpacing * (i / 2), width, kBoxHeight);
    }
}

void SearchPanel::fitHeight() {
    // No top margin is counted, matching the layout's zero top margin. With no kind boxes and no
    // search, the panel is 17+28+25+5 = 75 high.
    int height = kLabelHeight + kEditHeight + pnlProblemType->height() + kButtonHeight + kMargin;
    if (m_searching)
        height += pnlProgress->height();
    setFixedHeight(height);
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    // Width changes of the box area arrive only through this filter, installed in the constructor.
    if (watched == pnlProblemType && event->type() == QEvent::Resize)
        placeKindBoxes();
    return QWidget::eventFilter(watched, event);
}

void SearchPanel::setSearching(bool searching) {
    m_searching = searching;
    Button1->setEnabled(!searching);
    m_cancelKey->setEnabled(searching);
    // A range of 0 to 0 shows the bar as busy until setProgress gives a real range.
    progressBar->setRange(0, 0); // busy until the first step is reported
    pnlProgress->setVisible(searching);
    fitHeight();
}

void SearchPanel::setProgress(int done, int total) {
    // A total of 0 makes the range 0 to 0 again, so the bar turns back to busy.
    progressBar->setRange(0, total);
    progressBar->setValue(done);
}

} // namespace orlendo
