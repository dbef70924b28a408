#pragma once

#include <QString>

#include <optional>

namespace orlendo {

class Database;

// The page of an answer navigation: "http://scbt_" + page, as the view reports it (with a
// closing "/"). Nothing for other addresses or a page that is not a positive number.
std::optional<int> scbtPage(const QString& url);

// What the page holds for a question after the candidate answered it: the verdict of the page
// script ("right", "error", or anything else for none) and the answer ("useranswer_" value).
struct PageAnswer {
    QString verdict;
    QString answer;
};

// The page holds an answer given on this visit: its answer element no longer reads "none".
// A missing element (a page no longer shown) holds none.
bool holdsNewAnswer(const QString& userAnswerValue);

// Stores the answer of page `page`: if_true 1 for "right", 2 for "error", 0 otherwise, and the
// answer in upper case. Returns the if_true stored, or nothing when the paper has no such page.
std::optional<int> AnswerScore(Database& db, int page, const PageAnswer& pageAnswer);

} // namespace orlendo
