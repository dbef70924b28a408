#include "app/SingleInstance.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace orlendo;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokenIsHeldUntilReleased();
    void uncheckableTokenDoesNotStopTheProgram();
    void lockFileLivesInTheUsersRuntimeFolder();
};

void TestSingleInstance::tokenIsHeldUntilReleased() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("token.lock"));
    {
        SingleInstanceToken first(file);
        QVERIFY(first.acquire());
        SingleInstanceToken second(file);
        QVERIFY(!second.acquire());
    }
    // The lock file is still there, but nobody holds it.
    QVERIFY(QFile::exists(file));
    SingleInstanceToken next(file);
    QVERIFY(next.acquire());
}

void TestSingleInstance::uncheckableTokenDoesNotStopTheProgram() {
    QTemporaryDir dir;
    SingleInstanceToken token(dir.filePath(QStringLiteral("missing-folder/token.lock")));
    QVERIFY(token.acquire());
}

void TestSingleInstance::lockFileLivesInTheUsersRuntimeFolder() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QVERIFY(instanceLockFile().startsWith(runtime.path() + '/'));
    qputenv("XDG_RUNTIME_DIR", QByteArray("/no/such/folder"));
    QVERIFY(instanceLockFile().startsWith(QDir::tempPath() + '/'));
    qputenv("XDG_RUNTIME_DIR", saved);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
