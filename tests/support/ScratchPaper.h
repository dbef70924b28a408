#pragma once

#include "storage/BaseData.h"
#include "storage/Database.h"

#include <QString>
#include <QVector>

namespace orlendo::test {

// Writes an exam paper straight into the scratch tables ICOM_Person_Machine and
// ICOM_Person_Machine_Answer, the way the paper assembly lays it out, without drawing it from a
// bank: plain pages, case materials with their sub-questions, matching sets with theirs.
//
// Every choice page gets the options A to D; the right letters are given per page. Level ids are
// 1000 + page for plain pages and sub-questions, 5000 + material number for materials. Every
// question lies in chapter 100 unless told otherwise.
class ScratchPaper {
public:
    explicit ScratchPaper(Database& db);

    struct Part {
        int type = 1;      // 1, 2, 6 plain; 3, 7 case; 8 matching
        int questions = 0; // answerable pages of the part
        QString score = QStringLiteral("20");
        QString name = {};                   // ProblemTypeName; "题型" + type when empty
        int perMaterial = 2;                 // sub-questions per material of a case-like part
        QString right = QStringLiteral("B"); // right letters of each choice page
    };
    // Writes the parts in order, numbering pages (and materials) from `firstPage` + 1, and returns
    // the entries of arrProblemTypeAndCountInfo that describe them (ProblemCount = pages of the
    // part, StartProblemNum set).
    QVector<TProblemTypeAndCountInfo> write(const QVector<Part>& parts, qint64 chapter = 100,
                                            int firstPage = 0);

    // Empties the paper, the question tree, the matching sets, the score rows and the review
    // lists, so that one bank serves many cases.
    void clear();

    // Marks a page answered: if_true and user_answer as the exam window would store them.
    void answer(int page, int ifTrue, const QString& userAnswer = QStringLiteral("A"));
    void answerRange(int first, int last, int ifTrue);

    // The chapter tree 1 > 10 > 100 (and 1 > 10 > 101) that the wrong-answer list copies.
    void addQuestionTree();
    // The option set text of a matching material in the bank (the page reads it from there).
    void addMatchingSet(qint64 levelId, const QString& text, int letters);

    static qint64 levelIdOfPage(int page) { return 1000 + page; }

private:
    void insertRow(qint64 levelId, int type, int lsid, const QString& serino, const QVariant& upper,
                   const QString& levelCode, qint64 chapter, const QString& answer);
    void insertOptions(qint64 levelId, const QString& right);

    Database& m_db;
};

} // namespace orlendo::test
