// Time from opening the practice window on a chapter of 1,000 single-choice questions of a
// synthetic bank until its page and all 1,000 status panels are shown, and the longest time the
// event loop was kept from running meanwhile (how responsive the window stays). Prints medians.

#include "BenchSupport.h"
#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_Problem.h"
#include "storage/DataModule.h"
#include "storage/authoring/SyntheticBank.h"
#include "util/AppPath.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace orlendo;

using namespace orlendo::bench;

namespace {

// The first chapter of exactly 1,000 single-choice questions, as the chapter list hands it over.
TListItemContent bigChapter(Database& db) {
    TListItemContent chapter;
    Query row = db.query(
        QStringLiteral("select TREE_ID, max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE group by TREE_ID "
                       "having count(*) = ? order by TREE_ID limit 1"),
        {authoring::kSyntheticChapterSize});
    if (!row.next())
        return chapter;
    chapter.FTreeID = row.value(0).toText();
    chapter.FProblemCount = row.value(1).toText();
    chapter.FLevelType = QStringLiteral("1");
    chapter.FChapters = QStringLiteral("第1章");
    chapter.FTreeTitle =
        db.scalarText(QStringLiteral("select TREE_TITLE from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"),
                      {chapter.FTreeID})
            .value_or(QString());
    return chapter;
}

struct OpenTiming {
    double ready = -1;   // ms until the page and every panel are shown
    double longestStall; // ms, the longest the event loop did not get to run
};

OpenTiming openOnce(TDm_Sqlite& dm, TMainState& state) {
    state.nOrderNum = 0;
    state.first_Row1 = state.LVData.FTreeTitle;
    OpenTiming timing{};
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        timing.longestStall = std::max(timing.longestStall, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });

    clock.start();
    sinceTick.start();
    ticker.start();
    QPointer<TFrm_Problem> window = new TFrm_Problem(dm, state);
    QEventLoop loop;
    QObject::connect(window, &TFrm_Problem::ready, &loop, [&](bool ok) {
        timing.ready = ok ? clock.nsecsElapsed() / 1e6 : -1;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    window->show();
    // The stall that matters is the one after the window appears.
    QTimer::singleShot(0, [&] { timing.longestStall = 0; });
    loop.exec();
    ticker.stop();
    if (window && window->statusGroup()->builtCount() != authoring::kSyntheticChapterSize)
        timing.ready = -1;
    delete window.data();
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    setOffscreenDefaults();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir folder;
    const QString programFolder =
        makeProgramFolder(folder.path(), QStringLiteral(ORLENDO_SOURCE_DIR "/config/config.ini"));
    setAppPathOverride(folder.path());
    authoring::createSyntheticBank(programFolder + QStringLiteral("data/Qb_Data.db3"), {},
                                   authoring::ExistingFile::Replace);

    TDm_Sqlite dm(programFolder, [](const QString&) {});
    dm.open();
    TMainState state;
    state.main_function_type = cstKaoSTK;
    state.LVData = bigChapter(dm.db());
    if (state.LVData.FTreeID.isEmpty()) {
        std::fprintf(stderr, "the synthetic bank has no chapter of %d questions\n",
                     authoring::kSyntheticChapterSize);
        return 1;
    }

    openOnce(dm, state); // warms the engine up: its first page also starts the page process
    QList<double> ready;
    QList<double> stalls;
    for (int run = 0; run < runs; ++run) {
        const OpenTiming timing = openOnce(dm, state);
        if (timing.ready < 0) {
            std::fprintf(stderr, "run %d: the window did not get ready\n", run + 1);
            return 1;
        }
        ready.append(timing.ready);
        stalls.append(timing.longestStall);
    }
    std::printf("practice window, chapter of %d questions: page and panels shown after %.1f ms, "
                "longest stall of the event loop %.1f ms (medians of %d)\n",
                authoring::kSyntheticChapterSize, median(ready), median(stalls), runs);
    return 0;
}
