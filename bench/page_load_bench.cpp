// Time until an offscreen view has loaded a chapter page of 1,000 and of 5,000 single-choice
// questions (markup shaped like the renderers' output), and until it is laid out. Prints medians.

#include "BenchSupport.h"
#include "render/HtmlView.h"
#include "render/PageDocument.h"
#include "test_page_markup.h"
#include "util/AppPath.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace orlendo;

using namespace orlendo::bench;

namespace {

void measurePageLoad(HtmlView& view, int questions, int runs) {
    const QString document =
        pageDocument(test::singleChoiceChapter(questions), PageKind::Practice, AppPath());
    QList<double> loaded;
    QList<double> laidOut;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!view.showDocumentAndWait(document)) {
            std::fprintf(stderr, "load of %d questions failed\n", questions);
            return;
        }
        loaded.append(timer.nsecsElapsed() / 1e6);
        view.runScript(QStringLiteral("document.body.offsetHeight")); // forces layout
        laidOut.append(timer.nsecsElapsed() / 1e6);
        // Between runs: a small page, so every run replaces a big document the same way.
        view.showDocumentAndWait(pageDocument(QString(), PageKind::Practice, AppPath()));
    }
    std::printf("%5d questions (%5.1f MB): loaded %7.1f ms, laid out %7.1f ms (median of %d)\n", questions,
                document.toUtf8().size() / 1e6, median(loaded), median(laidOut), runs);
}

} // namespace

int main(int argc, char** argv) {
    setEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    setEnvironmentDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0)
        setEnvironmentDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);

    HtmlView view;
    view.resize(1000, 700);
    view.show();
    view.showDocumentAndWait(
        pageDocument(test::singleChoiceChapter(10), PageKind::Practice, AppPath())); // warm-up

    measurePageLoad(view, 100, 9);
    measurePageLoad(view, 1000, 9);
    measurePageLoad(view, 5000, 5);
    return 0;
}
