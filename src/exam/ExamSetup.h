#pragma once

#include "exam/ExamChoices.h"
#include "storage/BaseData.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orlendo {

// What the set-up panel and the candidate window decide, without a window.

// Layout constants of the count editors.
constexpr int cstAllHeigth = 20;
constexpr int cstEditWidth = 50;
constexpr int cstTiWidth = 40;

// The three controls of question type `index` in the count editors' panel:
// two types per row, the even one on the left.
struct CountEditorPlace {
    QRect label;
    QRect editor;
    QRect unit; // the "题" after the editor
};
CountEditorPlace countEditorPlace(int index, int cstLabelWidth, int cstLblToEdt);

// The caption of a type name: names longer than 9 characters are cut to 8 and "...".
QString countEditorCaption(const QString& ProblemTypeName);

// Height of the subject check list: one row of `iLineHeight` per
// `iColumnNum` subjects, rounded up (a column count below 1 counts as 4).
int subjectPanelHeight(int subjectCount, int iColumnNum, int iLineHeight);

// The texts of the count editors, read in order as the start button reads them.
struct CountReading {
    QVector<int> counts;  // the counts read, up to the first bad editor
    int badEditor = -1;   // index of the first editor that is empty, not a number or negative
    int convertedBad = 0; // what that editor's text converted to (0 when it is no number)
    int total = 0;
    bool ok() const { return badEditor < 0 && total >= 1; }
};
CountReading readCountTexts(const QStringList& texts);

// The log line of a bad editor.
QString badCountLogLine(const QString& text, int converted);

// Every start of the simulated test or the computer-based exam resets the
// working counts to the defaults of the loaded exam type.
void resetCountsToDefaults(BaseData& base);

// The OR of the CHILD_VALUE of the subjects checked (by position in arrChildSubjectInfo).
int subjectMask(const BaseData& base, const QVector<bool>& checked);

// The choices of the simulated test for exam type `examTypeIndex` and the
// subjects in `mask`, starting from `current` (All_EXAM_TYPE_ID stays when no
// exam type has that index).
TExamChoices simulatedTestChoices(const BaseData& base, int examTypeIndex, int mask, TExamChoices current);

// The choices of the computer-based exam: every subject (each marked
// selected), the first exam type.
TExamChoices computerExamChoices(BaseData& base, TExamChoices current);

// The part list shown when the computer-based exam starts: "第1部分 名称" and a
// carriage return per question type.
QString partListText(const QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo);

} // namespace orlendo
