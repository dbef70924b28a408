/*
 * Defines the queries that select answerable pages on the scratch paper tables. It reads each
 * page's answer state and caption, and the count of answered pages. partsOnPaper trims the
 * configured parts to those with questions on the paper.
 */
#include "exam/ExamPaper.h"

#include "exam/PaperAssembly.h"
#include "storage/Database.h"

namespace orlendo {

const QString sSqlWherePage = QStringLiteral(
    "select * from ICOM_Person_Machine where level_type <>3 and level_type <>7 and level_type <>8");
const QString sSqlRecCount = QStringLiteral("select count(level_type) from ICOM_Person_Machine  where "
                                            "level_type <>3 and level_type <>7 and level_type <>8");

int answerableCode(int problemType) {
    // For example, case-like type 3 is answered under 93; other types keep their own code.
    return isCaseLikeType(problemType) ? problemType + 90 : problemType;
}

QString pageSelection(int offset, int pageCount) {
    // For example, offset 4 and count 1 append " limit 4,1", which fetches the fifth answerable
    // row.
    return sSqlWherePage + QStringLiteral(" limit ") + QString::number(offset) + QLatin1Char(',') +
           QString::number(pageCount);
}

std::vector<TProblemTypeAndCountInfo> partsOnPaper(const QVector<TProblemTypeAndCountInfo>& entries) {
    std::vector<TProblemTypeAndCountInfo> parts;
    for (const TProblemTypeAndCountInfo& entry : entries)
        if (entry.ProblemCount > 0)
            parts.push_back(entry);
    return parts;
}

std::vector<PageAnswerState> paperAnswerStates(Database& db) {
    std::vector<PageAnswerState> states;
    Query rows =
        db.query(QStringLiteral("select LSID, IF_TRUE from ICOM_Person_Machine where LEVEL_TYPE <>3 and "
                                "level_type<>7 and LEVEL_TYPE <>8 order by LSID"));
    while (rows.next())
        states.push_back({int(rows.value(0).toInt()), int(rows.value(1).toInt())});
    return states;
}

int answeredCount(Database& db) {
    // Rows marked right (1) and wrong (2) both count as answered; unanswered (0) does not. No
    // value gives 0.
    return int(
        db.scalarInt(QStringLiteral("select count(IF_TRUE) from ICOM_Person_Machine where IF_TRUE in (1,2)"))
            .value_or(0));
}

std::vector<PageCaption> pageCaptions(Database& db) {
    std::vector<PageCaption> captions;
    Query rows =
        db.query(QStringLiteral("select LSID, SERINO from ICOM_Person_Machine where level_type<>3 and "
                                "level_type <> 7 and level_type <> 8 order by LSID"));
    while (rows.next())
        captions.push_back({int(rows.value(0).toInt()), rows.value(1).toText()});
    return captions;
}

} // namespace orlendo
