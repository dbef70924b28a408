#pragma once

#include "storage/BaseData.h"

#include <QString>
#include <QVector>

#include <vector>

namespace orlendo {

class Database;

// The paper on the scratch tables ICOM_Person_Machine (one row per question, case material and
// sub-question) and ICOM_Person_Machine_Answer (their options). A page is an answerable row:
// every row except the materials of case-like types (3, 7, 8); page k is the row with lsid k.

// Answer states of a paper row (if_true).
namespace answer_state {
constexpr int Unanswered = 0;
constexpr int Right = 1;
constexpr int Wrong = 2;
} // namespace answer_state

// The code under which a type's questions are answered: the type itself, or the sub-question
// code 93, 97, 98 for the case-like types 3, 7, 8.
int answerableCode(int problemType);

// All answerable rows, in lsid order, and their number.
extern const QString sSqlWherePage;
extern const QString sSqlRecCount;

// sSqlWherePage + " limit " + offset + "," + pageCount.
QString pageSelection(int offset, int pageCount);

// The parts of a paper: the entries of arrProblemTypeAndCountInfo with questions on it, in order.
std::vector<TProblemTypeAndCountInfo> partsOnPaper(const QVector<TProblemTypeAndCountInfo>& entries);

struct PageAnswerState {
    int lsid = 0;
    int ifTrue = answer_state::Unanswered;
};
// The answer state of every page, in lsid order.
std::vector<PageAnswerState> paperAnswerStates(Database& db);

// Pages answered (if_true 1 or 2): the progress count.
int answeredCount(Database& db);

// The captions of the answer-status buttons: serino of every page, in lsid order.
struct PageCaption {
    int lsid = 0;
    QString serino;
};
std::vector<PageCaption> pageCaptions(Database& db);

} // namespace orlendo
