/*
 * Builds the fixed-size, frameless score dialog: a title bar with a close picture, a six-column
 * read-only table and a bottom strip with one button. Each time it is shown, it centres itself on
 * its screen and reloads the table from knowledgeScores. Both controls accept the dialog, and
 * done(), which every way of closing goes through, runs the mark callback first.
 */
#include "exam/TFrm_Knowledge.h"

#include "exam/ExamArtwork.h"
#include "exam/ExamScoring.h"
#include "storage/Database.h"
#include "util/AppPath.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orlendo {

namespace {

constexpr QSize kReportSize(553, 284);
constexpr int kTopBarHeight = 34;
constexpr int kBottomBarHeight = 44;

// Twelve significant digits in 'g' form drop trailing zeros: 85.0 shows as "85" and 2.5 as "2.5".
QString plainNumber(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace

TFrm_Knowledge::TFrm_Knowledge(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(db) {
    setObjectName(QStringLiteral("Frm_Knowledge"));
    setWindowTitle(QStringLiteral("考试成绩"));
    setFixedSize(kReportSize);
    setFont(windowFont({QStringLiteral("微软雅黑")}, 13, false));

    auto* top = new WindowTitleBar(examPicture("TitleScore.png"), kTopBarHeight, this);
    auto* caption = stretchedPicture("ScoreCaption.png", top);
    caption->setGeometry(15, 12, 183, 23);
    top->title()->setText(QStringLiteral("Veltaro"));
    top->title()->setGeometry(204, 15, 120, 17);
    imgClose = top->addButton(QStringLiteral("×"), examPicture("imgClose_1.png"), 27);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    connect(imgClose, &PictureButton::clicked, this, &TFrm_Knowledge::imgCloseClick);

    // The table starts with no rows; FormShow sets the row count and fills the cells.
    grid = new QTableWidget(0, 6, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("题型名称"), QStringLiteral("试题数目"),
                                     QStringLiteral("答对数目"), QStringLiteral("总分"),
                                     QStringLiteral("得分"), QStringLiteral("正确率")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 150);
    // Columns 1 to 4 are 72 wide; the last, accuracy, stretches to the remaining width.
    for (int column = 1; column < 5; ++column)
        grid->setColumnWidth(column, 72);

    auto* bottom = stretchedPicture("ScoreBottom.png", this);
    bottom->setFixedHeight(kBottomBarHeight);
    SpeedButton1 = new QPushButton(QStringLiteral("查看试卷答题情况"), bottom);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(171, 5, 225, 33);
    // Default button, so Enter in the dialog activates it.
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrm_Knowledge::SpeedButton1Click);

    // The table takes all the height left between the two fixed bars.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(grid, 1);
    layout->addWidget(bottom);
}

void TFrm_Knowledge::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres within the screen's available area; with 1920x1040 at the origin, the 553x284 dialog
    // goes to (683, 378). Without a screen the position is left as it is.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    FormShow();
}

void TFrm_Knowledge::FormShow() {
    std::vector<KnowledgeScore> rows;
    // A database error is logged and leaves `rows` empty, so the table is cleared rather than
    // keeping the old rows.
    try {
        rows = knowledgeScores(m_db);
    } catch (const DatabaseError& error) {
        ProcessLog(QStringLiteral("TFrm_Knowledge: ") + error.message());
    }
    // Setting the row count first makes a reload replace the earlier rows instead of adding to
    // them.
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const KnowledgeScore& row = rows[size_t(r)];
        const QStringList cells{
            row.SUBJECT_TYPE_TITLE,           QString::number(row.PROBLEM_TOTAL),
            QString::number(row.RIGHT_TOTAL), plainNumber(row.SCORE_TOTAL),
            plainNumber(row.SCORE),           QString::number(row.ACCURACY) + QLatin1Char('%')};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The type name is left-aligned; the numbers are centred.
            item->setTextAlignment(c == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter));
            grid->setItem(r, c, item);
        }
    }
}

// accept() ends in done(), so the exam window is marked here too.
void TFrm_Knowledge::SpeedButton1Click() {
    accept();
}

void TFrm_Knowledge::done(int result) {
    // An unset callback only closes the dialog.
    if (m_markExamWindow)
        m_markExamWindow();
    QDialog::done(result);
}

// The close picture accepts the dialog like the button does, rather than rejecting it.
void TFrm_Knowledge::imgCloseClick() {
    SpeedButton1Click();
}

} // namespace orlendo
