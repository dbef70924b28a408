#pragma once

#include "exam/ExamChoices.h"
#include "storage/BaseData.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>
#include <random>

namespace orlendo {

class Database;

// Question types a paper can hold; the case-like ones (3, 7, 8) are drawn as
// materials whose sub-questions (code type + 90) are the pages.
bool isPaperType(int problemType);
bool isCaseLikeType(int problemType);

enum class DrawMethod {
    // Reads only the row ids of the pool (from an index), draws among them in
    // the program and fetches the drawn rows: the cost does not grow with the
    // bank's rows.
    RandomIds,
    // Lets the database order the whole source at random and take the first
    // rows ("order by RANDOM(*) limit n"). Kept to compare against.
    SqlRandomOrder,
};

struct PaperOptions {
    DrawMethod method = DrawMethod::RandomIds;
    std::optional<quint64> seed; // a fixed draw (tests, benchmarks); otherwise seeded by the system
};

// A first-level row drawn from the bank, as the paper copies it.
struct PaperStem {
    QVariant level_id;
    QVariant subject_id;
    QVariant tree_id;
    QVariant level_value;
    QVariant explain_value;
    QVariant answer; // matching sets only
};

// Draws a new exam paper into ICOM_Person_Machine and ICOM_Person_Machine_Answer:
// one block per entry of the exam type's configuration, in order, each with
// the entry's count of questions or fewer when the pool holds fewer. The
// answerable questions are numbered (lsid) from 1 on, continuously across the
// blocks; a material of a case-like block takes its block's numbers too, and
// its sub-questions are labelled material.k.
class PaperAssembly {
public:
    // `arrProblemTypeAndCountInfo` holds the requested counts; assemble()
    // leaves in it the counts on the paper and each block's first number.
    PaperAssembly(Database& db, const TExamChoices& choices,
                  QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo, PaperOptions options = {});

    // Replaces the previous paper in one transaction. A failing statement
    // rolls everything back (the previous paper and the counts stay as they
    // were) and is thrown as TransactionFailure.
    void assemble();

    // Steps of assemble(), in the order it calls them.
    void extractProblem(int problemType, int& problemCount, int start, int& drawnCount,
                        bool isUpSubjectTypeIDFu);
    void GeneralClassData(const QVector<PaperStem>& drawn, int problemType, int start, bool firstCall,
                          int& drawnCount);
    void GeneralTwoData(int subQuestionCode, int index, bool isLastIndex, int& drawnCount);
    int GetLsID(int index) const;

    int lsid = 0; // running number of the first-level rows

private:
    QVector<PaperStem> drawStems(int problemType, const QString& filter, int wanted);
    QVector<PaperStem> drawByRandomIds(int problemType, const QString& filter, int wanted);
    QVector<PaperStem> drawBySqlOrder(int problemType, const QString& filter, int wanted);
    QString subjectFilter(bool isUpSubjectTypeIDFu) const;
    void writeOptions(const QString& optionTable, const QVariant& levelId);
    void assembleInTransaction();

    struct Material {
        QVariant level_id;
        int lsid = 0;
    };

    Database& m_db;
    TExamChoices m_choices;
    QVector<TProblemTypeAndCountInfo>& m_entries;
    PaperOptions m_options;
    std::mt19937_64 m_random;
    QVector<Material> m_blockMaterials; // materials of the block being written
    // Rows already on the paper, by table: two entries of one question type
    // never put the same question on the paper twice.
    QHash<QString, QSet<qint64>> m_drawnIds;
};

// One question type of an assembled paper: what was asked for and what the
// paper holds.
struct PaperPart {
    QString name;
    int requested = 0;
    int onPaper = 0;
};

// Assembles a paper for the entries (see PaperAssembly::assemble) and reports
// each entry. Throws TransactionFailure.
QVector<PaperPart> assemblePaper(Database& db, const TExamChoices& choices,
                                 QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo,
                                 PaperOptions options = {});

} // namespace orlendo
