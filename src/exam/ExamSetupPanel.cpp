/*
 * Builds the simulated-test set-up panel at fixed positions, fills it from the session's BaseData,
 * and turns a start click into exam choices on the session. IniShowComponent fills the exam-type
 * radio buttons, the subject list and the count editors. A radio click rebuilds the editors
 * through ShowProblemTypeAndCount. SpeedButton2Click checks the exam type, the subjects and the
 * counts, writes the counts and ticks back into BaseData, and calls ExamSession::startExam. The
 * event filter refits the subject grid whenever the list is resized.
 */
#include "exam/ExamSetupPanel.h"

#include "app/PixelFont.h"
#include "exam/ExamSession.h"
#include "exam/ExamSetup.h"
#include "storage/BaseData.h"
#include "storage/DataModule.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orlendo {

namespace {

// Design width of the panel: the right-anchored controls keep their distance
// to this edge.
constexpr int kDesignWidth = 914;
// The smallest subject row height, applied in subjectLineHeight.
constexpr int kSubjectItemHeight = 21;

// A 2-pixel sunken horizontal line at a fixed place, used as a separator.
QFrame* bevel(QWidget* parent, int left, int top, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, top, width, 2);
    return line;
}

} // namespace

ExamSetupPanel::ExamSetupPanel(ExamSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("pnlStimulateExam"));
    setFont(yaheiFont(16));
    // A single validator serves every count editor. The panel owns it, so it outlives the editors
    // that are deleted and rebuilt. It accepts zero to three digits.
    m_digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    buildControls();
    try {
        // A DatabaseError while reading the subjects leaves the panel at the sizes set in
        // buildControls.
        sizeSubjectPanel();
    } catch (const DatabaseError&) {
        // No bank open: the panel keeps its designed size until it is filled.
    }
}

BaseData& ExamSetupPanel::base() {
    return m_session.dataModule().baseData();
}

void ExamSetupPanel::buildControls() {
    rgZhengFuGrade = new QGroupBox(QStringLiteral("考试类型"), this);
    rgZhengFuGrade->setObjectName(QStringLiteral("rgZhengFuGrade"));
    rgZhengFuGrade->setGeometry(23, 16, 868, 81);
    // The group box owns this layout; IniShowComponent gets it back through layout() and puts the
    // radio buttons in it.
    new QGridLayout(rgZhengFuGrade);
    examTypeButtons = new QButtonGroup(this);
    // The button ids are the exam type indices given in IniShowComponent, so checkedId() is the
    // chosen index.
    connect(examTypeButtons, &QButtonGroup::idClicked, this, [this] { rgZhengFuGradeClick(); });

    lblProblemNumSet = new QLabel(
        QStringLiteral("题量设置(题量默认为基础题量，您可以根据自身学习情况进行自定义设置)"), this);
    lblProblemNumSet->setObjectName(QStringLiteral("lblProblemNumSet"));
    lblProblemNumSet->move(18, 119);
    lblProblemNumSet->adjustSize();
    Bevel2 = bevel(this, 15, 145, 876);

    gbProblemTypeConfig = new QWidget(this);
    gbProblemTypeConfig->setObjectName(QStringLiteral("gbProblemTypeConfig"));
    gbProblemTypeConfig->setGeometry(23, 149, 828, 88);

    RzCheckBox1 =
        new QCheckBox(QStringLiteral("全部选择(点击全部选择将选择下面的所有科目，你可以点击科目前面的“√”去掉"
                                     "不想测试的科目)"),
                      this);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox1->move(23, 261);
    RzCheckBox1->adjustSize();
    // toggled also fires when the box is checked in code, so fillFirstShowing ticks every subject
    // through this handler.
    connect(RzCheckBox1, &QCheckBox::toggled, this, [this] { RzCheckBox1Click(); });
    Bevel1 = bevel(this, 24, 288, 867);

    rzPnlSubjectSelect = new QWidget(this);
    rzPnlSubjectSelect->setObjectName(QStringLiteral("rzPnlSubjectSelect"));
    rzPnlSubjectSelect->setGeometry(24, 297, 857, 55);
    clbChildSubject = new QListWidget(rzPnlSubjectSelect);
    clbChildSubject->setObjectName(QStringLiteral("clbChildSubject"));
    clbChildSubject->setFrameShape(QFrame::NoFrame);
    clbChildSubject->setFlow(QListView::LeftToRight);
    clbChildSubject->setWrapping(true);
    clbChildSubject->setResizeMode(QListView::Adjust);
    clbChildSubject->setUniformItemSizes(true);
    clbChildSubject->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel is made tall enough for every row; a scroll bar would take
    // width from the columns and push the last of each row to a row of its own.
    clbChildSubject->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter catches the list's resizes, so the grid columns follow its width.
    clbChildSubject->installEventFilter(this);
    // The panel's background shows through (a style sheet would change how the check marks are drawn).
    clbChildSubject->viewport()->setAutoFillBackground(false);
    clbChildSubject->setAutoFillBackground(false);
    auto* subjectLayout = new QVBoxLayout(rzPnlSubjectSelect);
    subjectLayout->setContentsMargins(0, 0, 0, 0);
    subjectLayout->addWidget(clbChildSubject);

    Bevel3 = bevel(this, 23, 440, 868);
    SpeedButton2 = new QPushButton(QStringLiteral("开始考试"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(766, 449, 100, 40);
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

void ExamSetupPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(0xe8, 0xf1, 0xfb));
    painter.fillRect(rect(), gradient);
}

void ExamSetupPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Anchored left, top and right: grows with the panel.
    const int grow = width() - kDesignWidth;
    // For example, a panel width of 1014 gives a grow of 100: the group box becomes 968 wide and
    // the button moves to x 866.
    rgZhengFuGrade->resize(868 + grow, rgZhengFuGrade->height());
    SpeedButton2->move(766 + grow, SpeedButton2->y());
}

bool ExamSetupPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clbChildSubject && event->type() == QEvent::Resize)
        fitSubjectColumns();
    return QWidget::eventFilter(watched, event);
}

int ExamSetupPanel::subjectLineHeight() {
    // Never shorter than a check box line, or rows would be cut off.
    return qMax(base().iLineHeight, kSubjectItemHeight);
}

void ExamSetupPanel::sizeSubjectPanel() {
    const int height =
        subjectPanelHeight(int(base().arrChildSubjectInfo.size()), base().iColumnNum, subjectLineHeight());
    rzPnlSubjectSelect->resize(rzPnlSubjectSelect->width(), height);
    // geometry().bottom() is the last pixel row, hence the +1. The line sits 5 pixels below the
    // subject panel, and the button 5 pixels below the line.
    Bevel3->move(Bevel3->x(), rzPnlSubjectSelect->geometry().bottom() + 1 + 5);
    SpeedButton2->move(SpeedButton2->x(), Bevel3->y() + 5);
    fitSubjectColumns();
}

void ExamSetupPanel::fillFirstShowing() {
    // Makes the subject panel as wide as the bottom line, which is 868 as buildControls sets it.
    rzPnlSubjectSelect->resize(Bevel3->width(), rzPnlSubjectSelect->height());
    fitSubjectColumns();
    RzCheckBox1->setChecked(true);
}

void ExamSetupPanel::fitSubjectColumns() {
    const int columns = base().iColumnNum >= 1 ? base().iColumnNum : 4;
    // A pixel to spare per row, or the last column wraps to the next row.
    clbChildSubject->setGridSize(
        QSize(qMax(1, (clbChildSubject->viewport()->width() - 2) / columns), subjectLineHeight()));
}

// ------------------------------------------------------------ filling

void ExamSetupPanel::IniShowComponent(int mode) {
    // The mode is stored before the editors are built, because ShowProblemTypeAndCount enables
    // them only when the mode is not cstPeopleMac.
    m_session.choices.PeopleMacOrStimuTest = mode;
    // The old radio buttons are removed and deleted, so filling the panel again does not double
    // them.
    for (QAbstractButton* button : examTypeButtons->buttons()) {
        examTypeButtons->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(rgZhengFuGrade->layout());
    // columns equals the number of exam types, so i / columns is 0 for each of them and they all
    // share one row.
    const int columns = qMax(1, int(base().arrExamTypeInfo.size()));
    for (int i = 0; i < base().arrExamTypeInfo.size(); ++i) {
        auto* item = new QRadioButton(base().arrExamTypeInfo[i].EXAM_TYPE_NAME, rgZhengFuGrade);
        examTypeButtons->addButton(item, i);
        grid->addWidget(item, i / columns, i % columns);
    }

    // Selecting the first item would rebuild the editors; the flag makes
    // that first selection do nothing.
    bFirstCreate = true;
    setExamTypeItemIndex(0);
    // setChecked does not emit idClicked, so this direct call is the one that clears the flag
    // without rebuilding; the editors are built by the ShowProblemTypeAndCount(-1) call below.
    rgZhengFuGradeClick();
    base().LastExamTypeIndex = -1;

    clbChildSubject->clear();
    for (const TChildSubjectInfo& subject : base().arrChildSubjectInfo) {
        auto* item = new QListWidgetItem(subject.CHILD_NAME, clbChildSubject);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Every subject starts unticked; fillFirstShowing ticks them later through the select-all
        // box.
        item->setCheckState(Qt::Unchecked);
    }
    fitSubjectColumns();
    // Built after the subject list, so the editors match the exam type already loaded.
    ShowProblemTypeAndCount(-1);
}

int ExamSetupPanel::examTypeItemIndex() const {
    // checkedId is -1 when no button is checked, which SpeedButton2Click reports as no exam type
    // chosen.
    return examTypeButtons->checkedId();
}

void ExamSetupPanel::setExamTypeItemIndex(int index) {
    // An index with no button changes nothing.
    if (QAbstractButton* button = examTypeButtons->button(index))
        button->setChecked(true);
}

bool ExamSetupPanel::subjectChecked(int index) const {
    const QListWidgetItem* item = clbChildSubject->item(index);
    // An index with no item counts as unticked.
    return item && item->checkState() == Qt::Checked;
}

void ExamSetupPanel::setSubjectChecked(int index, bool checked) {
    if (QListWidgetItem* item = clbChildSubject->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ExamSetupPanel::clearCountEditors() {
    // Deletes the widgets of the previous build, then clears the vectors so they keep no dangling
    // pointers.
    for (const QVector<QLabel*>* labels : {&arrLableName, &arrLableTi})
        qDeleteAll(*labels);
    qDeleteAll(arrEdit);
    arrLableName.clear();
    arrEdit.clear();
    arrLableTi.clear();
}

void ExamSetupPanel::ShowProblemTypeAndCount(int index) {
    // The editors below are built from arrProblemTypeAndCountInfo as it stands after this call.
    base().GetProblemTypeAndCount(base().GetExam_Type_ID(index), base().arrProblemTypeAndNO);
    // Hidden while its children are replaced, and shown again at the end.
    gbProblemTypeConfig->hide();
    clearCountEditors();

    const QVector<TProblemTypeAndCountInfo>& types = base().arrProblemTypeAndCountInfo;
    QFont editorFont = font();
    editorFont.setPointSize(10);
    for (int i = 0; i < types.size(); ++i) {
        const CountEditorPlace place = countEditorPlace(i, base().cstLabelWidth, base().cstLblToEdt);
        auto* name = new QLabel(countEditorCaption(types[i].ProblemTypeName), gbProblemTypeConfig);
        name->setToolTip(types[i].ProblemTypeName);
        name->setGeometry(place.label);

        auto* editor = new QLineEdit(QString::number(types[i].ProblemCount), gbProblemTypeConfig);
        editor->setObjectName(QStringLiteral("EditName") + QString::number(i));
        editor->setFont(editorFont);
        editor->setGeometry(place.editor);
        editor->setMaxLength(3);
        editor->setValidator(m_digits);
        // In the computer-based exam the counts are shown but cannot be edited.
        editor->setEnabled(m_session.choices.PeopleMacOrStimuTest != cstPeopleMac);

        auto* unit = new QLabel(QStringLiteral("题"), gbProblemTypeConfig);
        unit->setGeometry(place.unit);

        arrLableName << name;
        arrEdit << editor;
        arrLableTi << unit;
    }
    // Rows beyond the designed three stay reachable.
    if (!types.isEmpty()) {
        // bottom() + 1 is the first pixel row below the last editor. Five types put the last
        // editor in row 2 at top 80, so the panel grows from 88 to 100.
        const int bottom = arrEdit.last()->geometry().bottom() + 1;
        gbProblemTypeConfig->resize(gbProblemTypeConfig->width(), qMax(88, bottom));
    }
    gbProblemTypeConfig->show();
}

// ------------------------------------------------------------ handlers

void ExamSetupPanel::rgZhengFuGradeClick() {
    // The flag lets exactly one call pass without a rebuild.
    if (bFirstCreate) {
        bFirstCreate = false;
        return;
    }
    ShowProblemTypeAndCount(examTypeItemIndex());
}

void ExamSetupPanel::RzCheckBox1Click() {
    // Gives every item the box's new state, so unticking the box unticks every subject.
    for (int i = 0; i < clbChildSubject->count(); ++i)
        setSubjectChecked(i, RzCheckBox1->isChecked());
}

bool ExamSetupPanel::checkSelect() const {
    // Returns true as soon as one subject is ticked.
    for (int i = 0; i < clbChildSubject->count(); ++i) {
        if (subjectChecked(i))
            return true;
    }
    return false;
}

void ExamSetupPanel::SpeedButton2Click() {
    if (examTypeItemIndex() < 0) {
        InfoDlg(QStringLiteral("请选择一个考试类型"));
        return;
    }
    if (!checkSelect()) {
        InfoDlg(QStringLiteral("请至少选择一个考试科目"));
        return;
    }
    QStringList texts;
    for (const QLineEdit* editor : arrEdit)
        texts << editor->text();
    const CountReading reading = readCountTexts(texts);
    // The counts read before a bad editor are kept, as the editors are visited in order.
    for (int i = 0; i < reading.counts.size() && i < base().arrProblemTypeAndCountInfo.size(); ++i)
        base().arrProblemTypeAndCountInfo[i].ProblemCount = reading.counts[i];
    // The log line records the bad text and what it converted to.
    if (reading.badEditor >= 0) {
        ProcessLog(badCountLogLine(texts[reading.badEditor], reading.convertedBad));
        InfoDlg(QStringLiteral("题量设置错误。不设置题量时，请设置为0"));
        // Focus goes to the first bad editor, where reading stopped.
        arrEdit[reading.badEditor]->setFocus();
        return;
    }
    // Every text is valid but they add up to zero.
    if (reading.total < 1) {
        InfoDlg(QStringLiteral("题量设置时，要求至少有一个题量设置有效"));
        // With no question types there are no editors, the total is 0, and no editor can take the
        // focus.
        if (!arrEdit.isEmpty())
            arrEdit.last()->setFocus();
        return;
    }

    QVector<bool> checked;
    for (int i = 0; i < clbChildSubject->count(); ++i)
        checked << subjectChecked(i);
    // The ticks are written back into BaseData by position, as far as both lists reach.
    for (int i = 0; i < checked.size() && i < base().arrChildSubjectInfo.size(); ++i)
        base().arrChildSubjectInfo[i].IsSelected = checked[i];
    const int mask = subjectMask(base(), checked);
    m_session.choices.nSubjectSelected = mask;
    m_session.choices.All_TreeID = base().GetAll_TreeID(mask);
    // An empty tree id list stops the start; the mask and tree ids stay on the choices.
    if (m_session.choices.All_TreeID.isEmpty()) {
        InfoDlg(QStringLiteral("没找到符合的TreeID"));
        return;
    }
    // Sets the exam type and its config ids from the chosen radio index and recomputes the tree
    // ids for the same mask.
    m_session.choices = simulatedTestChoices(base(), examTypeItemIndex(), mask, m_session.choices);
    // The computer-based image clicked since the panel was filled: that exam starts, with its part list.
    if (m_session.startExam() && m_session.choices.PeopleMacOrStimuTest == cstPeopleMac)
        m_session.showPartListAndNotes();
}

} // namespace orlendo
