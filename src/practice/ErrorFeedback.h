#pragma once

#include <QString>

#include <array>
#include <optional>

namespace orlendo {

class Database;

// The kinds of fault a report can tick, in the order of the window's check boxes (left column
// first): the column of TBL_ERROR_FEEDBACK and the label of its check box.
struct FeedbackFlag {
    const char* column;
    const char* checkBox;
    const char* label;
};
constexpr int kFeedbackFlagCount = 10;
extern const std::array<FeedbackFlag, kFeedbackFlagCount> kFeedbackFlags;

// One report on a question, identified by LEVEL_ID and LEVEL_TYPE (the chapter's kind).
struct FeedbackReport {
    qint64 levelId = 0;
    int levelType = 0;
    std::array<bool, kFeedbackFlagCount> flags{};
    QString content; // the explanation, as typed
};

// What the remote table holds besides the report.
struct RemoteFeedbackRow {
    QString lei = QStringLiteral("医药中级"); // the product's category
    QString xueke;                            // the subject
    QString chapterTitle;                     // first_Row1
    FeedbackReport report;
};

// A report needs an explanation: blanks alone do not count.
bool hasExplanation(const QString& content);

// The stored report of the question, if any.
std::optional<FeedbackReport> loadFeedback(Database& db, qint64 levelId, int levelType);

// Stores the report over any earlier one of the same question, in one transaction.
void saveFeedbackLocally(Database& db, const FeedbackReport& report);

} // namespace orlendo
