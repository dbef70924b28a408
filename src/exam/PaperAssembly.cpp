/*
 * Draws an exam paper into the scratch tables ICOM_Person_Machine and ICOM_Person_Machine_Answer
 * inside one transaction. assemble keeps a copy of the entries, clears both tables, then walks the
 * question-type entries in order. For each entry, extractProblem draws first-level rows from the
 * type's source table, and GeneralClassData writes them with a running lsid together with their
 * options. For case-like types, GeneralTwoData then writes the sub-questions of that block's
 * materials. After commit each entry's ProblemCount is what went on the paper; a database error
 * restores the entries and throws a TransactionFailure.
 */
#include "exam/PaperAssembly.h"

#include "exam/RandomSample.h"
#include "exam/TransactionFailure.h"
#include "storage/Database.h"

#include <QRandomGenerator>

namespace orlendo {

namespace {

// Where each type's first-level rows come from. `clause` is the source text
// the selection and the count are built from; `table` and `condition` are the
// same source in pieces.
struct Source {
    // The ProblemType this source serves.
    int type;
    const char* clause;
    const char* table;
    const char* condition;
    bool answer; // the row carries its right letter (matching sets)
};

// Only these six types can go on a paper, and isPaperType checks against this table. Types 3 and 7
// share one table and differ only by level_type; only type 8 reads an ANSWER column.
constexpr Source kSources[] = {
    {1, " from ICOM_RADIO_LEVEL_TABLE ", "ICOM_RADIO_LEVEL_TABLE", "", false},
    {2, " from ICOM_CHECK_LEVEL_TABLE ", "ICOM_CHECK_LEVEL_TABLE", "", false},
    {3, " from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID =-1 and level_type=0 ", "ICOM_ALL_LEVEL_TABLE",
     "UPPER_LEVEL_ID =-1 and level_type=0", false},
    {6, " from ICOM_MAIN_LEVEL_TABLE ", "ICOM_MAIN_LEVEL_TABLE", "", false},
    {7, " from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID =-1 and level_type=1 ", "ICOM_ALL_LEVEL_TABLE",
     "UPPER_LEVEL_ID =-1 and level_type=1", false},
    {8, ", ANSWER from ICOM_B_RADIO_LEVEL_TABLE where UPPER_LEVEL_ID =-1 ", "ICOM_B_RADIO_LEVEL_TABLE",
     "UPPER_LEVEL_ID =-1", true},
};

// Linear search; returns nullptr for any type not in kSources.
const Source* sourceOf(int problemType) {
    for (const Source& source : kSources) {
        if (source.type == problemType)
            return &source;
    }
    return nullptr;
}

// Only types 1 and 2 have option rows copied for their first-level rows; every other type gets an
// empty name and so no options.
QString optionTableOfPaperType(int problemType) {
    switch (problemType) {
    case 1:
        return QStringLiteral("ICOM_RADIO_QUESTION_TABLE");
    case 2:
        return QStringLiteral("ICOM_CHECK_QUESTION_TABLE");
    default:
        return {};
    }
}

// ANSWER is read only when the source selects it.
PaperStem stemFrom(const Query& q, bool answer) {
    PaperStem stem;
    stem.level_id = q.value(QStringLiteral("level_id")).toVariant();
    stem.subject_id = q.value(QStringLiteral("subject_id")).toVariant();
    stem.tree_id = q.value(QStringLiteral("tree_id")).toVariant();
    stem.level_value = q.value(QStringLiteral("level_value")).toVariant();
    stem.explain_value = q.value(QStringLiteral("explain_value")).toVariant();
    if (answer)
        stem.answer = q.value(QStringLiteral("ANSWER")).toVariant();
    return stem;
}

// A seed given in the options makes the draw repeatable; without one the system generator supplies
// it.
quint64 seedOf(const PaperOptions& options) {
    return options.seed ? *options.seed : QRandomGenerator::system()->generate64();
}

} // namespace

bool isPaperType(int problemType) {
    return sourceOf(problemType) != nullptr;
}

// These types' first-level rows are materials whose sub-questions GeneralTwoData writes.
bool isCaseLikeType(int problemType) {
    return problemType == 3 || problemType == 7 || problemType == 8;
}

PaperAssembly::PaperAssembly(Database& db, const TExamChoices& choices,
                             QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo,
                             PaperOptions options)
    : m_db(db), m_choices(choices), m_entries(arrProblemTypeAndCountInfo), m_options(options),
      m_random(seedOf(options)) {}

void PaperAssembly::assemble() {
    // assembleInTransaction changes ProblemCount and StartProblemNum, so this copy lets a failure
    // put them back.
    const QVector<TProblemTypeAndCountInfo> before = m_entries;
    try {
        assembleInTransaction();
    } catch (const DatabaseError& error) {
        // The transaction was rolled back while the error left it.
        m_entries = before;
        // The step name and the database message are passed on together.
        throw TransactionFailure(QStringLiteral("组卷"), error.message());
    }
}

void PaperAssembly::assembleInTransaction() {
    // lsid and the per-table sets of drawn ids start fresh on every run.
    lsid = 0;
    m_drawnIds.clear();
    // Everything up to commit runs in this transaction. The error path in assemble depends on it
    // rolling back when an exception leaves this scope.
    Transaction transaction(m_db);
    m_db.exec(QStringLiteral("delete from ICOM_Person_Machine"));
    m_db.exec(QStringLiteral("delete from ICOM_Person_Machine_Answer"));

    // Answerable questions each block put on the paper: the final count of
    // its entry. Counting per block instead of per level_type keeps two
    // entries of one type from each counting the other's questions.
    QVector<int> onPaper(m_entries.size(), 0);
    int start = 0;
    const int last = int(m_entries.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        TProblemTypeAndCountInfo& entry = m_entries[i];
        // Entries with a count of zero or less are skipped and keep their count.
        if (entry.ProblemCount <= 0)
            continue;
        int drawn = 0;
        // start is the number of answerable questions before this block. After blocks of 10 and 5
        // it is 15, so this block's first lsid is 16.
        extractProblem(entry.ProblemType, entry.ProblemCount, start, drawn, entry.IsUpSubjectTypeIDFu);
        // Case-like blocks use type + 90 as the sub-question code (3 gives 93, 7 gives 97, 8 gives
        // 98) and set StartProblemNum in GeneralTwoData; other blocks start at start.
        if (isCaseLikeType(entry.ProblemType))
            GeneralTwoData(entry.ProblemType + 90, i, i == last, drawn);
        else
            entry.StartProblemNum = start;
        // drawn is the number of first-level rows for ordinary types and the number of
        // sub-questions for case-like ones.
        onPaper[i] = drawn;
        start += drawn;
    }
    transaction.commit();

    for (int i = 0; i <= last; ++i) {
        // ProblemCount was already reduced during the run; an entry that ended at 0 stays 0.
        if (m_entries[i].ProblemCount > 0)
            m_entries[i].ProblemCount = onPaper[i];
    }
}

QString PaperAssembly::subjectFilter(bool isUpSubjectTypeIDFu) const {
    // Only the simulated test filters by subjects and exam type; the other modes draw from the
    // whole source.
    if (m_choices.PeopleMacOrStimuTest != cstStimuTest)
        return {};
    QString filter = QStringLiteral(" tree_id in ") + m_choices.All_TreeID;
    // Entries flagged IsUpSubjectTypeIDFu leave out the Config_id condition.
    if (!isUpSubjectTypeIDFu)
        filter += QStringLiteral(" and Config_id in ") + m_choices.All_EXAM_TYPE_ConfigID;
    return filter;
}

void PaperAssembly::extractProblem(int problemType, int& problemCount, int start, int& drawnCount,
                                   bool isUpSubjectTypeIDFu) {
    drawnCount = 0;
    // Materials belong to one block and are cleared here, so GeneralTwoData sees only this call's
    // materials.
    m_blockMaterials.clear();
    const bool simulated = m_choices.PeopleMacOrStimuTest == cstStimuTest;
    // A type without a source, or a simulated test whose subjects or exam
    // type name nothing to draw from, adds no question.
    const bool nothingChosen =
        simulated && (m_choices.All_TreeID.isEmpty() ||
                      (!isUpSubjectTypeIDFu && m_choices.All_EXAM_TYPE_ConfigID.isEmpty()));
    // Such entries end with a count of 0, and drawnCount stays 0.
    if (!isPaperType(problemType) || nothingChosen) {
        problemCount = 0;
        return;
    }
    const QVector<PaperStem> drawn = drawStems(problemType, subjectFilter(isUpSubjectTypeIDFu), problemCount);
    // If fewer rows came back than were asked for, the count drops to the number drawn.
    problemCount = int(drawn.size());
    if (drawn.isEmpty())
        return;
    GeneralClassData(drawn, problemType, start, true, drawnCount);
}

QVector<PaperStem> PaperAssembly::drawStems(int problemType, const QString& filter, int wanted) {
    if (wanted <= 0)
        return {};
    return m_options.method == DrawMethod::RandomIds ? drawByRandomIds(problemType, filter, wanted)
                                                     : drawBySqlOrder(problemType, filter, wanted);
}

QVector<PaperStem> PaperAssembly::drawByRandomIds(int problemType, const QString& filter, int wanted) {
    const Source& source = *sourceOf(problemType);
    QStringList conditions;
    // An empty condition means the source has no where clause of its own.
    if (*source.condition)
        conditions << QString::fromLatin1(source.condition);
    if (!filter.isEmpty())
        conditions << filter;
    const QString table = QString::fromLatin1(source.table);
    QString pool = QStringLiteral("select rowid from ") + table;
    if (!conditions.isEmpty())
        pool += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));

    // The set is shared by every block that draws from the same table in this run, so a second
    // entry of the same type does not repeat a row.
    QSet<qint64>& onPaper = m_drawnIds[table];
    QVector<qint64> ids;
    {
        Query q = m_db.query(pool);
        while (q.next()) {
            const qint64 id = q.value(0).toInt();
            if (!onPaper.contains(id))
                ids << id;
        }
    }
    const QString fetch =
        QStringLiteral("select level_id, subject_id, tree_id, level_value, explain_value%1 from "
                       "%2 where rowid=?")
            .arg(source.answer ? QStringLiteral(", ANSWER") : QString(), table);
    QVector<PaperStem> drawn;
    // Each chosen id is marked drawn before its row is fetched; a row the fetch does not find is
    // simply left out.
    for (const int position : randomSample(int(ids.size()), wanted, m_random)) {
        onPaper.insert(ids[position]);
        Query q = m_db.query(fetch, {ids[position]});
        if (q.next())
            drawn << stemFrom(q, source.answer);
    }
    return drawn;
}

QVector<PaperStem> PaperAssembly::drawBySqlOrder(int problemType, const QString& filter, int wanted) {
    const Source& source = *sourceOf(problemType);
    const QString clause = QString::fromLatin1(source.clause);
    QString selection =
        QStringLiteral("select level_id, subject_id, tree_id, level_value, level_code, explain_value") +
        clause;
    // A source with its own condition already has a where clause in its text, so the filter is
    // joined with and.
    if (!filter.isEmpty())
        selection += (*source.condition ? QStringLiteral(" and ") : QStringLiteral(" where ")) + filter;
    // The count is of the whole source, also in the simulated test.
    const int available =
        int(m_db.scalarInt(QStringLiteral("select Count(*) as nCount ") + clause).value_or(0));
    const int limit = qMin(wanted, available);
    if (limit <= 0)
        return {};
    // Random row order from SQLite, cut to the limit.
    selection += QStringLiteral(" order by RANDOM(*) limit ") + QString::number(limit);
    QVector<PaperStem> drawn;
    Query q = m_db.query(selection);
    while (q.next())
        drawn << stemFrom(q, source.answer);
    return drawn;
}

void PaperAssembly::GeneralClassData(const QVector<PaperStem>& drawn, int problemType, int start,
                                     bool firstCall, int& drawnCount) {
    // This is the only caller path, and it passes true, so lsid restarts at the block's start.
    if (firstCall)
        lsid = start;
    const QString optionTable = optionTableOfPaperType(problemType);
    int written = 0;
    for (const PaperStem& stem : drawn) {
        // lsid counts up from start + 1; level_code, lsid and serino all carry this number.
        ++lsid;
        ColumnValues row{{QStringLiteral("level_id"), stem.level_id},
                         {QStringLiteral("subject_id"), stem.subject_id},
                         {QStringLiteral("upper_level_id"), QStringLiteral("")},
                         {QStringLiteral("level_value"), stem.level_value},
                         {QStringLiteral("level_code"), lsid},
                         {QStringLiteral("explain_value"), stem.explain_value},
                         {QStringLiteral("level_type"), problemType},
                         {QStringLiteral("lsid"), lsid},
                         {QStringLiteral("TREE_ID"), stem.tree_id},
                         {QStringLiteral("serino"), QString::number(lsid)},
                         {QStringLiteral("IsFromExerciseTable"), 0}};
        // Only type 8 rows get an ANSWER column.
        if (problemType == 8)
            row.emplace_back(QStringLiteral("ANSWER"), stem.answer);
        m_db.insertRow(QStringLiteral("ICOM_Person_Machine"), row);
        if (!optionTable.isEmpty())
            writeOptions(optionTable, stem.level_id);
        // Case-like stems are kept as materials with their lsid, which GeneralTwoData uses as the
        // prefix of the sub-questions' serino.
        if (isCaseLikeType(problemType))
            m_blockMaterials << Material{stem.level_id, lsid};
        ++written;
    }
    // A case-like block counts its sub-questions, in GeneralTwoData.
    if (!isCaseLikeType(problemType))
        drawnCount = written;
}

void PaperAssembly::writeOptions(const QString& optionTable, const QVariant& levelId) {
    // Copies the option rows of this LEVEL_ID from the given table into the paper's answer table.
    m_db.exec(QStringLiteral("insert into ICOM_Person_Machine_Answer (QUESTION_ID, LEVEL_ID, QUESTION_CODE, "
                             "QUESTION_VALUE, IF_RIGHT) select QUESTION_ID, LEVEL_ID, QUESTION_CODE, "
                             "QUESTION_VALUE, IF_RIGHT from %1 where LEVEL_ID=?")
                  .arg(optionTable),
              {levelId});
}

int PaperAssembly::GetLsID(int index) const {
    // Searches back from the entry before index to the nearest entry with questions and returns
    // where it ends. A start of 10 with 5 questions gives 15; with no such entry it is 0.
    for (int i = qMin(index, int(m_entries.size())) - 1; i >= 0; --i) {
        const TProblemTypeAndCountInfo& entry = m_entries[i];
        if (entry.ProblemCount > 0)
            return entry.StartProblemNum + entry.ProblemCount;
    }
    return 0;
}

void PaperAssembly::GeneralTwoData(int subQuestionCode, int index, bool isLastIndex, int& drawnCount) {
    Q_UNUSED(isLastIndex) // every block records where it starts, the last one too
    int number = GetLsID(index);
    m_entries[index].StartProblemNum = number;
    // Code 98 belongs to type 8: its sub-questions come from ICOM_B_RADIO_LEVEL_TABLE with ANSWER
    // and get no options. Codes 93 and 97 read ICOM_ALL_LEVEL_TABLE and copy options from
    // ICOM_ALL_QUESTION_TABLE.
    const bool matching = subQuestionCode == 98;
    const QString subQuestions = QStringLiteral("select * from %1 where upper_level_id=? order by LEVEL_CODE")
                                     .arg(matching ? QStringLiteral("ICOM_B_RADIO_LEVEL_TABLE")
                                                   : QStringLiteral("ICOM_ALL_LEVEL_TABLE"));
    int written = 0;
    // Only this block's materials: an earlier block of the same type has
    // already written its own sub-questions.
    for (const Material& material : m_blockMaterials) {
        Query q = m_db.query(subQuestions, {material.level_id});
        // k restarts at 1 for each material and becomes level_code and the serino suffix, for
        // example "16.2". number continues the paper-wide lsid.
        for (int k = 1; q.next(); ++k) {
            ++number;
            const QVariant levelId = q.value(QStringLiteral("level_id")).toVariant();
            ColumnValues row{
                {QStringLiteral("level_id"), levelId},
                {QStringLiteral("subject_id"), q.value(QStringLiteral("subject_id")).toVariant()},
                {QStringLiteral("upper_level_id"), q.value(QStringLiteral("upper_level_id")).toVariant()},
                {QStringLiteral("level_value"), q.value(QStringLiteral("level_value")).toVariant()},
                {QStringLiteral("level_code"), k},
                {QStringLiteral("explain_value"), q.value(QStringLiteral("explain_value")).toVariant()},
                {QStringLiteral("level_type"), subQuestionCode},
                {QStringLiteral("lsid"), number},
                {QStringLiteral("TREE_ID"), q.value(QStringLiteral("tree_id")).toVariant()},
                {QStringLiteral("serino"), QStringLiteral("%1.%2").arg(material.lsid).arg(k)}};
            if (matching)
                row.emplace_back(QStringLiteral("ANSWER"), q.value(QStringLiteral("ANSWER")).toVariant());
            m_db.insertRow(QStringLiteral("ICOM_Person_Machine"), row);
            if (!matching)
                writeOptions(QStringLiteral("ICOM_ALL_QUESTION_TABLE"), levelId);
            ++written;
        }
    }
    // The block's count is its sub-questions; the materials themselves are not counted.
    m_entries[index].ProblemCount = written;
    drawnCount = written;
}

QVector<PaperPart> assemblePaper(Database& db, const TExamChoices& choices,
                                 QVector<TProblemTypeAndCountInfo>& arrProblemTypeAndCountInfo,
                                 PaperOptions options) {
    QVector<PaperPart> parts;
    // The parts keep the counts as they were asked for; onPaper is filled in after the draw.
    for (const TProblemTypeAndCountInfo& entry : arrProblemTypeAndCountInfo)
        parts << PaperPart{entry.ProblemTypeName, entry.ProblemCount, 0};
    PaperAssembly(db, choices, arrProblemTypeAndCountInfo, options).assemble();
    for (int i = 0; i < parts.size(); ++i)
        parts[i].onPaper = qMax(0, arrProblemTypeAndCountInfo[i].ProblemCount);
    return parts;
}

} // namespace orlendo
