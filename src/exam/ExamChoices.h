#pragma once

#include "storage/BaseData.h"

#include <QString>

namespace orlendo {

// What the exam set-up leaves for the paper assembly and the exam window: the
// mode and the chosen exam type and subjects, as SQL lists built from our own
// rows. Owned by the main window's exam session.
struct TExamChoices {
    int PeopleMacOrStimuTest = cstPeopleMac;
    int ZhengFuGradeIndex = 0;
    int nSubjectSelected = 0;
    int All_EXAM_TYPE_ID = 0;
    QString All_EXAM_TYPE_ConfigID; // "(5,6)", empty when the exam type has none
    QString All_TreeID;             // "(10,11)", empty when the subjects own no chapter
};

} // namespace orlendo
