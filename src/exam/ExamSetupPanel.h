#pragma once

#include <QVector>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QValidator;

namespace orlendo {

class BaseData;
class ExamSession;

// The simulated test's set-up (`pnlStimulateExam`): the exam type, the count
// of questions per question type (editors built for the exam type chosen),
// the subjects, and "开始考试". The controls keep their designed places; the
// exam type box and the start button follow the panel's right edge.
class ExamSetupPanel : public QWidget {
    Q_OBJECT
public:
    // The choices go to `session`, which starts the exam.
    explicit ExamSetupPanel(ExamSession& session, QWidget* parent = nullptr);

    // Fills the exam types, the subjects and the editors of the loaded exam type.
    void IniShowComponent(int mode);
    // Loads the question types of exam type `index` (-1: keeps the loaded
    // ones) and builds one name, editor and "题" per type.
    void ShowProblemTypeAndCount(int index);
    void rgZhengFuGradeClick();
    void RzCheckBox1Click();
    void SpeedButton2Click();
    bool checkSelect() const;
    // The rest of the first showing: the subject list as wide as its line,
    // and every subject checked through "全部选择".
    void fillFirstShowing();
    // The subject list's height for the subjects, with the line and the start button under it.
    void sizeSubjectPanel();

    // Index of the chosen exam type; -1 when none is.
    int examTypeItemIndex() const;
    void setExamTypeItemIndex(int index);
    bool subjectChecked(int index) const;
    void setSubjectChecked(int index, bool checked);

    QGroupBox* rgZhengFuGrade;
    QButtonGroup* examTypeButtons;
    QLabel* lblProblemNumSet;
    QFrame* Bevel2;
    QWidget* gbProblemTypeConfig;
    QCheckBox* RzCheckBox1;
    QFrame* Bevel1;
    QWidget* rzPnlSubjectSelect;
    QListWidget* clbChildSubject;
    QFrame* Bevel3;
    QPushButton* SpeedButton2;

    QVector<QLabel*> arrLableName;
    QVector<QLineEdit*> arrEdit;
    QVector<QLabel*> arrLableTi;
    bool bFirstCreate = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void clearCountEditors();
    void fitSubjectColumns();
    int subjectLineHeight();
    BaseData& base();

    ExamSession& m_session;
    QValidator* m_digits; // the count editors take digits only
};

} // namespace orlendo
