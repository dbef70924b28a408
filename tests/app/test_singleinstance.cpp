/*
 * Tests SingleInstanceToken and instanceLockFile. A token holds a lock file and keeps a second
 * token out until it is destroyed. A token whose file cannot be created still acquires. The lock
 * file goes in the runtime folder when that folder is private to the user. Otherwise it goes in a
 * per-user folder under the temp path, or nowhere when that folder is owned by another user, is a
 * link, or is open to others. Uses POSIX stat, chmod and chown, so it builds only where those
 * headers exist.
 */
#include "app/SingleInstance.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace orlendo;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokenIsHeldUntilReleased();
    void uncheckableTokenDoesNotStopTheProgram();
    void lockFileLivesInTheUsersRuntimeFolder();
    void lockFolderOthersCanTouchIsNeverUsed_data();
    void lockFolderOthersCanTouchIsNeverUsed();
};

void TestSingleInstance::tokenIsHeldUntilReleased() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("token.lock"));
    {
        SingleInstanceToken first(file);
        QVERIFY(first.acquire());
        SingleInstanceToken second(file);
        // The second token is refused even though it lives in the same process as the first.
        QVERIFY(!second.acquire());
    }
    // The lock file is still there, but nobody holds it.
    QVERIFY(QFile::exists(file));
    SingleInstanceToken next(file);
    QVERIFY(next.acquire());
}

void TestSingleInstance::uncheckableTokenDoesNotStopTheProgram() {
    QTemporaryDir dir;
    // The parent folder does not exist, so the lock file cannot be made; acquire still reports
    // true so the program is not kept from starting.
    SingleInstanceToken token(dir.filePath(QStringLiteral("missing-folder/token.lock")));
    QVERIFY(token.acquire());
}

void TestSingleInstance::lockFileLivesInTheUsersRuntimeFolder() {
    // The variable is saved first and put back at the end, so later tests see the original value.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QVERIFY(instanceLockFile().startsWith(runtime.path() + '/'));
    // A runtime folder that does not exist sends the lock file to the temp path instead.
    qputenv("XDG_RUNTIME_DIR", QByteArray("/no/such/folder"));
    QVERIFY(instanceLockFile().startsWith(QDir::tempPath() + '/'));
    qputenv("XDG_RUNTIME_DIR", saved);
}

// How the folders look before the program starts.
enum class Prepared {
    Nothing,
    RuntimeOpenToAll,
    OwnFolderOfAnotherUser,
    OwnFolderIsALink,
    OwnFolderOpenToAll
};
Q_DECLARE_METATYPE(Prepared)

void TestSingleInstance::lockFolderOthersCanTouchIsNeverUsed_data() {
    QTest::addColumn<Prepared>("prepared");
    QTest::addColumn<QString>("expectedFolder"); // "runtime", "own" or "" (no token)
    QTest::newRow("private runtime folder") << Prepared::Nothing << "runtime";
    QTest::newRow("runtime folder others may write to") << Prepared::RuntimeOpenToAll << "own";
    QTest::newRow("own folder made first by another user") << Prepared::OwnFolderOfAnotherUser << "";
    QTest::newRow("own folder replaced by a link") << Prepared::OwnFolderIsALink << "";
    QTest::newRow("own folder others may write to") << Prepared::OwnFolderOpenToAll << "";
}

void TestSingleInstance::lockFolderOthersCanTouchIsNeverUsed() {
    QFETCH(Prepared, prepared);
    QFETCH(QString, expectedFolder);
    QTemporaryDir runtimeDir;
    QTemporaryDir temporary;
    const QString runtime = runtimeDir.path();
    // The per-user folder the test expects: "orlendo-" followed by the effective user id, under
    // the temp root passed in.
    const QString own = temporary.filePath(QStringLiteral("orlendo-%1").arg(::geteuid()));
    // The runtime folder starts private (0700), so only RuntimeOpenToAll makes it unsafe.
    QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
    switch (prepared) {
    case Prepared::Nothing:
        break;
    case Prepared::RuntimeOpenToAll:
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0777) == 0);
        break;
    case Prepared::OwnFolderOfAnotherUser:
        // Giving the folder to another user's ids needs root, so the row is skipped for other
        // users.
        if (::geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chown(QFile::encodeName(own).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0700) == 0);
        break;
    case Prepared::OwnFolderIsALink:
        QVERIFY(QDir().mkpath(temporary.filePath(QStringLiteral("elsewhere"))));
        // A link at the per-user folder's path points to another folder.
        QVERIFY(QFile::link(temporary.filePath(QStringLiteral("elsewhere")), own));
        break;
    case Prepared::OwnFolderOpenToAll:
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
        break;
    }
    // Only the runtime folder is unsafe in the second row; the others break the own folder.
    const QString runtimeGiven = prepared == Prepared::Nothing || prepared == Prepared::RuntimeOpenToAll
                                     ? runtime
                                     : QStringLiteral("/no/such/folder");
    // The two-argument form takes the runtime and temp folders explicitly, so no environment
    // variable is changed.
    const QString lockFile = instanceLockFile(runtimeGiven, temporary.path());
    if (expectedFolder == QLatin1String("runtime")) {
        QCOMPARE(QFileInfo(lockFile).path(), runtime);
    } else if (expectedFolder == QLatin1String("own")) {
        QCOMPARE(QFileInfo(lockFile).path(), own);
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(own).constData(), &st) == 0);
        // When the per-user folder is made by the program, only its owner may read, write or enter
        // it.
        QCOMPARE(st.st_mode & 0777, 0700u);
    } else {
        // An unusable per-user folder yields an empty path rather than a lock file anywhere else.
        QVERIFY2(lockFile.isEmpty(), qPrintable(lockFile));
    }
    // Whatever another user prepared, the program starts.
    SingleInstanceToken token(lockFile);
    QVERIFY(token.acquire());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
