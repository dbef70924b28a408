/*
 * Scores a handed-in paper part by part. It counts each answerable type's rows and grades right
 * answers against the part's configured total score. Wrongly answered questions are collected into
 * the wrong-answers list, and one TBL_KNOWLEDGE_SCORE row is written per type, all inside one
 * transaction. knowledgeScores reads those rows back for the score report.
 */
#include "exam/ExamScoring.h"

#include "exam/ExamPaper.h"
#include "practice/ListTree.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <cmath>

namespace orlendo {

namespace {

// Used whenever a part's configured score text is not a finite number.
constexpr double kDefaultTotalScore = 20;

double roundedToCents(double value) {
    // Rounds to two decimals, e.g. 20 / 3 = 6.666… becomes 6.67.
    return std::round(value * 100.0) / 100.0;
}

void addToWrongAnswers(Database& db, qint64 levelId, int code, qint64 treeId) {
    const qint64 listed =
        db.scalarInt(QStringLiteral("select count(level_id) from tbl_collect where level_id=? "
                                    "and LEVEL_TYPE=? and FUNCTION_TYPE=?"),
                     {levelId, code, list::WrongAnswers})
            .value_or(0);
    // A question already on the wrong-answers list for this type is not added again.
    if (listed != 0)
        return;
    db.insertRow(QStringLiteral("tbl_collect"), {{QStringLiteral("LEVEL_ID"), levelId},
                                                 {QStringLiteral("LEVEL_TYPE"), code},
                                                 {QStringLiteral("TREE_ID"), treeId},
                                                 {QStringLiteral("FUNCTION_TYPE"), list::WrongAnswers}});
    registerInListTree(db, list::WrongAnswers, treeId);
}

} // namespace

double totalScoreOf(const QString& ProblemScore) {
    bool ok = false;
    const double score = ProblemScore.trimmed().toDouble(&ok);
    // Text that does not parse as a number, or parses to a non-finite value, falls back to
    // kDefaultTotalScore.
    return ok && std::isfinite(score) ? score : kDefaultTotalScore;
}

double perQuestionScore(const QString& ProblemScore, int ProblemCount) {
    if (ProblemCount <= 0)
        return 0;
    // For example, a total of "20" over 3 questions gives 6.67 per question; a part with no
    // questions gives 0.
    return roundedToCents(totalScoreOf(ProblemScore) / ProblemCount);
}

int accuracyPercent(int right, int total) {
    if (total <= 0)
        return 0;
    // right / total in hundredths, exactly: quotient and remainder of right * 100 / total.
    const qint64 scaled = qint64(right) * 100;
    qint64 percent = scaled / total;
    const qint64 twiceRemainder = (scaled % total) * 2;
    // Ties round to even: 3 of 8 gives 37 remainder 4, exactly half, and 37 is odd, so 38. 1 of 8
    // is 12.5 and stays 12.
    if (twiceRemainder > total || (twiceRemainder == total && percent % 2 != 0))
        ++percent;
    return int(percent);
}

std::vector<KnowledgeScore> scorePaper(Database& db, const QVector<TProblemTypeAndCountInfo>& parts) {
    std::vector<KnowledgeScore> scores;
    // The delete, the wrong-answer entries and the score rows are all committed together at the
    // end.
    Transaction transaction(db);
    // Previous scores are cleared first, so the table holds only this paper's results.
    db.exec(QStringLiteral("delete from TBL_KNOWLEDGE_SCORE"));
    QList<int> scored;
    for (const TProblemTypeAndCountInfo& part : parts) {
        const int code = answerableCode(part.ProblemType);
        // A configured type without questions on the paper has no row; a type listed twice is
        // scored once, over all its questions.
        if (part.ProblemCount <= 0 || scored.contains(code))
            continue;
        scored.append(code);
        int total = 0;
        int right = 0;
        Query rows =
            db.query(QStringLiteral("select LEVEL_ID, TREE_ID, IF_TRUE from ICOM_Person_Machine where "
                                    "level_type=") +
                     QString::number(code));
        while (rows.next()) {
            ++total;
            const qint64 state = rows.value(2).toInt();
            if (state == answer_state::Right)
                ++right;
            else if (state == answer_state::Wrong)
                addToWrongAnswers(db, rows.value(0).toInt(), code, rows.value(1).toInt());
        }
        if (total == 0)
            continue;
        KnowledgeScore score;
        score.SUBJECT_TYPE_ID = code;
        // When a type is listed twice, the first entry's name and total score are used.
        score.SUBJECT_TYPE_TITLE = part.ProblemTypeName;
        score.PROBLEM_TOTAL = total;
        score.RIGHT_TOTAL = right;
        score.SCORE_TOTAL = totalScoreOf(part.ProblemScore);
        // The per-question score is already rounded, so 2 right of 3 in a 20-point part give 2 ×
        // 6.67 = 13.34, not 13.33.
        score.SCORE = roundedToCents(right * perQuestionScore(part.ProblemScore, total));
        score.ACCURACY = accuracyPercent(right, total);
        db.insertRow(QStringLiteral("TBL_KNOWLEDGE_SCORE"),
                     {{QStringLiteral("SUBJECT_TYPE_ID"), score.SUBJECT_TYPE_ID},
                      {QStringLiteral("SUBJECT_TYPE_TITLE"), score.SUBJECT_TYPE_TITLE.left(100)},
                      {QStringLiteral("PROBLEM_TOTAL"), score.PROBLEM_TOTAL},
                      {QStringLiteral("RIGHT_TOTAL"), score.RIGHT_TOTAL},
                      {QStringLiteral("SCORE_TOTAL"), score.SCORE_TOTAL},
                      {QStringLiteral("SCORE"), score.SCORE},
                      {QStringLiteral("ACCURACY"), score.ACCURACY}});
        scores.push_back(score);
    }
    transaction.commit();
    return scores;
}

std::vector<KnowledgeScore> knowledgeScores(Database& db) {
    std::vector<KnowledgeScore> scores;
    // Rows come back in the order the query returns them; no ordering is requested.
    Query rows = db.query(QStringLiteral("select * from TBL_KNOWLEDGE_SCORE"));
    while (rows.next()) {
        KnowledgeScore score;
        score.SUBJECT_TYPE_ID = int(rows.value(QStringLiteral("SUBJECT_TYPE_ID")).toInt());
        score.SUBJECT_TYPE_TITLE = rows.value(QStringLiteral("SUBJECT_TYPE_TITLE")).toText();
        score.PROBLEM_TOTAL = int(rows.value(QStringLiteral("PROBLEM_TOTAL")).toInt());
        score.RIGHT_TOTAL = int(rows.value(QStringLiteral("RIGHT_TOTAL")).toInt());
        score.SCORE_TOTAL = rows.value(QStringLiteral("SCORE_TOTAL")).toDouble();
        score.SCORE = rows.value(QStringLiteral("SCORE")).toDouble();
        score.ACCURACY = int(rows.value(QStringLiteral("ACCURACY")).toInt());
        scores.push_back(score);
    }
    return scores;
}

} // namespace orlendo
