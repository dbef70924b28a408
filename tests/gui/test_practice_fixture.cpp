/*
 * Sets up one practice session for the GUI tests. The constructor installs the demo bank in a
 * temporary program folder, links the program's Images folder into it and opens a SQLite data
 * module on it, so db() and count() work from then on. chooseChapter fills the shared TMainState
 * the way the chapter list does, and openWindow builds the practice window on that state, so
 * chooseChapter has to run first. The window is held in a QPointer, so the destructor deletes it
 * only if it still exists.
 */
#include "test_practice_fixture.h"

#include "practice/TFrm_Problem.h"
#include "storage/Schema.h"

#include <QFile>
#include <QtTest>

namespace orlendo::test {

PracticeFixture::PracticeFixture() {
    folder.installDemo();
    // The link name is folder.path() followed directly by "Images", with no separator added. If
    // the link cannot be made, the whole test run stops.
    if (!QFile::link(QStringLiteral(ORLENDO_PROGRAM_DIR "/Images"), folder.path() + QStringLiteral("Images")))
        qFatal("cannot link the pictures of %s", ORLENDO_PROGRAM_DIR);
    // The lambda drops every message the data module reports.
    dm = std::make_unique<TDm_Sqlite>(folder.path(), [](const QString&) {});
    dm->open();
}

PracticeFixture::~PracticeFixture() {
    if (window)
        delete window.data();
}

qint64 PracticeFixture::count(const QString& sql, const QVariantList& binds) {
    // A query that yields no value counts as 0. For example, firstChapterOfKind returns 0 when no
    // chapter has questions of that kind, and the callers check for a value above 0.
    return db().scalarInt(sql, binds).value_or(0);
}

qint64 PracticeFixture::firstChapterOfKind(int levelType) {
    return count(
        QStringLiteral("select TREE_ID from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE=? and TREE_ID in "
                       "(select TREE_ID from %1) order by TREE_ID limit 1")
            .arg(stemTableOf(levelType)),
        {levelType});
}

void PracticeFixture::chooseChapter(qint64 treeId, const QString& functionType) {
    Query row =
        db().query(QStringLiteral("select * from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"), {treeId});
    QVERIFY(row.next());
    const int levelType = int(row.value(QStringLiteral("LEVEL_TYPE")).toInt());
    state.main_function_type = functionType;
    state.LVData.FTreeID = QString::number(treeId);
    state.LVData.FTreeTitle = row.value(QStringLiteral("TREE_TITLE")).toText();
    state.LVData.FLevelType = QString::number(levelType);
    state.LVData.FChapters = QStringLiteral("第1章");
    state.LVData.FProblemCount = QString::number(
        count(QStringLiteral("select max(LEVEL_CODE) from %1 where TREE_ID=?").arg(stemTableOf(levelType)),
              {treeId}));
    state.first_Row1 = state.LVData.FTreeTitle;
    state.nOrderNum = 0;
}

TFrm_Problem* PracticeFixture::openWindow() {
    window = new TFrm_Problem(*dm, state);
    window->show();
    // Polls for up to 20 seconds, and the window check covers the case where it was deleted
    // meanwhile. On timeout this only warns and still returns the window, so callers verify
    // isReady themselves.
    if (!QTest::qWaitFor([this] { return window && window->isReady(); }, 20000))
        qWarning("the practice window did not get ready");
    return window;
}

} // namespace orlendo::test
