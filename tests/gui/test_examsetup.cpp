/*
 * GUI tests of the exam setup on the main window: the simulated-exam panel, with one count editor
 * per question type, a subject list and a start button, and the computer-based exam, started from
 * a login window and a candidate window. Each test builds a MainWindowFixture seeded by
 * examTypesOfTheTest, shows it, clicks the picture that opens the panel or login, then drives the
 * widgets. It checks layout, the replacement of editors, the messages a refused start records, and
 * the rows written to ICOM_Person_Machine. Message dialogs are only recorded, set in init and
 * cleared in cleanup, so no modal box blocks a test and assertions read recordedTexts.
 * captionsCutLongNames checks the caption helper alone.
 */
#include "test_mainwindow_fixture.h"

#include "app/HoverPicture.h"
#include "exam/ExamSession.h"
#include "exam/ExamSetup.h"
#include "exam/ExamSetupPanel.h"
#include "exam/TFrm_PeopleMachineLogin.h"
#include "exam/TFrm_PeopleMachineMain.h"
#include "exam/TFrm_PeopleMachineType.h"
#include "util/ErrorLog.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

// Exam type 1 offers five question types, the last with a name of ten
// characters (a type the paper cannot hold: it stays empty); exam type 2
// offers two.
const QString kLongName = QStringLiteral("处方审核与用药指导题");

// Seeds two exam types and their question-type configs, deleting first so the fixture's own rows
// for these tables and ids cannot mix in.
void examTypesOfTheTest(Database& db) {
    db.exec(QStringLiteral("delete from QBEX_EXAM_TYPE"));
    db.exec(QStringLiteral("delete from QBEX_EXAM_CONFIG"));
    db.exec(
        QStringLiteral("insert into QBEX_EXAM_TYPE (EXAM_TYPE_ID, EXAM_TYPE_NAME) values (1, '五种题型'), "
                       "(2, '两种题型')"));
    // These subject type ids are deleted before the insert below, so it cannot fail on an id that
    // already exists.
    db.exec(QStringLiteral("delete from ICOM_SUBJECT_TYPE_TABLE where SUBJECT_TYPE_ID in (1, 2, 3, 8, 905)"));
    // The ten-character name is bound as a parameter instead of being written into the SQL.
    db.exec(QStringLiteral("insert into ICOM_SUBJECT_TYPE_TABLE (SUBJECT_TYPE_ID, SUBJECT_TYPE_TITLE, "
                           "UP_SUBJECT_TYPE_ID) values (1, '最佳选择题', -1), (2, '多项选择题', -1), "
                           "(3, '综合分析选择题', -1), (8, '配伍选择题', -1), (905, ?, -1)"),
            {kLongName});
    db.exec(
        QStringLiteral("insert into ICOM_SUBJECT_TYPE_CONFIG (CONFIG_ID, SUBJECT_TYPE_ID) values (9101, 1), "
                       "(9102, 2), (9103, 3), (9108, 8), (9905, 905)"));
    // EXAM_NUMBER becomes an editor's default count: exam type 1 gives 3, 2, 1, 1, 1 over configs
    // 9101, 9102, 9103, 9108, 9905, and exam type 2 gives 4 and 2, the values later tests read
    // back from the editors.
    db.exec(QStringLiteral("insert into QBEX_EXAM_CONFIG (EXAM_ID, EXAM_TYPE_ID, CHILD_VALUE, CONFIG_ID, "
                           "EXAM_NUMBER, SCROE) values (1,1,0,9101,3,3), (2,1,0,9102,2,4), (3,1,0,9103,1,3), "
                           "(4,1,0,9108,1,4), (5,1,0,9905,1,1), (6,2,0,9101,4,4), (7,2,0,9102,2,4)"));
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Collects each label's y, so a whole layout of rows can be compared in one QCOMPARE.
QVector<int> tops(const QVector<QLabel*>& labels) {
    QVector<int> values;
    for (const QLabel* label : labels)
        values << label->y();
    return values;
}

// Yields -1 when the query returns no value, which tells a failed query apart from an empty paper
// table (0).
qint64 paperRowCount(TFrm_Main& main) {
    return main.examSession->dataModule()
        .db()
        .scalarInt(QStringLiteral("select count(*) from ICOM_Person_Machine"))
        .value_or(-1);
}

} // namespace

// Each slot builds its own fixture, so no test sees the rows or widgets another test left.
class TestExamSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useChineseFonts(); }
    // Recording only keeps message dialogs from opening and blocking the test while their texts
    // are still collected.
    void init() {
        MessageDialogHooks::reset();
        MessageDialogHooks::setRecordOnly(true);
    }
    void cleanup() { MessageDialogHooks::reset(); }

    // The cut lies between nine and ten characters: nine are kept whole, and the ten-character
    // name keeps its first 8 characters followed by "...".
    void captionsCutLongNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("9 characters") << "综合分析选择题题型"
                                      << "综合分析选择题题型";
        QTest::newRow("10 characters") << kLongName << "处方审核与用药指...";
        QTest::newRow("empty") << ""
                               << "";
    }
    void captionsCutLongNames() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(countEditorCaption(name), caption);
    }

    // The panel as it first opens: three rows of editors for five types, the
    // long name cut with its full name as hint, every subject checked.
    void setUpPanelLaysOutTheCountEditors() {
        // The fixture runs examTypesOfTheTest on the bank before the window loads, so the panel
        // reads these two exam types.
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        click(main.imgStimulationTest);
        ExamSetupPanel& panel = *main.pnlStimulateExam;
        QVERIFY(panel.isVisible());
        QCOMPARE(main.state.main_function_type, cstStimulateExam);
        QCOMPARE(panel.examTypeItemIndex(), 0);
        QCOMPARE(panel.examTypeButtons->buttons().size(), 2);

        QCOMPARE(panel.arrEdit.size(), 5);
        // Two editors to a row, 30 pixels apart: index i goes to row i / 2, so indices 0–1 sit at
        // y 20, 2–3 at 50, and 4 alone at 80.
        QCOMPARE(tops(panel.arrLableName), (QVector<int>{20, 20, 50, 50, 80}));
        const BaseData& base = main.examSession->dataModule().baseData();
        for (int i = 0; i < 5; ++i) {
            // Even indices start the row at x 20; odd ones sit one label width plus 100 pixels
            // further right.
            QCOMPARE(panel.arrLableName[i]->x(), i % 2 == 0 ? 20 : 20 + base.cstLabelWidth + 100);
            QCOMPARE(panel.arrEdit[i]->objectName(), QStringLiteral("EditName%1").arg(i));
            QCOMPARE(panel.arrEdit[i]->x(),
                     panel.arrLableName[i]->x() + base.cstLabelWidth + base.cstLblToEdt);
            // The label after each editor sits 55 pixels to the right of the editor's left edge.
            QCOMPARE(panel.arrLableTi[i]->x(), panel.arrEdit[i]->x() + 55);
            QCOMPARE(panel.arrEdit[i]->maxLength(), 3);
            QVERIFY(panel.arrEdit[i]->isEnabled());
        }
        QCOMPARE(panel.arrLableName[4]->text(), QStringLiteral("处方审核与用药指..."));
        QCOMPARE(panel.arrLableName[4]->toolTip(), kLongName);
        QCOMPARE(panel.arrEdit[0]->text(), QStringLiteral("3"));
        // Digits only.
        panel.arrEdit[1]->clear();
        // The editor drops the letters and the minus sign, and maxLength 3 stops it after three
        // digits: "a-7x12345" keeps 7, 1, 2 and gives "712".
        QTest::keyClicks(panel.arrEdit[1], QStringLiteral("a-7x12345"));
        QCOMPARE(panel.arrEdit[1]->text(), QStringLiteral("712"));

        QCOMPARE(panel.clbChildSubject->count(), base.arrChildSubjectInfo.size());
        for (int i = 0; i < panel.clbChildSubject->count(); ++i)
            QVERIFY(panel.subjectChecked(i));
        QVERIFY(panel.RzCheckBox1->isChecked());
        // Rounds up: for example 7 subjects at 3 to a row give (7 + 2) / 3 = 3 rows.
        const int rows = int((base.arrChildSubjectInfo.size() + base.iColumnNum - 1) / base.iColumnNum);
        QCOMPARE(panel.rzPnlSubjectSelect->height(), rows * base.iLineHeight);
        // QRect::bottom() is y + height - 1, so + 1 is the first pixel below the subject panel and
        // + 5 is the gap to the bevel.
        QCOMPARE(panel.Bevel3->y(), panel.rzPnlSubjectSelect->geometry().bottom() + 1 + 5);
        QCOMPARE(panel.SpeedButton2->y(), panel.Bevel3->y() + 5);
        QCOMPARE(panel.rzPnlSubjectSelect->width(), panel.Bevel3->width());
        // Every subject in full view, iColumnNum to a row, and nothing to scroll.
        QCoreApplication::processEvents();
        const QRect visible = panel.clbChildSubject->viewport()->rect();
        for (int i = 0; i < panel.clbChildSubject->count(); ++i) {
            const QRect item = panel.clbChildSubject->visualItemRect(panel.clbChildSubject->item(i));
            QVERIFY2(visible.contains(item), qPrintable(QStringLiteral("subject %1 cut off").arg(i)));
            // The row an item's top falls in, found by dividing by the height of one row, must
            // equal its index divided by the column count.
            QCOMPARE(item.top() / (visible.height() / rows), i / base.iColumnNum);
        }
        QVERIFY(!panel.clbChildSubject->verticalScrollBar()->isVisible());
        saveScreenshot(&main, QStringLiteral("exam-setup.png"));
    }

    // Another exam type replaces every editor, fewer or more.
    void choosingAnExamTypeReplacesTheEditors() {
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        click(main.imgStimulationTest);
        ExamSetupPanel& panel = *main.pnlStimulateExam;
        // QPointer turns null when its widget is deleted, which lets the test prove that the old
        // editors were destroyed and not just hidden.
        const QList<QPointer<QLineEdit>> before(panel.arrEdit.begin(), panel.arrEdit.end());

        // Button 1 is the second exam type, with two question types.
        click(panel.examTypeButtons->button(1));
        QCOMPARE(panel.arrEdit.size(), 2);
        for (const QPointer<QLineEdit>& old : before)
            QVERIFY(old.isNull());
        QCOMPARE(panel.gbProblemTypeConfig->findChildren<QLineEdit*>().size(), 2);
        // Each editor brings two labels, its name and the label after it, so two editors give 4.
        QCOMPARE(panel.gbProblemTypeConfig->findChildren<QLabel*>().size(), 4);
        // 4 comes from the config row (6, 2, 0, 9101, 4, 4).
        QCOMPARE(panel.arrEdit[0]->text(), QStringLiteral("4"));

        click(panel.examTypeButtons->button(0));
        QCOMPARE(panel.arrEdit.size(), 5);
        QCOMPARE(panel.gbProblemTypeConfig->findChildren<QLineEdit*>().size(), 5);
    }

    // What the start button refuses, and what it leaves.
    void startRefusesBadChoices_data() {
        // Each row sets the editors, or leaves the subjects checked or not, then expects one
        // recorded message and, when focusEditor is not -1, the editor that gets focus.
        QTest::addColumn<QStringList>("counts"); // editor texts; empty list: as shown
        QTest::addColumn<bool>("subjects");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focusEditor");
        QTest::newRow("empty editor")
            << QStringList{"3", "", "1", "1", "1"} << true << "题量设置错误。不设置题量时，请设置为0" << 1;
        // When every count is 0 the focus is expected on the last editor, index 4.
        QTest::newRow("all counts 0")
            << QStringList{"0", "0", "0", "0", "0"} << true << "题量设置时，要求至少有一个题量设置有效" << 4;
        QTest::newRow("no subject") << QStringList{} << false << "请至少选择一个考试科目" << -1;
    }
    void startRefusesBadChoices() {
        QFETCH(QStringList, counts);
        QFETCH(bool, subjects);
        QFETCH(QString, message);
        QFETCH(int, focusEditor);
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        // The window must be active, or QApplication::focusWidget() below would not report the
        // editor the refusal focuses.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        click(main.imgStimulationTest);
        ExamSetupPanel& panel = *main.pnlStimulateExam;
        // An empty list skips this loop and keeps the counts the panel shows.
        for (int i = 0; i < counts.size(); ++i)
            panel.arrEdit[i]->setText(counts[i]);
        if (!subjects)
            click(panel.RzCheckBox1); // unchecks every subject
        // Both sides are negated so any non-zero result of checkSelect counts as true.
        QVERIFY(!subjects == !panel.checkSelect());

        click(panel.SpeedButton2);
        QCOMPARE(MessageDialogHooks::recordedTexts(), QStringList{message});
        // A refused start writes no paper rows.
        QCOMPARE(paperRowCount(main), qint64(0));
        if (focusEditor >= 0)
            QCOMPARE(QApplication::focusWidget(), panel.arrEdit[focusEditor]);
        if (message.startsWith(QStringLiteral("题量设置错误"))) {
            // The empty editor is logged as an empty text read as 0.
            QVERIFY(QString::fromUtf8(readFile(currentLogFile())).contains(QStringLiteral("sTemp= iTemp=0")));
            // The editor before the bad one was read.
            QCOMPARE(main.examSession->dataModule().baseData().arrProblemTypeAndCountInfo[0].ProblemCount, 3);
        }
    }

    // A start draws the paper with the counts of the editors; while that exam
    // is open a second start only brings it forward.
    void startDrawsThePaperOnce() {
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        click(main.imgStimulationTest);
        ExamSetupPanel& panel = *main.pnlStimulateExam;
        // Only the first editor changes; the others keep 2, 1, 1, 1.
        panel.arrEdit[0]->setText(QStringLiteral("2"));
        click(panel.SpeedButton2);

        QVERIFY2(MessageDialogHooks::recordedTexts().isEmpty(),
                 qPrintable(MessageDialogHooks::recordedTexts().join(QLatin1Char('|'))));
        // The unique_ptr takes the exam window, so it is deleted when the test ends.
        std::unique_ptr<TFrm_PeopleMachineMain> opened(TFrm_PeopleMachineMain::current());
        QVERIFY(opened);
        const QVector<PaperPart> paper = main.examSession->lastPaper();
        QVERIFY(!paper.isEmpty());
        QCOMPARE(paper[0].name, QStringLiteral("最佳选择题"));
        // The first part holds the 2 typed into the first editor, not its default of 3.
        QCOMPARE(paper[0].onPaper, 2);
        const TExamChoices& choices = main.examSession->choices;
        QCOMPARE(choices.PeopleMacOrStimuTest, cstStimuTest);
        QCOMPARE(choices.ZhengFuGradeIndex, 0);
        QCOMPARE(choices.All_EXAM_TYPE_ID, 1);
        // The config ids of exam type 1 in the order they were seeded, in parentheses and
        // separated by commas.
        QCOMPARE(choices.All_EXAM_TYPE_ConfigID, QStringLiteral("(9101,9102,9103,9108,9905)"));
        QVERIFY(!choices.All_TreeID.isEmpty());
        const qint64 rows = paperRowCount(main);
        // At least the 2 questions of the first part plus the 2 of the second part's default
        // count.
        QVERIFY(rows >= 2 + 2);

        // Registering a widget as the open exam window makes the second start find an exam in
        // progress; the hooks are reset so only that start's messages are counted.
        QWidget examWindow;
        main.examSession->setExamWindow(&examWindow);
        MessageDialogHooks::reset();
        MessageDialogHooks::setRecordOnly(true);
        panel.arrEdit[0]->setText(QStringLiteral("1"));
        click(panel.SpeedButton2);
        QVERIFY(MessageDialogHooks::recordedTexts().isEmpty());
        // An unchanged row count shows that the second start drew no new paper.
        QCOMPARE(paperRowCount(main), rows);
    }

    // The picture of the simulated test clicked while its panel shows changes nothing.
    void secondClickOnTheSimulatedTestChangesNothing() {
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        click(main.imgStimulationTest);
        ExamSetupPanel& panel = *main.pnlStimulateExam;
        BaseData& base = main.examSession->dataModule().baseData();
        // The stored count and the editor are both set to 9, so any reload of defaults or rebuild
        // of editors would show.
        base.arrProblemTypeAndCountInfo[0].ProblemCount = 9;
        panel.arrEdit[0]->setText(QStringLiteral("9"));
        panel.setSubjectChecked(0, false);
        QLineEdit* editor = panel.arrEdit[0];

        // A second click while the panel is visible must neither reload counts nor rebuild
        // editors.
        click(main.imgStimulationTest);
        QCOMPARE(base.arrProblemTypeAndCountInfo[0].ProblemCount, 9);
        QCOMPARE(panel.arrEdit[0], editor);
        QCOMPARE(editor->text(), QStringLiteral("9"));
        QVERIFY(!panel.subjectChecked(0));

        // Away and back: the panel keeps what the user left, the counts are the defaults again.
        click(main.Img_HomePage);
        click(main.imgStimulationTest);
        // After a round trip through the home page the stored count is back to the config default
        // of 3, while the editor, the same widget as before, still shows 9.
        QCOMPARE(base.arrProblemTypeAndCountInfo[0].ProblemCount, 3);
        QCOMPARE(editor->text(), QStringLiteral("9"));
    }

    // The computer-based exam: login, candidate, start; the default counts
    // of the loaded exam type over every subject, then the part list and the notes.
    void computerBasedExamStartsFromTheCandidateWindow() {
        MainWindowFixture fixture(examTypesOfTheTest);
        TFrm_Main& main = *fixture.window;
        QVERIFY(fixture.show());
        click(main.ImgPeopleMachine);
        TFrm_PeopleMachineLogin* login = nullptr;
        // The login is a separate top-level window, so it is looked up among all top-level widgets
        // and not among the main window's children.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<TFrm_PeopleMachineLogin*>(top))
                login = found;
        }
        QVERIFY(login);
        QVERIFY(QTest::qWaitForWindowExposed(login));
        QVERIFY(!main.pnlStimulateExam->isVisible());
        // The login's widgets are laid out from the middle of the screen: for example the title
        // starts 190 pixels to its left at y 92.
        const int half = login->screen()->geometry().width() / 2;
        QCOMPARE(login->lblTitle->pos(), QPoint(half - 190, 92));
        QCOMPARE(login->imgTop->pos(), QPoint(half - 380, 46));
        QCOMPARE(login->edtNumber->pos(), QPoint(half, 216));
        QCOMPARE(login->edtNumber->text(), QStringLiteral("00000000001"));
        QCOMPARE(login->RzBitBtn2->pos(), QPoint(half + 106, 295));
        login->edtNumber->clear(); // any number, even none, leads on
        // The QPointer turns null once the login window is deleted, which the QTRY below waits
        // for.
        QPointer<TFrm_PeopleMachineLogin> loginAlive(login);

        bool candidateSeen = false;
        // The candidate window is modal, so clicking the login's button blocks in its event loop;
        // this zero-delay timer runs inside that loop and closes it by clicking its start button.
        QTimer::singleShot(0, [&] {
            auto* candidate = qobject_cast<TFrm_PeopleMachineType*>(QApplication::activeModalWidget());
            QVERIFY(candidate);
            candidateSeen = true;
            QCOMPARE(candidate->SpeedButton2->pos(), QPoint(half + 180, 520));
            QCOMPARE(candidate->dataLabels.size(), 11);
            QCOMPARE(candidate->dataLabels[0]->text(), QStringLiteral("      姓名：测试考生"));
            click(candidate->SpeedButton2);
        });
        click(login->RzBitBtn1);
        QVERIFY(candidateSeen);
        // The login may be deleted later than the click returns, so the test polls until it is
        // gone.
        QTRY_VERIFY(loginAlive.isNull());

        const QStringList shown = MessageDialogHooks::recordedTexts();
        std::unique_ptr<TFrm_PeopleMachineMain> opened(TFrm_PeopleMachineMain::current());
        QVERIFY(opened);
        // Two messages: first the list of parts, then the question-type notes.
        QCOMPARE(shown.size(), 2);
        // Parts are numbered from 1, each line ends with \r, and the long name appears here in
        // full, not cut.
        QCOMPARE(shown[0],
                 QStringLiteral(
                     "第1部分 最佳选择题\r第2部分 多项选择题\r第3部分 综合分析选择题\r第4部分 配伍选择题\r"
                     "第5部分 ") +
                     kLongName + QStringLiteral("\r"));
        const BaseData& base = main.examSession->dataModule().baseData();
        QCOMPARE(shown[1], base.sProblemTypeInfo);
        QCOMPARE(main.examSession->choices.PeopleMacOrStimuTest, cstPeopleMac);
        for (const TChildSubjectInfo& subject : base.arrChildSubjectInfo)
            QVERIFY(subject.IsSelected);
        // The computer-based start also writes paper rows.
        QCOMPARE(paperRowCount(main) > 0, true);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestExamSetup)
#include "test_examsetup.moc"
