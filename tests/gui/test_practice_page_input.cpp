// The practice page under the user's hands: status-panel jumps, clicks on option texts, keys after
// an answer, and Esc.
#include "test_practice_fixture.h"

#include "practice/StatusPanelGrid.h"
#include "practice/TFrm_Problem.h"
#include "render/HtmlView.h"
#include "storage/Schema.h"
#include "util/MessageDialogs.h"

#include <QLabel>
#include <QWebEngineView>
#include <QtTest>

using namespace orlendo;

Q_DECLARE_METATYPE(PanelColour)

namespace {

const QString kBestChoiceChapter = QStringLiteral("药物剂型与药物制剂（最佳选择题）");

// How an answer is given on the first question of a chapter, as a script on its control `e`.
QString answerScript(int kind) {
    if (kind == kind::Matching)
        return QStringLiteral("e.focus(); e.selectedIndex = 2; e.dispatchEvent(new Event('change'));");
    return QStringLiteral("e.focus(); e.click();");
}

// The control of the first question's answer: its first option, or its drop-down.
QString firstControl(int kind) {
    if (kind == kind::Matching)
        return QStringLiteral("document.querySelector('select')");
    return QStringLiteral("document.querySelector('input[type=radio],input[type=checkbox]')");
}

// What the page holds as answers: every ticked option and every drop-down's choice, in order.
const QString kAnswersOnPage = QStringLiteral(
    "Array.from(document.querySelectorAll('input[type=radio],input[type=checkbox],select'))"
    ".map(function (e) { return e.tagName === 'SELECT' ? e.selectedIndex : (e.checked ? 1 : 0); }).join('')");

} // namespace

class TestPracticePageInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void panelJumpLandsOnTheQuestion_data();
    void panelJumpLandsOnTheQuestion();
    void clickOnOptionTextPicksIt_data();
    void clickOnOptionTextPicksIt();
    void keysAfterAnAnswerScrollAndKeepIt_data();
    void keysAfterAnAnswerScrollAndKeepIt();
    void escapeAsksWhenSomethingWouldBeLost_data();
    void escapeAsksWhenSomethingWouldBeLost();

private:
    void openChapter(qint64 treeId);
    void openFirstChapterOfKind(int kind);
    QVariant page(const QString& script) { return m_window->wb1->runScript(script); }
    // The widget that takes the page's mouse and keys.
    QWidget* pageInput() const;
    StatusPanel* panel(int number) const { return m_window->statusGroup()->panel(number); }

    std::unique_ptr<test::PracticeFixture> m_fixture;
    QPointer<TFrm_Problem> m_window;
};

void TestPracticePageInput::init() {
    MessageDialogHooks::reset();
    MessageDialogHooks::setRecordOnly(true);
    m_fixture = std::make_unique<test::PracticeFixture>();
}

void TestPracticePageInput::cleanup() {
    m_fixture.reset();
    MessageDialogHooks::reset();
}

void TestPracticePageInput::openChapter(qint64 treeId) {
    QVERIFY(treeId > 0);
    m_fixture->chooseChapter(treeId);
    m_window = m_fixture->openWindow();
    QVERIFY(m_window && m_window->isReady());
    m_window->activateWindow();
    m_window->wb1->setFocus();
}

void TestPracticePageInput::openFirstChapterOfKind(int kind) {
    openChapter(m_fixture->firstChapterOfKind(kind));
}

QWidget* TestPracticePageInput::pageInput() const {
    auto* view = m_window->wb1->findChild<QWebEngineView*>();
    return view && view->focusProxy() ? view->focusProxy() : view;
}

void TestPracticePageInput::panelJumpLandsOnTheQuestion_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chapter"); // empty: the first chapter of the kind
    QTest::addColumn<int>("number");      // 0: the middle question
    QTest::addColumn<bool>("roomBelow");  // enough page below it to bring it to the very top

    QTest::newRow("short chapter, panel 10 of 15") << kind::Single << kBestChoiceChapter << 10 << true;
    QTest::newRow("short chapter, panel 3 of 15") << kind::Single << kBestChoiceChapter << 3 << true;
    QTest::newRow("short chapter, last panel") << kind::Single << kBestChoiceChapter << 15 << false;
    QTest::newRow("case analysis") << kind::CaseAnalysis << QString() << 0 << false;
    QTest::newRow("English") << kind::English << QString() << 0 << false;
    QTest::newRow("matching") << kind::Matching << QString() << 0 << false;
}

void TestPracticePageInput::panelJumpLandsOnTheQuestion() {
    QFETCH(int, kind);
    QFETCH(QString, chapter);
    QFETCH(int, number);
    QFETCH(bool, roomBelow);
    if (chapter.isEmpty())
        openFirstChapterOfKind(kind);
    else
        openChapter(m_fixture->count(
            QStringLiteral("select TREE_ID from ICOM_QUESTION_TREE_TABLE where TREE_TITLE=?"), {chapter}));
    if (number == 0)
        number = (m_fixture->state.LVData.FProblemCount.toInt() + 1) / 2;
    QVERIFY(number >= 1);

    // Where the question stands: its top in the view, the page's scroll position and its end.
    const QString where = QStringLiteral("(function (e) { var r = e.getBoundingClientRect();"
                                         " return [Math.round(r.top), Math.round(window.scrollY),"
                                         " document.documentElement.scrollHeight - window.innerHeight]; })"
                                         "(document.getElementById('point_%1'))")
                              .arg(number);
    const auto landed = [&] {
        const QVariantList at = page(where).toList();
        if (at.size() != 3)
            return false;
        const int top = at[0].toInt();
        const int scrollY = at[1].toInt();
        const int end = at[2].toInt();
        // At the top; or, near the end of the page, as far down as the page goes with the box whole.
        return qAbs(top) <= 1 || (!roomBelow && top > 0 && scrollY >= end - 1);
    };
    QTest::mouseClick(panel(number), Qt::LeftButton);
    QCOMPARE(panel(number)->colour(), PanelColour::Red);
    // The jump holds the question in place while the boxes around it are laid out, which takes
    // a while on a busy machine; where it ends is what the candidate sees.
    QTRY_VERIFY_WITH_TIMEOUT(page(QStringLiteral("window.orlendoJump === null")).toBool(), 20000);
    QVERIFY2(landed(), qPrintable(page(where).toStringList().join(' ')));
    // And it stays there.
    QTest::qWait(400);
    QVERIFY2(landed(), qPrintable(page(where).toStringList().join(' ')));
    if (roomBelow)
        QVERIFY(qAbs(page(where).toList().value(0).toInt()) <= 1);
}

void TestPracticePageInput::clickOnOptionTextPicksIt_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("single choice") << kind::Single;
    QTest::newRow("multiple choice") << kind::Multiple;
}

void TestPracticePageInput::clickOnOptionTextPicksIt() {
    QFETCH(int, kind);
    openFirstChapterOfKind(kind);
    // The middle of the words after the first question's second option, and of its stem.
    const QString option =
        QStringLiteral("document.querySelectorAll('input[type=radio],input[type=checkbox]')[1]");
    const QString centreOfText = QStringLiteral(
        "(function (node) { var r = document.createRange(); r.selectNodeContents(node);"
        " var b = r.getBoundingClientRect();"
        " return [Math.round(b.left + b.width / 2), Math.round(b.top + b.height / 2)]; })(%1)");
    const QVariantList optionText = page(centreOfText.arg(option + QStringLiteral(".nextSibling"))).toList();
    const QVariantList stemText =
        page(centreOfText.arg(QStringLiteral("document.querySelector('[id^=problem_] p').firstChild")))
            .toList();
    QCOMPARE(optionText.size(), 2);
    QCOMPARE(stemText.size(), 2);

    // The stem's words pick nothing.
    QTest::mouseClick(pageInput(), Qt::LeftButton, {}, QPoint(stemText[0].toInt(), stemText[1].toInt()));
    QTest::qWait(200);
    QVERIFY(!page(option + QStringLiteral(".checked")).toBool());
    QCOMPARE(panel(1)->colour(), PanelColour::ButtonFace);

    QTest::mouseClick(pageInput(), Qt::LeftButton, {}, QPoint(optionText[0].toInt(), optionText[1].toInt()));
    QTRY_VERIFY(page(option + QStringLiteral(".checked")).toBool());
    // Judged and counted as a click on the button itself.
    QTRY_VERIFY(panel(1)->colour() != PanelColour::ButtonFace);
    QCOMPARE(m_window->Lbl_Result->text(), QStringLiteral("已完成：1题"));
}

void TestPracticePageInput::keysAfterAnAnswerScrollAndKeepIt_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("radio button") << kind::Single;
    QTest::newRow("check box") << kind::Multiple;
    QTest::newRow("drop-down") << kind::Matching;
}

void TestPracticePageInput::keysAfterAnAnswerScrollAndKeepIt() {
    QFETCH(int, kind);
    openFirstChapterOfKind(kind);
    QVERIFY(page(QStringLiteral("(function (e) { %1 return true; })(%2)")
                     .arg(answerScript(kind), firstControl(kind)))
                .toBool());
    QTRY_VERIFY(panel(1)->colour() != PanelColour::ButtonFace);
    const PanelColour judged = panel(1)->colour();
    const QString answers = page(kAnswersOnPage).toString();
    const QString done = m_window->Lbl_Result->text();
    QVERIFY(page(QStringLiteral("document.activeElement === %1").arg(firstControl(kind))).toBool());

    int scrolled = page(QStringLiteral("window.scrollY")).toInt();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up}) {
        QTest::keyClick(pageInput(), key);
        if (key != Qt::Key_Up) {
            QTRY_VERIFY(page(QStringLiteral("window.scrollY")).toInt() > scrolled);
        } else {
            QTRY_VERIFY(page(QStringLiteral("window.scrollY")).toInt() < scrolled);
        }
        scrolled = page(QStringLiteral("window.scrollY")).toInt();
    }
    QTest::qWait(200);
    QCOMPARE(page(kAnswersOnPage).toString(), answers);
    QCOMPARE(panel(1)->colour(), judged);
    QCOMPARE(m_window->Lbl_Result->text(), done);
}

void TestPracticePageInput::escapeAsksWhenSomethingWouldBeLost_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("input"); // a script that answers or types, or empty
    QTest::addColumn<int>("answer");    // of the question, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    const QString tick = QStringLiteral("document.querySelector('input[type=radio]').click();");
    const QString type = QStringLiteral("document.querySelector('textarea').value = '我的答案';");
    QTest::newRow("nothing answered: closes at once")
        << kind::Single << QString() << mrCancel << false << true;
    QTest::newRow("answered, Cancel: stays") << kind::Single << tick << mrCancel << true << false;
    QTest::newRow("answered, OK: closes") << kind::Single << tick << mrOk << true << true;
    QTest::newRow("text typed, Cancel: stays") << kind::Subjective << type << mrCancel << true << false;
}

void TestPracticePageInput::escapeAsksWhenSomethingWouldBeLost() {
    QFETCH(int, kind);
    QFETCH(QString, input);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    openFirstChapterOfKind(kind);
    if (!input.isEmpty())
        page(input);
    if (kind == kind::Single && !input.isEmpty())
        QTRY_VERIFY(panel(1)->colour() != PanelColour::ButtonFace);
    MessageDialogHooks::setNextAnswer(answer);
    QTest::keyClick(pageInput(), Qt::Key_Escape);
    if (closed) {
        QTRY_VERIFY(m_window.isNull());
    } else {
        QTRY_COMPARE(MessageDialogHooks::recordedTexts().size(), 1);
        QTest::qWait(200);
        QVERIFY(!m_window.isNull());
        QVERIFY(m_window->isVisible());
    }
    QCOMPARE(MessageDialogHooks::recordedTexts().size(), asked ? 1 : 0);
}

QTEST_MAIN(TestPracticePageInput)
#include "test_practice_page_input.moc"
