#pragma once

#include "storage/BaseData.h"

#include <QString>
#include <QVector>

#include <functional>

namespace orlendo {

class Database;

// Where a move between pages of the paper may go, in the computer-based exam: freely within a
// part, forward into the next part only when every question of the current part is answered,
// never over a part, never back into an earlier part.
enum class PartMove {
    Allowed,
    No,   // a part that would be left or jumped over still has unanswered questions
    Back, // back into an earlier part
};

// Entering a matching, case-analysis (single) or case-analysis (multiple) part shows its
// description once per exam.
struct PartNoticeFlags {
    int multi_problem = 0;  // type 8
    int common_problem = 0; // type 3
    int read_problem = 0;   // type 7
};

inline const QString kPartNotice =
    QStringLiteral("提示：进入此部分后不能修改上一部分已答题目；本部分在答题过程中不能回退。");
inline const QString kFinishPartFirst = QStringLiteral("请答完您所答的题型，才允许答下一个题型");

struct PartCounts {
    qint64 unanswered = 0;
    qint64 total = 0;
};
// The pages of an answerable code on the paper, and how many of them are unanswered.
PartCounts paperPartCounts(Database& db, int code);

struct PartOrderInput {
    int PeopleMacOrStimuTest = cstPeopleMac;
    int JiaoJuan_Flag = 0;
    const QVector<TProblemTypeAndCountInfo>* parts = nullptr; // arrProblemTypeAndCountInfo
    QString sPeopleMacProblemTypeInfo;                        // part descriptions, "|"-separated by type
    std::function<PartCounts(int code)> counts;               // paperPartCounts on the paper's database
    std::function<void(const QString&)> InfoDlg;              // the notices
    std::function<void(const QString&)> plainMessage;         // a part missing from the paper
};

// The part-order rule for a move from page `current` to page `target`. A forward move that is
// allowed and enters a case-like part shows that part's notice (once; `flags` remember it). A
// refused backward move shows the notice without description.
PartMove AnswerStatusNew(const PartOrderInput& input, PartNoticeFlags& flags, int current, int target);

// True when a part boundary lies between the two pages.
bool IsTwoProblemTypeByProblemNO(const QVector<TProblemTypeAndCountInfo>& parts, int first, int second);

} // namespace orlendo
