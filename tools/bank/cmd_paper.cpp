/*
 * Implements `paper`, which draws an exam paper into the bank's scratch tables and prints it. It
 * makes sure the user tables and indexes exist, then loads the exam settings through BaseData.
 * Mode 0 takes the computer-based exam's choices. Mode 1 builds simulated-test choices from a
 * subject mask and per-type counts. assemblePaper writes the paper, and printPaper reads the rows
 * back in lsid order and adds one line per question type. Missing configuration, subjects, counts
 * or chapters, and a failed transaction, all give exit 1.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "Subcommand.h"

#include "exam/ExamSetup.h"
#include "exam/PaperAssembly.h"
#include "exam/TransactionFailure.h"
#include "storage/BaseData.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QFileInfo>

namespace orlendo::bank {

const char kPaperHelp[] =
    R"help(Usage: orlendo-bank paper BANK --mode 0|1 [--exam-type-index I] [--subjects MASK]
                           [--counts N,N,...] [--seed S]

Draws an exam paper into the bank's scratch tables ICOM_Person_Machine and
ICOM_Person_Machine_Answer exactly as starting that exam in Orlendo does, and
prints it: one line per row of ICOM_Person_Machine in lsid order, tab-separated:
lsid, serino, level_type, level_id, level_code, upper_level_id; then one line
per question type of the exam type: its name, the count requested and the count
on the paper. The previous paper in the bank is replaced.

Options:
  --mode M             0: the computer-based exam (the whole bank, the default
                       counts of the exam type); 1: the simulated test (the
                       subjects and counts given)
  --exam-type-index I  position of the exam type in QBEX_EXAM_TYPE by EXAM_TYPE_ID,
                       from 0 (default: the exam type Orlendo loads at start)
  --subjects MASK      mode 1: the OR of the CHILD_VALUE of the subjects
                       (default: every subject)
  --counts N,N,...     mode 1: one count per question type of the exam type, in
                       order (default: the exam type's counts)
  --seed S             draw with a fixed seed: the same seed draws the same paper
                       from the same bank

Exit codes: 0 printed; 1 no paper (no exam configuration, no subject, no
chapter of the subjects, all counts 0, or a failing statement, rolled back);
2 wrong usage or BANK cannot be opened.)help";

namespace {

// The field count must equal the number of question types. Each field is trimmed and must be a
// whole number of at least 0. For example, "10, 5,0" with three types gives 10, 5 and 0, while
// "3,-1,2" is a usage error.
QVector<int> countList(const QString& text, int expected) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != expected)
        throw UsageError(QStringLiteral("--counts needs %1 counts, one per question type, not \"%2\"")
                             .arg(expected)
                             .arg(text));
    QVector<int> counts;
    for (const QString& field : fields) {
        bool ok = false;
        const int n = field.trimmed().toInt(&ok);
        if (!ok || n < 0)
            throw UsageError(
                QStringLiteral("--counts needs whole numbers of at least 0, not \"%1\"").arg(text));
        counts << n;
    }
    return counts;
}

// Prints the reason and returns exit code 1, the code for "no paper".
int noPaper(const QString& why) {
    printErr(QStringLiteral("orlendo-bank paper: ") + why);
    return kExitProblems;
}

void printPaper(Database& db, const QVector<PaperPart>& parts) {
    Query q =
        db.query(QStringLiteral("select lsid, serino, level_type, level_id, level_code, upper_level_id from "
                                "ICOM_Person_Machine order by lsid, rowid"));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields << q.value(i).toText();
        printOut(fields.join(QLatin1Char('\t')));
    }
    for (const PaperPart& part : parts)
        printOut(QStringLiteral("%1\t%2\t%3").arg(part.name).arg(part.requested).arg(part.onPaper));
}

} // namespace

int runPaper(const QStringList& arguments) {
    const Arguments args = parseArguments(
        arguments, {{QStringLiteral("BANK")},
                    {QStringLiteral("--mode"), QStringLiteral("--exam-type-index"),
                     QStringLiteral("--subjects"), QStringLiteral("--counts"), QStringLiteral("--seed")},
                    {},
                    {QStringLiteral("--mode")}});
    // Values below 0 are refused here. Only the two mode constants pass the next test.
    const qint64 mode = args.integer(QStringLiteral("--mode"), 0, 0);
    if (mode != cstPeopleMac && mode != cstStimuTest)
        throw UsageError(
            QStringLiteral("--mode needs 0 or 1, not \"%1\"").arg(args.value(QStringLiteral("--mode"))));
    // --subjects and --counts are rejected in mode 0, because that mode always uses the whole bank
    // and the default counts.
    if (mode == cstPeopleMac &&
        (args.has(QStringLiteral("--subjects")) || args.has(QStringLiteral("--counts"))))
        throw UsageError(QStringLiteral("--subjects and --counts belong to the simulated test (--mode 1)"));

    const QString bank = args.positional(QStringLiteral("BANK"));
    std::unique_ptr<Database> db = Database::open(bank);
    // The scratch tables and indexes are created if needed before BaseData reads the bank and
    // assemblePaper writes to it.
    ensureUserTables(*db);
    ensureIndexes(*db);
    // A bank in a program folder (data/) has the program's settings beside it.
    BaseData base(*db, QFileInfo(bank).absolutePath() + QStringLiteral("/../config/config.ini"));
    base.IniBaseDataInfo();
    // Without any exam configuration no paper can be drawn.
    if (base.arrStimuExamConfig.isEmpty())
        return noPaper(QStringLiteral("错误信息：考试类型配置表中没有数据"));

    // The default index 0 leaves the exam type loaded by IniBaseDataInfo in place.
    int examTypeIndex = 0;
    if (args.has(QStringLiteral("--exam-type-index"))) {
        examTypeIndex = int(args.integer(QStringLiteral("--exam-type-index"), 0, 0));
        // With three exam types, for example, the valid indexes are 0 to 2.
        if (examTypeIndex >= base.arrExamTypeInfo.size())
            throw UsageError(QStringLiteral("--exam-type-index needs 0 to %1: the bank has %2 exam types")
                                 .arg(base.arrExamTypeInfo.size() - 1)
                                 .arg(base.arrExamTypeInfo.size()));
        // As choosing the exam type in the set-up panel: its counts are loaded.
        base.GetProblemTypeAndCount(base.GetExam_Type_ID(examTypeIndex), base.arrProblemTypeAndNO);
    }
    // Runs after any exam-type switch, so the counts start from the selected type's defaults.
    resetCountsToDefaults(base);

    TExamChoices choices;
    if (mode == cstPeopleMac) {
        choices = computerExamChoices(base, choices);
    } else {
        choices.PeopleMacOrStimuTest = cstStimuTest;
        // The default mask is the OR of every subject's CHILD_VALUE. For example, subjects with
        // values 1, 2 and 4 give 7.
        int allSubjects = 0;
        for (const TChildSubjectInfo& subject : base.arrChildSubjectInfo)
            allSubjects |= subject.CHILD_VALUE;
        const int mask = int(args.integer(QStringLiteral("--subjects"), allSubjects, 0));
        // The given counts replace the per-type counts in order, one per entry of
        // arrProblemTypeAndCountInfo.
        if (args.has(QStringLiteral("--counts"))) {
            const QVector<int> counts = countList(args.value(QStringLiteral("--counts")),
                                                  int(base.arrProblemTypeAndCountInfo.size()));
            for (int i = 0; i < counts.size(); ++i)
                base.arrProblemTypeAndCountInfo[i].ProblemCount = counts[i];
        }
        int total = 0;
        for (const TProblemTypeAndCountInfo& entry : base.arrProblemTypeAndCountInfo)
            total += entry.ProblemCount;
        // An empty mask is reported first, then a total of zero questions.
        if (mask == 0)
            return noPaper(QStringLiteral("请至少选择一个考试科目"));
        if (total < 1)
            return noPaper(QStringLiteral("题量设置时，要求至少有一个题量设置有效"));
        choices = simulatedTestChoices(base, examTypeIndex, mask, choices);
        // The chosen subjects led to no chapter, so no paper can be drawn.
        if (choices.All_TreeID.isEmpty())
            return noPaper(QStringLiteral("没找到符合的TreeID"));
    }

    PaperOptions options;
    // Only an explicit --seed sets options.seed. Otherwise the field keeps its default.
    if (args.has(QStringLiteral("--seed")))
        options.seed = args.unsignedInteger(QStringLiteral("--seed"), 0);
    try {
        printPaper(*db, assemblePaper(*db, choices, base.arrProblemTypeAndCountInfo, options));
    } catch (const TransactionFailure& failure) {
        return noPaper(failure.userMessage());
    }
    return kExitOk;
}

} // namespace orlendo::bank
