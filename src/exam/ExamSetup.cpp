/*
 * Window-free calculations behind the exam set-up: where each count editor goes, how type names
 * are captioned, how tall the subject list is, how the editor texts are read and checked, and how
 * the simulated-test and computer-based choices are built from BaseData and the ticked subjects.
 */
#include "exam/ExamSetup.h"

namespace orlendo {

CountEditorPlace countEditorPlace(int index, int cstLabelWidth, int cstLblToEdt) {
    const int row = index / 2;
    // Rows are cstAllHeigth plus 10 pixels apart: index 5 is in row 2, so its top is 20 + 2 * 30 =
    // 80.
    const int top = 20 + row * (cstAllHeigth + 10);
    // An odd index goes in the right column, past the left label, editor and unit widths plus a
    // 10-pixel gap; with a label width of 100 that is 20 + 100 + 50 + 40 + 10 = 220.
    const int left = index % 2 == 0 ? 20 : 20 + cstLabelWidth + cstEditWidth + cstTiWidth + 10;
    CountEditorPlace place;
    place.label = QRect(left, top, cstLabelWidth, cstAllHeigth);
    const int editorLeft = left + cstLabelWidth + cstLblToEdt;
    place.editor = QRect(editorLeft, top, cstEditWidth, cstAllHeigth);
    // The unit label starts 55 pixels after the editor's left edge, which is 5 pixels past the
    // editor's 50-pixel width.
    place.unit = QRect(editorLeft + 55, top, 15, cstAllHeigth);
    return place;
}

QString countEditorCaption(const QString& ProblemTypeName) {
    if (ProblemTypeName.size() > 9)
        return ProblemTypeName.left(8) + QStringLiteral("...");
    return ProblemTypeName;
}

int subjectPanelHeight(int subjectCount, int iColumnNum, int iLineHeight) {
    const int columns = iColumnNum >= 1 ? iColumnNum : 4;
    // Rounds up: 9 subjects in 4 columns give 3 rows.
    const int rows = (subjectCount + columns - 1) / columns;
    return iLineHeight * rows;
}

CountReading readCountTexts(const QStringList& texts) {
    CountReading reading;
    for (int i = 0; i < texts.size(); ++i) {
        bool number = false;
        const int value = texts[i].toInt(&number);
        // toInt fails on empty text, so an empty editor counts as bad. Reading stops at the first
        // bad editor, so counts and total cover only the editors before it.
        if (!number || value < 0) {
            reading.badEditor = i;
            reading.convertedBad = number ? value : 0;
            return reading;
        }
        reading.counts << value;
        reading.total += value;
    }
    return reading;
}

QString badCountLogLine(const QString& text, int converted) {
    return QStringLiteral("sTemp=") + text + QStringLiteral(" iTemp=") + QString::number(converted);
}

void resetCountsToDefaults(BaseData& base) {
    // Only positions present in both lists are reset; any extra working entries keep their counts.
    const int n =
        int(qMin(base.arrProblemTypeAndCountInfo.size(), base.arrIniProblemTypeAndCountInfo.size()));
    for (int i = 0; i < n; ++i)
        base.arrProblemTypeAndCountInfo[i].ProblemCount = base.arrIniProblemTypeAndCountInfo[i].ProblemCount;
}

int subjectMask(const BaseData& base, const QVector<bool>& checked) {
    int mask = 0;
    for (int i = 0; i < checked.size() && i < base.arrChildSubjectInfo.size(); ++i) {
        if (checked[i])
            mask |= base.arrChildSubjectInfo[i].CHILD_VALUE;
    }
    return mask;
}

namespace {
// Matches on IndexValue, not on the position in arrExamTypeInfo.
int examTypeIdAtIndex(const BaseData& base, int index, int fallback) {
    for (const TExamTypeInfo& info : base.arrExamTypeInfo) {
        if (info.IndexValue == index)
            return info.EXAM_TYPE_ID;
    }
    return fallback;
}
} // namespace

TExamChoices simulatedTestChoices(const BaseData& base, int examTypeIndex, int mask, TExamChoices current) {
    current.nSubjectSelected = mask;
    current.All_TreeID = base.GetAll_TreeID(mask);
    current.ZhengFuGradeIndex = examTypeIndex;
    current.All_EXAM_TYPE_ID = examTypeIdAtIndex(base, examTypeIndex, current.All_EXAM_TYPE_ID);
    current.All_EXAM_TYPE_ConfigID = base.GetAll_EXAM_TYPE_ConfigID(current.All_EXAM_TYPE_ID);
    return current;
}

TExamChoices computerExamChoices(BaseData& base, TExamChoices current) {
    int mask = 0;
    // Marks every subject selected in BaseData as a side effect, then builds the choices for exam
    // type index 0.
    for (TChildSubjectInfo& subject : base.arrChildSubjectInfo) {
        subject.IsSelected = true;
        mask |= subject.CHILD_VALUE;
    }
    current.PeopleMacOrStimuTest = cstPeopleMac;
    return simulatedTestChoices(base, 0, mask, current);
}

QString partListText(const QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo) {
    QString text;
    for (int i = 0; i < arrProblemTypeAndCountInfo.size(); ++i)
        text += QStringLiteral("第%1部分 ").arg(i + 1) + arrProblemTypeAndCountInfo[i].ProblemTypeName +
                QChar(13);
    return text;
}

} // namespace orlendo
