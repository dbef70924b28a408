/*
 * Queues three answers for the file dialogs, with an empty name standing for a cancel, and checks
 * that the save and open calls return them in queue order. It also checks that each caption asked
 * is recorded in call order and that reset clears that record.
 */
#include "util/FileDialogs.h"

#include <QtTest>

using namespace orlendo;

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queuedNamesAnswerInOrder();
};

void TestFileDialogs::queuedNamesAnswerInOrder() {
    FileDialogHooks::setNextFileName(QStringLiteral("/tmp/备份.db3"));
    FileDialogHooks::setNextFileName(QString()); // the user cancels
    FileDialogHooks::setNextFileName(QStringLiteral("/tmp/old.db3"));
    QCOMPARE(getSaveFileName(nullptr, QStringLiteral("备份"), QString(), QString()),
             QStringLiteral("/tmp/备份.db3"));
    QCOMPARE(getOpenFileName(nullptr, QStringLiteral("还原"), QString(), QString()), QString());
    QCOMPARE(getOpenFileName(nullptr, QStringLiteral("还原"), QString(), QString()),
             QStringLiteral("/tmp/old.db3"));
    QCOMPARE(FileDialogHooks::askedCaptions(), (QStringList{"备份", "还原", "还原"}));
    FileDialogHooks::reset();
    QVERIFY(FileDialogHooks::askedCaptions().isEmpty());
}

QTEST_MAIN(TestFileDialogs)
#include "test_filedialogs.moc"
