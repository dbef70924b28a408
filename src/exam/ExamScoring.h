#pragma once

#include "storage/BaseData.h"

#include <QString>
#include <QVector>

#include <vector>

namespace orlendo {

class Database;

// The configured total score of a type: its ProblemScore read as a number, 20 when it is not one.
double totalScoreOf(const QString& ProblemScore);

// The score of one question: total score / questions of the type on the paper, rounded to two
// decimals. Without questions (or a non-positive count) it is 0.
double perQuestionScore(const QString& ProblemScore, int ProblemCount);

// Whole percentage right: right / total rounded to two decimals, halves to the even neighbour,
// times 100 (3 of 8 gives 38, 1 of 8 gives 12). 0 without questions.
int accuracyPercent(int right, int total);

// One row of TBL_KNOWLEDGE_SCORE.
struct KnowledgeScore {
    int SUBJECT_TYPE_ID = 0;
    QString SUBJECT_TYPE_TITLE;
    int PROBLEM_TOTAL = 0;
    int RIGHT_TOTAL = 0;
    double SCORE_TOTAL = 0;
    double SCORE = 0;
    int ACCURACY = 0;
};

// Scores the paper on the scratch tables, type by type in the order of `parts`
// (arrProblemTypeAndCountInfo with the counts on the paper): replaces the rows of
// TBL_KNOWLEDGE_SCORE with one row per type that has questions (the score per question being the
// type's total score over its questions on the paper), and adds each
// wrongly answered question to the wrong-answer list (unless the list holds it already, matched by
// LEVEL_ID and LEVEL_TYPE) with its chapter in the list tree. All of it in one transaction: a
// failing statement leaves the earlier results and the list as they were, and is passed on.
std::vector<KnowledgeScore> scorePaper(Database& db, const QVector<TProblemTypeAndCountInfo>& parts);

// The rows of TBL_KNOWLEDGE_SCORE, in table order.
std::vector<KnowledgeScore> knowledgeScores(Database& db);

} // namespace orlendo
