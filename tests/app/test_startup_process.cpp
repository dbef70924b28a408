#include "test_startup_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace orlendo::test;

// The real program, started as a process from a copy of its program folder.
class TestStartupProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyEndsAtOnceAndKilledCopyDoesNotBlock();
    void missingSplashPictureIsLoggedAndStartCompletes();
    void pageFilesGoAtStartAndOnTermination();
};

void TestStartupProcess::secondCopyEndsAtOnceAndKilledCopyDoesNotBlock() {
    ProgramCopy copy;
    std::unique_ptr<QProcess> first(copy.start());
    QVERIFY2(ProgramCopy::waitForReady(*first), first->readAllStandardError().constData());

    std::unique_ptr<QProcess> second(copy.start());
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!second->readAllStandardOutput().contains("ready"));
    QCOMPARE(first->state(), QProcess::Running);

    // A copy that crashed (killed without a chance to clean up) leaves nothing that blocks the next start.
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    std::unique_ptr<QProcess> third(copy.start());
    QVERIFY2(ProgramCopy::waitForReady(*third), third->readAllStandardError().constData());
    third->kill();
    third->waitForFinished(10000);
}

void TestStartupProcess::missingSplashPictureIsLoggedAndStartCompletes() {
    ProgramCopy copy; // has no Images folder
    std::unique_ptr<QProcess> program(copy.start());
    QVERIFY2(ProgramCopy::waitForReady(*program), program->readAllStandardError().constData());
    QCOMPARE(copy.logText().count(QStringLiteral("  Load Image\\Splash.png failed!\r\n")), 1);
    program->kill();
    program->waitForFinished(10000);
}

// Page files of a killed run are gone once the program is up, before any page is shown; a
// run ended by the session (SIGTERM) removes its own.
void TestStartupProcess::pageFilesGoAtStartAndOnTermination() {
    ProgramCopy copy;
    const QString pages = copy.runtimePath() + QStringLiteral("/orlendo-pages");
    const QString leftover = pages + QStringLiteral("/999999999");
    QVERIFY(QDir().mkpath(leftover));
    QFile page(leftover + QStringLiteral("/page-1.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<p>question text</p>");
    page.close();

    std::unique_ptr<QProcess> program(copy.start());
    QVERIFY2(ProgramCopy::waitForReady(*program), program->readAllStandardError().constData());
    QVERIFY(!QFileInfo::exists(leftover));
    const QString own = pages + QLatin1Char('/') + QString::number(program->processId());
    QVERIFY(QFileInfo(own).isDir());

    program->terminate();
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFileInfo::exists(own));
}

QTEST_GUILESS_MAIN(TestStartupProcess)
#include "test_startup_process.moc"
