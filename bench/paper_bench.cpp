// Time to draw an exam paper of 120 questions (single and multiple choice, a
// case block and a matching block) from a synthetic bank, by drawing among
// the pool's ids in the program, beside the same paper drawn with the
// database's "order by RANDOM(*) limit n" over each source; and the time the
// simulated test's set-up panel takes to open the first time.
//
//   paper_bench [--runs N] [--questions N] [BANK]
//
// Without BANK a synthetic bank of --questions single-choice questions
// (default 100,000, plus a tenth as many of the other kinds) is made in a
// temporary folder, as `orlendo-bank synth` makes it.

#include "BenchBank.h"
#include "BenchSupport.h"

#include "app/TFrm_Main.h"
#include "exam/ExamSetupPanel.h"
#include "exam/PaperAssembly.h"
#include "storage/BaseData.h"
#include "storage/DataModule.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "util/AppPath.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace orlendo;
using namespace orlendo::bench;

namespace {

double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

QString line(const QString& what, QList<double> samples) {
    std::sort(samples.begin(), samples.end());
    return QStringLiteral("%1: median %2 ms (min %3, max %4)")
        .arg(what)
        .arg(bench::median(samples), 0, 'f', 1)
        .arg(samples.front(), 0, 'f', 1)
        .arg(samples.back(), 0, 'f', 1);
}

// 41 single choice, 10 multiple choice, 3 cases of 3 sub-questions, 15
// matching sets of 4: 120 pages.
QVector<TProblemTypeAndCountInfo> paperOf120() {
    QVector<TProblemTypeAndCountInfo> entries;
    for (auto [type, count, name] : {std::tuple{1, 41, "最佳选择题"}, std::tuple{2, 10, "多项选择题"},
                                     std::tuple{3, 3, "综合分析选择题"}, std::tuple{8, 15, "配伍选择题"}}) {
        TProblemTypeAndCountInfo entry;
        entry.ProblemType = type;
        entry.ProblemCount = count;
        entry.ProblemTypeName = QString::fromUtf8(name);
        entry.IsUpSubjectTypeIDFu = true;
        entries << entry;
    }
    return entries;
}

int pages(const QVector<TProblemTypeAndCountInfo>& entries) {
    int total = 0;
    for (const TProblemTypeAndCountInfo& entry : entries)
        total += entry.ProblemCount;
    return total;
}

} // namespace

int main(int argc, char** argv) {
    bench::setEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const BankBenchOptions options = parseBankBenchOptions(QCoreApplication::arguments());

    QTemporaryDir temporary;
    QDir(temporary.path()).mkpath(QStringLiteral("data"));
    QDir(temporary.path()).mkpath(QStringLiteral("config"));
    QDir(temporary.path()).mkpath(QStringLiteral("log"));
    const QString bankPath = temporary.path() + QStringLiteral("/data/Qb_Data.db3");
    if (!installBenchBank(options, bankPath))
        return 1;
    setAppPathOverride(temporary.path());

    {
        std::unique_ptr<Database> db = Database::open(bankPath);
        ensureUserTables(*db);
        ensureIndexes(*db); // as the data module does when it opens the bank
        BaseData base(*db, QString());
        TExamChoices simulated;
        simulated.PeopleMacOrStimuTest = cstStimuTest;
        simulated.All_TreeID = base.GetAll_TreeID(0xff);
        simulated.All_EXAM_TYPE_ConfigID = QStringLiteral("(1,2,3,8)");

        out() << "bank " << bankPath << ", " << options.runs << " runs each" << Qt::endl;
        for (auto [mode, choices] : {std::pair{"computer-based exam", TExamChoices{}},
                                     std::pair{"simulated test, every subject", simulated}}) {
            for (auto [method, name] : {std::pair{DrawMethod::RandomIds, "random ids"},
                                        std::pair{DrawMethod::SqlRandomOrder, "order by RANDOM(*)"}}) {
                QList<double> samples;
                int onPaper = 0;
                for (int run = 0; run < options.runs; ++run) {
                    QVector<TProblemTypeAndCountInfo> entries = paperOf120();
                    QElapsedTimer timer;
                    timer.start();
                    PaperAssembly(*db, choices, entries, PaperOptions{method, quint64(run + 1)}).assemble();
                    samples << elapsedMs(timer);
                    onPaper = pages(entries);
                }
                out() << line(QStringLiteral("%1, %2, %3 pages")
                                  .arg(QLatin1String(mode), QLatin1String(name))
                                  .arg(onPaper),
                              samples)
                      << Qt::endl;
            }
        }
    }

    // The set-up panel's first opening: exam types, subjects and editors built.
    TDm_Sqlite dm(temporary.path() + QLatin1Char('/'));
    dm.open();
    QList<double> opening;
    for (int run = 0; run < qMin(options.runs, 11); ++run) {
        TFrm_Main window(dm);
        window.show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.PeopleMacAndStimuTestPro(cstStimuTest);
        window.pnlStimulateExam->repaint();
        opening << elapsedMs(timer);
    }
    out() << line(QStringLiteral("set-up panel, first opening"), opening) << Qt::endl;
    return 0;
}
