#pragma once

#include <QString>

namespace orlendo {

// Navigation codes of the main window's pictures; list codes "1" to "4"
// equal the FUNCTION_TYPE of the list they show.
inline const QString cstFirstPage = QStringLiteral("99");
inline const QString cstKaoSTK = QStringLiteral("9");
inline const QString cstMyShouCang = QStringLiteral("1");
inline const QString cstStudyNotes = QStringLiteral("2");
inline const QString cstErrorProblem = QStringLiteral("3");
inline const QString cstProblemSearch = QStringLiteral("4");
inline const QString cstKSTG = QStringLiteral("5");
inline const QString cstStimulateExam = QStringLiteral("6");

// Attached to each second-level node of the chapter tree.
struct TTreeNodeContent {
    QString FICO_TreeID;
    QString FTreeID;
    QString FTreeTitle;
    QString FSubjectID;
    QString FLevelType;
    QString FOrderNumber;
    QString FFunctionType;
    int FLevel = 0;
};

// Attached to each item of the chapter list.
struct TListItemContent {
    QString FTreeID;
    QString FTreeTitle;
    QString FLevelType;
    QString FProblemCount;
    QString FChapters;
};

// What the main window holds and the windows it opens read: one object,
// owned by the main window and passed to the practice, notes and feedback
// windows.
struct TMainState {
    QString main_function_type = cstFirstPage;
    TListItemContent LVData;   // the chapter last opened from the list
    TTreeNodeContent TVData;   // the tree node last clicked
    int nOrderNum = 0;         // running question number of review pages
    QString first_Row1;        // title of the chapter being practised
    QString keMuName;          // subject title shown in the title bar
    bool bSingleClick = false;
    QString Error_Problem_Id;  // question of the last notes or feedback command
};

} // namespace orlendo
