/*
 * Writes practice-paper questions for subject 7 into `ICOM_Person_Machine` and its answer table,
 * and returns one `TProblemTypeAndCountInfo` per part with its type, count, score and starting
 * number. Pages are numbered on from `firstPage`, part after part. Types 3, 7 and 8 are written as
 * material rows with sub-questions whose type is the part's type plus 90. The other methods record
 * answers, empty the tables or add a question tree and matching sets.
 */
#include "support/ScratchPaper.h"

namespace orlendo::test {

ScratchPaper::ScratchPaper(Database& db) : m_db(db) {}

// An empty `answer` is stored as NULL; the stem and explanation texts are built from `serino`.
void ScratchPaper::insertRow(qint64 levelId, int type, int lsid, const QString& serino, const QVariant& upper,
                             const QString& levelCode, qint64 chapter, const QString& answer) {
    m_db.insertRow(QStringLiteral("ICOM_Person_Machine"),
                   {{QStringLiteral("LEVEL_ID"), levelId},
                    {QStringLiteral("SUBJECT_ID"), 7},
                    {QStringLiteral("TREE_ID"), chapter},
                    {QStringLiteral("UPPER_LEVEL_ID"), upper},
                    {QStringLiteral("LEVEL_VALUE"), QStringLiteral("题干%1").arg(serino)},
                    {QStringLiteral("LEVEL_CODE"), levelCode},
                    {QStringLiteral("EXPLAIN_VALUE"), QStringLiteral("解析%1").arg(serino)},
                    {QStringLiteral("ANSWER"), answer.isEmpty() ? QVariant() : QVariant(answer)},
                    {QStringLiteral("LEVEL_TYPE"), type},
                    {QStringLiteral("LSID"), lsid},
                    {QStringLiteral("SERINO"), serino}});
}

// Writes options A to D with ids `levelId * 10 + i`; each letter found in `right` is marked right,
// so "AC" marks A and C.
void ScratchPaper::insertOptions(qint64 levelId, const QString& right) {
    const QString letters = QStringLiteral("ABCD");
    for (int i = 0; i < letters.size(); ++i)
        m_db.insertRow(QStringLiteral("ICOM_Person_Machine_Answer"),
                       {{QStringLiteral("QUESTION_ID"), levelId * 10 + i},
                        {QStringLiteral("LEVEL_ID"), levelId},
                        {QStringLiteral("QUESTION_CODE"), QString(letters[i])},
                        {QStringLiteral("QUESTION_VALUE"), QStringLiteral("选项%1").arg(letters[i])},
                        {QStringLiteral("IF_RIGHT"), right.contains(letters[i]) ? 1 : 0}});
}

// With `firstPage` 0, a 40-question type 1 part takes pages 1–40; a following type 3 part of 10
// with `perMaterial` 5 gets materials with LSID 41 and 42 (ids 5041, 5042) and sub-questions on
// pages 41–50 numbered "41.1" to "42.5".
QVector<TProblemTypeAndCountInfo> ScratchPaper::write(const QVector<Part>& parts, qint64 chapter,
                                                      int firstPage) {
    QVector<TProblemTypeAndCountInfo> entries;
    Transaction transaction(m_db);
    int start = firstPage;
    for (const Part& part : parts) {
        TProblemTypeAndCountInfo entry;
        entry.ProblemType = part.type;
        entry.ProblemTypeName = part.name.isEmpty() ? QStringLiteral("题型%1").arg(part.type) : part.name;
        entry.ProblemCount = part.questions;
        entry.StartProblemNum = start;
        entry.ProblemScore = part.score;
        entries.append(entry);
        const bool caseLike = part.type == 3 || part.type == 7 || part.type == 8;
        if (!caseLike) {
            for (int j = 1; j <= part.questions; ++j) {
                const int page = start + j;
                insertRow(levelIdOfPage(page), part.type, page, QString::number(page), QVariant(),
                          QString::number(page), chapter, {});
                // Type 6 questions get no option rows.
                if (part.type != 6)
                    insertOptions(levelIdOfPage(page), part.right);
            }
        } else {
            // A `perMaterial` of 0 or less counts as 1, which also keeps the division below from
            // dividing by zero.
            const int per = qMax(1, part.perMaterial);
            // Rounds up: 10 questions at 4 per material give 3 materials, and the loop guard
            // leaves the last with 2.
            const int materials = (part.questions + per - 1) / per;
            int page = start;
            for (int m = 1; m <= materials; ++m) {
                const int material = start + m;
                const qint64 materialId = 5000 + material;
                insertRow(materialId, part.type, material, QString::number(material), QVariant(),
                          QString::number(material), chapter, {});
                for (int k = 1; k <= per && page < start + part.questions; ++k) {
                    ++page;
                    insertRow(levelIdOfPage(page), part.type + 90, page,
                              QStringLiteral("%1.%2").arg(material).arg(k), materialId, QString::number(k),
                              chapter, part.type == 8 ? part.right.left(1) : QString());
                    if (part.type != 8)
                        insertOptions(levelIdOfPage(page), part.right);
                }
            }
        }
        // The next part starts where this one ended.
        start += part.questions;
    }
    transaction.commit();
    return entries;
}

void ScratchPaper::clear() {
    Transaction transaction(m_db);
    for (const char* table :
         {"ICOM_Person_Machine", "ICOM_Person_Machine_Answer", "ICOM_QUESTION_TREE_TABLE",
          "ICOM_B_RADIO_LEVEL_TABLE", "TBL_KNOWLEDGE_SCORE", "tbl_collect", "COLLECT_TREE"})
        m_db.exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
    transaction.commit();
}

// Material rows share their LSID with the first sub-question's page, so types 3, 7 and 8 are
// excluded to update only the answerable row.
void ScratchPaper::answer(int page, int ifTrue, const QString& userAnswer) {
    m_db.exec(
        QStringLiteral("update ICOM_Person_Machine set IF_TRUE=?, USER_ANSWER=? where LSID=? and LEVEL_TYPE "
                       "not in (3,7,8)"),
        {ifTrue, userAnswer, page});
}

// Marks pages `first` to `last` inclusive in one transaction.
void ScratchPaper::answerRange(int first, int last, int ifTrue) {
    Transaction transaction(m_db);
    for (int page = first; page <= last; ++page)
        answer(page, ifTrue);
    transaction.commit();
}

void ScratchPaper::addQuestionTree() {
    const struct {
        qint64 id, parent;
        const char* title;
    } nodes[] = {{1, -1, "药学专业知识（一）"},
                 {10, 1, "第一篇 药剂学"},
                 {100, 10, "第一章 绪论"},
                 {101, 10, "第二章 片剂"}};
    // Nodes with ids from 100 up get LEVEL_TYPE 1 and the two above them get 0.
    for (const auto& node : nodes)
        m_db.insertRow(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                       {{QStringLiteral("TREE_ID"), node.id},
                        {QStringLiteral("ICO_TREE_ID"), node.parent},
                        {QStringLiteral("TREE_TITLE"), QString::fromUtf8(node.title)},
                        {QStringLiteral("SUBJECT_ID"), 7},
                        {QStringLiteral("LEVEL_TYPE"), node.id >= 100 ? 1 : 0}});
}

// The row is written as a head, with UPPER_LEVEL_ID -1, and `letters` is stored as its
// ANSWER_COUNT.
void ScratchPaper::addMatchingSet(qint64 levelId, const QString& text, int letters) {
    m_db.insertRow(QStringLiteral("ICOM_B_RADIO_LEVEL_TABLE"), {{QStringLiteral("LEVEL_ID"), levelId},
                                                                {QStringLiteral("UPPER_LEVEL_ID"), -1},
                                                                {QStringLiteral("LEVEL_VALUE"), text},
                                                                {QStringLiteral("ANSWER_COUNT"), letters}});
}

} // namespace orlendo::test
