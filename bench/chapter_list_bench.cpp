// Time to fill the chapter list of the largest chapter group of a bank: the
// chapter rows with their question counts (the statements of the list), and
// the same shown in the list widget, offscreen.
//
//   chapter_list_bench [--runs N] [--questions N] [BANK]
//
// Without BANK a synthetic bank of --questions single-choice questions
// (default 100,000: one group of 100 chapters of 1,000 questions) is made in
// a temporary folder, as `orlendo-bank synth` makes it. The first fill is
// reported on its own (statements prepared, pages read from the file); then
// the list is filled N times and the median, minimum and maximum are printed.

#include "BenchSupport.h"
#include "app/ChapterCatalog.h"
#include "app/ChapterList.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/authoring/SyntheticBank.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace orlendo;
using namespace orlendo::bench;

namespace {

struct Timing {
    double median = 0;
    double min = 0;
    double max = 0;
};

Timing summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.front(), samples.back()};
}

double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const BankBenchOptions options = parseBankBenchOptions(QCoreApplication::arguments());

    QTemporaryDir temporary;
    QString bankPath = options.bank;
    if (bankPath.isEmpty()) {
        bankPath = temporary.path() + QStringLiteral("/Qb_Data.db3");
        out() << "making a synthetic bank of " << options.questions << " questions ..." << Qt::endl;
        authoring::SyntheticBankSpec spec;
        spec.questions = options.questions;
        authoring::createSyntheticBank(bankPath, spec, authoring::ExistingFile::Replace);
    }

    std::unique_ptr<Database> db = Database::open(bankPath);
    ensureIndexes(*db); // as the data module does when it opens the bank
    Query largest = db->query(QStringLiteral("select ico_tree_id, count(*) from ICOM_QUESTION_TREE_TABLE "
                                             "group by ico_tree_id order by count(*) desc limit 1"));
    if (!largest.next()) {
        out() << "the bank has no chapters" << Qt::endl;
        return 1;
    }
    const QString groupId = largest.value(0).toText();
    const auto rowsOfGroup = [&] { return chapterListRows(*db, cstKaoSTK, groupId, {}); };

    QElapsedTimer timer;
    timer.start();
    const ChapterListRows first = rowsOfGroup();
    const double firstMs = elapsedMs(timer);
    qint64 questions = 0;
    for (const TListItemContent& chapter : first.chapters)
        questions += chapter.FProblemCount.toLongLong();
    out() << "bank " << bankPath << Qt::endl
          << "group " << groupId << ": " << first.chapters.size() << " chapters, " << questions
          << " questions" << Qt::endl
          << QStringLiteral("first fill (rows and counts): %1 ms").arg(firstMs, 0, 'f', 1) << Qt::endl;

    ChapterList list;
    list.resize(866, 526);
    list.show();
    std::vector<double> rowsMs;
    std::vector<double> shownMs;
    for (int run = 0; run < options.runs; ++run) {
        timer.restart();
        const ChapterListRows rows = rowsOfGroup();
        rowsMs.push_back(elapsedMs(timer));
        list.fill(rows.chapters);
        QCoreApplication::processEvents(); // lay out and paint the new rows
        shownMs.push_back(elapsedMs(timer));
        list.clearItems();
        QCoreApplication::processEvents();
    }
    const Timing rowsTiming = summarise(rowsMs);
    const Timing shownTiming = summarise(shownMs);
    const auto line = [](const char* what, const Timing& timing) {
        return QStringLiteral("%1: median %2 ms (min %3, max %4)")
            .arg(QLatin1String(what))
            .arg(timing.median, 0, 'f', 1)
            .arg(timing.min, 0, 'f', 1)
            .arg(timing.max, 0, 'f', 1);
    };
    out() << options.runs << " runs" << Qt::endl
          << line("rows and counts", rowsTiming) << Qt::endl
          << line("rows, counts and list shown", shownTiming) << Qt::endl;
    return 0;
}
