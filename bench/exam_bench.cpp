// The exam window on a paper of 120 questions (60 single choices, 30 multiple choices, 30
// matching sub-questions): opening the window until its 120 buttons and first page are shown, a
// page flip (next page shown and answerable), and the hand-in's scoring of the whole paper with
// its wrong answers added to the wrong-answer list. Prints medians.

#include "BenchSupport.h"
#include "exam/AnswerStatusPanel.h"
#include "exam/ExamPaper.h"
#include "exam/ExamScoring.h"
#include "exam/TFrm_PeopleMachineMain.h"
#include "storage/DataModule.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "support/ScratchPaper.h"
#include "util/AppPath.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace orlendo;
using namespace orlendo::bench;

namespace {

constexpr int kFlipsPerRun = 20;

// Pumps the event loop in slices of at most 5 ms until `done` holds; returns false once more than
// `ms` milliseconds (30 s by default) have passed, so a window that never settles ends the
// benchmark instead of hanging it.
bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    setOffscreenDefaults();
    QApplication app(argc, argv);
    // The run count is the first argument, raised to at least 1 (atoi gives 0 for text); 9 by
    // default, as no "--runs" option is parsed here.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    MessageDialogHooks::setRecordOnly(true);

    QTemporaryDir folder;
    const QString programFolder =
        makeProgramFolder(folder.path(), QStringLiteral(ORLENDO_SOURCE_DIR "/config/config.ini"));
    setAppPathOverride(folder.path());
    QFile::link(QStringLiteral(ORLENDO_PROGRAM_DIR "/Images"), programFolder + QStringLiteral("Images"));
    createSchema(*Database::create(programFolder + QStringLiteral("data/Qb_Data.db3")));

    TDm_Sqlite dm(programFolder, [](const QString&) {});
    dm.open();
    test::ScratchPaper paper(dm.db());
    // The pairs give type and count: 60 + 30 + 30 makes the 120 pages checked below, and `parts`
    // serves both every window's exam and the scoring.
    const QVector<TProblemTypeAndCountInfo> parts = paper.write({{1, 60}, {2, 30}, {8, 30}});
    paper.addQuestionTree();

    QList<double> opens;
    QList<double> flips;
    // The `<=` gives runs + 1 runs; run 0 is timed but dropped below, so each list ends with
    // `runs` samples.
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        QPointer<TFrm_PeopleMachineMain> window =
            TFrm_PeopleMachineMain::startExam(dm, cstStimuTest, [&] { return std::optional(parts); });
        // A null pointer means startExam opened no window; otherwise the window must reach idle
        // within 30 s.
        if (!window || !waitFor([&] { return window->isIdle(); })) {
            std::fprintf(stderr, "the exam window did not show its first page\n");
            return 1;
        }
        const double opened = clock.nsecsElapsed() / 1e6;
        if (window->ScrollBox1->buttonCount() != 120) {
            std::fprintf(stderr, "the panel holds %d buttons, not 120\n", window->ScrollBox1->buttonCount());
            return 1;
        }
        QList<double> runFlips;
        // Twenty flips per run; the run's figure is their median, so one slow flip does not move
        // it.
        for (int flip = 0; flip < kFlipsPerRun; ++flip) {
            // The target is taken before the click so the wait can tell the new page from the old
            // one; requiring idle too means the page is answerable, not just switched.
            const int target = window->currentPage() + 1;
            clock.restart();
            window->btn_NextClick();
            if (!waitFor([&] { return window->currentPage() == target && window->isIdle(); })) {
                std::fprintf(stderr, "page %d was not shown\n", target);
                return 1;
            }
            runFlips.append(clock.nsecsElapsed() / 1e6);
        }
        // Each run deletes its window so the next startExam builds a fresh one.
        delete window.data();
        if (run == 0)
            continue; // the first run starts the page process
        opens.append(opened);
        flips.append(median(runFlips));
    }

    // Scoring: every page answered, one in four wrong; the wrong-answer list starts empty each time.
    QList<double> handIns;
    // Every fourth page is wrong: 120 / 4 = 30 wrong answers, the count the report names.
    for (int page = 1; page <= 120; ++page)
        paper.answer(page, page % 4 == 0 ? answer_state::Wrong : answer_state::Right);
    for (int run = 0; run < runs; ++run) {
        // Both deletions run before the clock starts, so each scoring adds its wrong answers to an
        // empty list and the clearing is not timed.
        dm.db().exec(QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=3"));
        dm.db().exec(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=3"));
        QElapsedTimer clock;
        clock.start();
        scorePaper(dm.db(), parts);
        handIns.append(clock.nsecsElapsed() / 1e6);
    }

    std::printf("exam window, paper of 120 questions: opened with its 120 buttons and first page in %.1f ms; "
                "page flip %.1f ms; hand-in scoring with 30 wrong answers listed %.1f ms (medians of %d)\n",
                median(opens), median(flips), median(handIns), runs);
    return 0;
}
