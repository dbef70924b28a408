/*
 * Decides whether the candidate may move between pages of a paper whose parts are the non-empty
 * entries of the paper's configuration, in order. AnswerStatusNew gets each part's page counts
 * from the `counts` callback, normally paperPartCounts on the paper's tables, and shows notices
 * through the input's callbacks. It also records in PartNoticeFlags which notices have been shown.
 * IsTwoProblemTypeByProblemNO finds part boundaries from the configured counts alone.
 */
#include "exam/PartOrder.h"

#include "exam/ExamPaper.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <algorithm>

namespace orlendo {

namespace {

// Maps a question type to its once-only notice flag; a null result means the type has no notice.
int* noticeFlagOf(PartNoticeFlags& flags, int problemType) {
    switch (problemType) {
    case kind::CaseAnalysis:
        return &flags.common_problem;
    case 7:
        return &flags.read_problem;
    case kind::Matching:
        return &flags.multi_problem;
    default:
        return nullptr;
    }
}

// The type of the part that follows entry `index` on the paper; -1 after the last.
int nextPartType(const QVector<TProblemTypeAndCountInfo>& parts, int index) {
    // Entries with no questions are not on the paper, so they are skipped when looking for the
    // next part.
    for (int i = index + 1; i < parts.size(); ++i)
        if (parts[i].ProblemCount > 0)
            return parts[i].ProblemType;
    return -1;
}

} // namespace

// Both queries count rows of one LEVEL_TYPE; the first counts only rows with IF_TRUE = 0, the
// unanswered ones, and a query without a value counts as 0.
PartCounts paperPartCounts(Database& db, int code) {
    const QString suffix = QString::number(code);
    return {
        db.scalarInt(QStringLiteral("select count(LEVEL_TYPE) from ICOM_Person_Machine where IF_TRUE = 0 and "
                                    "LEVEL_TYPE = ") +
                     suffix)
            .value_or(0),
        db.scalarInt(QStringLiteral("select count(LEVEL_TYPE) from ICOM_Person_Machine where LEVEL_TYPE = ") +
                     suffix)
            .value_or(0)};
}

PartMove AnswerStatusNew(const PartOrderInput& input, PartNoticeFlags& flags, int current, int target) {
    // Simulation tests, handed-in papers, staying on the same page and a missing part list are
    // never restricted.
    if (input.PeopleMacOrStimuTest == cstStimuTest || input.JiaoJuan_Flag == 1 || current == target ||
        input.parts == nullptr)
        return PartMove::Allowed;
    const QVector<TProblemTypeAndCountInfo>& parts = *input.parts;

    // Backward moves within one part are free; a move crossing a boundary is refused with the
    // plain notice.
    if (current > target) {
        if (!IsTwoProblemTypeByProblemNO(parts, current, target))
            return PartMove::Allowed;
        if (input.InfoDlg)
            input.InfoDlg(kPartNotice);
        return PartMove::Back;
    }

    // Forward: every part left or passed on the way must be complete. The notices of the parts
    // entered are shown only when the move is allowed, so a refused jump does not use them up.
    std::vector<int> entered;
    qint64 end = 0;
    // `end` is the last page of the part so far. Example: pages 5 and 4 give ends 5 and 9; a move
    // from 3 to 7 leaves part one (3 <= 5 < 7), and part two's end, 9, is not passed.
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].ProblemCount <= 0)
            continue;
        const int code = answerableCode(parts[i].ProblemType);
        const PartCounts counts = input.counts ? input.counts(code) : PartCounts{};
        if (counts.total == 0 && input.plainMessage)
            input.plainMessage(QStringLiteral("表ICOM_Person_Machine中对应题型题量为0：nProblemType=") +
                               QString::number(code));
        end += counts.total;
        if (current <= end && target > end) {
            if (counts.unanswered > 0)
                return PartMove::No;
            entered.push_back(nextPartType(parts, i));
        }
    }
    for (int type : entered) {
        int* flag = noticeFlagOf(flags, type);
        if (flag == nullptr || *flag != 0)
            continue;
        *flag = 1;
        if (input.InfoDlg)
            input.InfoDlg(kPartNotice + QLatin1Char('\r') +
                          GetMaskString(input.sPeopleMacProblemTypeInfo, QStringLiteral("|"), type));
    }
    return PartMove::Allowed;
}

bool IsTwoProblemTypeByProblemNO(const QVector<TProblemTypeAndCountInfo>& parts, int first, int second) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    int sum = 0;
    for (const TProblemTypeAndCountInfo& part : parts) {
        sum += part.ProblemCount;
        if (low <= sum && sum < high)
            return true;
    }
    return false;
}

} // namespace orlendo
