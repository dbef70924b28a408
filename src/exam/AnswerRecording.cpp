/*
 * Turns answer-page addresses into page numbers, tells whether a page holds a fresh answer, and
 * writes a page's verdict and upper-cased answer into ICOM_Person_Machine.
 */
#include "exam/AnswerRecording.h"

#include "exam/ExamPaper.h"
#include "storage/Database.h"

namespace orlendo {

std::optional<int> scbtPage(const QString& url) {
    static const QString prefix = QStringLiteral("http://scbt_");
    if (!url.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    QString id = url.mid(prefix.size());
    if (id.endsWith(QLatin1Char('/')))
        id.chop(1);
    bool ok = false;
    const int page = id.toInt(&ok);
    if (!ok || page < 1)
        return std::nullopt;
    return page;
}

bool holdsNewAnswer(const QString& userAnswerValue) {
    // A null value, from a missing element, and "none" both count as no new answer.
    return !userAnswerValue.isNull() && userAnswerValue != QLatin1String("none");
}

std::optional<int> AnswerScore(Database& db, int page, const PageAnswer& pageAnswer) {
    // Any verdict other than "right" or "error" stores Unanswered.
    int state = answer_state::Unanswered;
    if (pageAnswer.verdict == QLatin1String("right"))
        state = answer_state::Right;
    else if (pageAnswer.verdict == QLatin1String("error"))
        state = answer_state::Wrong;
    const int changed = db.updateRows(
        QStringLiteral("ICOM_Person_Machine"),
        {{QStringLiteral("IF_TRUE"), state}, {QStringLiteral("USER_ANSWER"), pageAnswer.answer.toUpper()}},
        QStringLiteral("LEVEL_TYPE<>3 and LEVEL_TYPE<>7 and LEVEL_TYPE<>8 and LSID=?"), {page});
    // No changed row means no row with this LSID passed the LEVEL_TYPE filter.
    if (changed == 0)
        return std::nullopt;
    return state;
}

} // namespace orlendo
