// Page files hold decrypted questions with their answers: they live in a private folder, and
// what a killed run leaves behind is gone once the program starts again.

#include "render/HtmlView.h"
#include "render/PageFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace orlendo;

namespace {

const char* const kShowPage = "--show-page";
const char* const kStartView = "--start-view";

QString pageWith(const QString& marker) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>%1</p>"
                          "<div id=\"answer_result_1\" value=\"B\"></div></body></html>")
        .arg(marker);
}

// The program's side, run as a child process: shows a page and waits to be killed, or only
// makes a view (as every start does) and ends.
int runChild(const QString& mode, const QString& marker) {
    HtmlView view;
    if (mode == QLatin1String(kShowPage)) {
        view.show();
        if (!view.showDocumentAndWait(pageWith(marker)))
            return 2;
        std::printf("shown %s\n", qPrintable(view.documentFileName()));
        std::fflush(stdout);
        return QApplication::exec();
    }
    return 0;
}

// Files under `root` changed since `since` that hold the text.
QStringList filesHolding(const QString& root, const QByteArray& text, const QDateTime& since) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.lastModified() < since || info.size() > 16 * 1024 * 1024)
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found << path;
    }
    return found;
}

} // namespace

class TestPageFiles : public QObject {
    Q_OBJECT

    QProcessEnvironment childEnvironment(const QString& runtime) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return env;
    }

private Q_SLOTS:
    void leftoversOfGoneProcessesAreRemoved() {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const auto makeFolder = [&](const QString& name) {
            QVERIFY(QDir(base.path()).mkpath(name));
            QFile page(base.path() + QLatin1Char('/') + name + QStringLiteral("/page-1.html"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("question");
        };
        makeFolder(QStringLiteral("4000000")); // a process that is gone, its lock with it
        makeFolder(QStringLiteral("4000001")); // gone, and its lock file left behind
        QFile staleLock(base.path() + QStringLiteral("/4000001.lock"));
        QVERIFY(staleLock.open(QIODevice::WriteOnly));
        staleLock.write("4000001\northerprogram\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        staleLock.close();
        makeFolder(QStringLiteral("4000002")); // a process that still runs: it holds its lock
        QLockFile live(base.path() + QStringLiteral("/4000002.lock"));
        QVERIFY(live.tryLock(0));
        makeFolder(QStringLiteral("notes")); // not a process folder: not ours to remove

        PageFolder::removeLeftovers(base.path());
        const QStringList left = QDir(base.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, (QStringList{QStringLiteral("4000002"), QStringLiteral("notes")}));
    }

    void nothingOfAKilledRunIsLeftAfterTheNextStart() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QDateTime since = QDateTime::currentDateTime().addSecs(-2);
        const QString marker =
            QStringLiteral("killed-run-question-%1").arg(QDateTime::currentMSecsSinceEpoch());

        QProcess shown;
        shown.setProcessEnvironment(childEnvironment(runtime.path()));
        shown.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kShowPage), marker});
        QVERIFY(shown.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(shown.canReadLine() || shown.state() == QProcess::NotRunning, 60000);
        const QString line = QString::fromUtf8(shown.readLine()).trimmed();
        QVERIFY2(line.startsWith(QStringLiteral("shown ")), qPrintable(line + shown.readAllStandardError()));
        const QString pageFile = line.mid(6);
        QVERIFY(pageFile.startsWith(runtime.path() + QStringLiteral("/orlendo-pages/")));
        QVERIFY(QFile::exists(pageFile));

        shown.kill(); // SIGKILL: nothing of the program runs after this
        QVERIFY(shown.waitForFinished());
        QVERIFY(QFile::exists(pageFile));

        QProcess next;
        next.setProcessEnvironment(childEnvironment(runtime.path()));
        next.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStartView), marker});
        QVERIFY(next.waitForFinished(60000));
        QCOMPARE(next.exitCode(), 0);

        QVERIFY(!QFile::exists(pageFile));
        QCOMPARE(filesHolding(runtime.path(), marker.toUtf8(), since), QStringList());
        QCOMPARE(filesHolding(QDir::tempPath(), marker.toUtf8(), since), QStringList());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && (args[1] == QLatin1String(kShowPage) || args[1] == QLatin1String(kStartView)))
        return runChild(args[1], args[2]);
    TestPageFiles test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_pagefiles.moc"
