/*
 * Keeps one error report per question in TBL_ERROR_FEEDBACK: ten fault flags stored as 0/1 columns
 * named by kFeedbackFlags, plus the typed explanation. Loading and saving both walk kFeedbackFlags
 * by index, so entry i's column always backs FeedbackReport::flags[i]. Saving updates the
 * question's rows first and inserts only when none matched.
 */
#include "practice/ErrorFeedback.h"

#include "storage/Database.h"

namespace orlendo {

const std::array<FeedbackFlag, kFeedbackFlagCount> kFeedbackFlags{{
    {"image_not_show", "ck_image_not_show", "试题图片不显示"},
    {"not_in_outline", "ck_not_in_outline", "试题不在考试大纲范围内"},
    {"not_in_subject", "ck_not_in_subject", "试题不属于本学科"},
    {"old_problem", "ck_old_problem", "试题过于陈旧"},
    {"error_word", "ck_error_word", "试题有错别字"},
    {"train_not_stem", "ck_train_not_stem", "解题思路与题干不符"},
    {"train_not_image", "ck_train_not_image", "解题思路图片不显示"},
    {"train_not_answer", "ck_train_not_answer", "解题思路与答案相互矛盾"},
    {"train_error_word", "ck_train_error_word", "解题思路有错别字"},
    {"repeat_problem", "ck_repeat_problem", "试题与其他试题重复"},
}};

namespace {
// Shared by load and save so both pick out rows by the same question id and kind.
const QString kReportOfQuestion = QStringLiteral("LEVEL_ID=? and LEVEL_TYPE=?");
} // namespace

bool hasExplanation(const QString& content) {
    // For example "  \n" trims to empty and fails, while " a " passes.
    return !content.trimmed().isEmpty();
}

std::optional<FeedbackReport> loadFeedback(Database& db, qint64 levelId, int levelType) {
    // Several rows may match; ordering by rowid makes the load read the earliest inserted one.
    Query row = db.query(QStringLiteral("select * from TBL_ERROR_FEEDBACK where ") + kReportOfQuestion +
                             QStringLiteral(" order by rowid"),
                         {levelId, levelType});
    if (!row.next())
        return std::nullopt;
    FeedbackReport report;
    report.levelId = levelId;
    report.levelType = levelType;
    for (int i = 0; i < kFeedbackFlagCount; ++i)
        report.flags[i] = row.value(QString::fromLatin1(kFeedbackFlags[i].column)).toInt() == 1;
    report.content = row.value(QStringLiteral("FEEDBACK_CONTENT")).toText();
    return report;
}

void saveFeedbackLocally(Database& db, const FeedbackReport& report) {
    ColumnValues values;
    for (int i = 0; i < kFeedbackFlagCount; ++i)
        values.emplace_back(QString::fromLatin1(kFeedbackFlags[i].column), report.flags[i] ? 1 : 0);
    values.emplace_back(QStringLiteral("FEEDBACK_CONTENT"), report.content);
    Transaction transaction(db);
    // A second report on the question replaces the first (every copy, should there be several).
    if (db.updateRows(QStringLiteral("TBL_ERROR_FEEDBACK"), values, kReportOfQuestion,
                      {report.levelId, report.levelType}) == 0) {
        // The key columns are added only for the insert; the update already found its rows through
        // the where clause.
        values.emplace_back(QStringLiteral("LEVEL_ID"), report.levelId);
        values.emplace_back(QStringLiteral("LEVEL_TYPE"), report.levelType);
        db.insertRow(QStringLiteral("TBL_ERROR_FEEDBACK"), values);
    }
    transaction.commit();
}

} // namespace orlendo
