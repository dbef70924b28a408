// The page scripts in the real engine: generated pages are loaded offscreen through the loaders,
// inputs are clicked, and the verdict, the recorded answer and the reported command are read back.

#include "render/HtmlView.h"
#include "render/PageDocument.h"
#include "render/PageLoader.h"
#include "test_page_markup.h"
#include "test_page_view.h"
#include "util/AppPath.h"

#include <QTest>

#include <memory>

using namespace orlendo;
using namespace orlendo::test;

namespace {

const int kNumber = 7;
// Question id used by every generated page; element ids follow it (result_101, useranswer_101,
// problem_101), and option ids are kId * 10 + index.
const int kId = 101;

// Builds five options, A to E. Each one gets the number kId * 10 + index (1010 to 1014), its
// letter, a label made from a fixed prefix plus the letter, and a flag that is true when
// rightLetters contains that letter. For example, "ABD" marks A, B and D.
QList<OptionMarkup> optionsRight(const QString& rightLetters) {
    QList<OptionMarkup> options;
    for (int i = 0; i < 5; ++i) {
        const QString letter(QChar(u'A' + i));
        options.append(
            {kId * 10 + i, letter, QStringLiteral("选项") + letter, rightLetters.contains(letter)});
    }
    return options;
}

// Maps a letter to the id of its option input; only the first character counts. "C" gives offset
// 2, so 1012, so "answer_select_1012".
QString optionId(const QString& letter) {
    return QStringLiteral("answer_select_") + QString::number(kId * 10 + (letter.at(0).unicode() - u'A'));
}

} // namespace

// One view and one command log serve every test function. They are made once in initTestCase, and
// each test replaces the page through load.
class TestPageScripts : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlView> m_view;
    std::unique_ptr<PageCommandLog> m_log;

    // Exam pages go through WBLoadHTML_Answer and practice pages through WBLoadHTML, the two
    // loaders that pick the exam or practice head.
    void load(PageKind kind, const QString& fragment) {
        const bool shown = kind == PageKind::Exam ? WBLoadHTML_Answer(m_view.get(), fragment)
                                                  : WBLoadHTML(m_view.get(), fragment);
        QVERIFY(shown);
        // Set after loading: still there after a command means the page stayed.
        m_view->runScript(QStringLiteral("window.pageMarker = 42"));
        // Clears what loading itself reported, so each test compares the log from zero.
        m_log->clear();
    }
    // Clicks an element as the user would and waits until its command has arrived.
    void click(const QString& id) {
        // Remembers the count so the wait below is for this click's own command and not for an
        // earlier one.
        const int before = m_log->commands.size();
        // The trailing "true" is the script's value, so the check passes only when the script ran
        // to its end, that is, when the element was found and clicked.
        QVERIFY(m_view->runScript(QStringLiteral("document.getElementById('%1').click(); true").arg(id))
                    .toBool());
        // Commands arrive later than the click; waitForCommands keeps processing events for up to
        // 10 seconds until the count is reached.
        QVERIFY2(m_log->waitForCommands(before + 1), qPrintable(id));
    }
    // Setting a select's value from script fires no change event, so one is dispatched by hand.
    // The final comparison fails when the value matches none of the select's options, because the
    // select then does not hold it.
    void choose(const QString& selectId, const QString& value) {
        const int before = m_log->commands.size();
        QVERIFY(m_view
                    ->runScript(QStringLiteral("var s = document.getElementById('%1'); s.value = '%2';"
                                               " s.dispatchEvent(new Event('change')); s.value === '%2'")
                                    .arg(selectId, value))
                    .toBool());
        QVERIFY(m_log->waitForCommands(before + 1));
    }
    QString value(const QString& id) { return m_view->elementValue(id); }
    // The marker set in load survives only if the reported URL was cancelled and no new document
    // replaced the page.
    void verifyPageStayed() { QCOMPARE(m_view->runScript(QStringLiteral("window.pageMarker")).toInt(), 42); }

private Q_SLOTS:
    // The view is sized and shown so that layout and scrolling behave as in a window. The log
    // connects to it once for all tests.
    void initTestCase() {
        m_view = std::make_unique<HtmlView>();
        m_view->resize(900, 700);
        m_view->show();
        m_log = std::make_unique<PageCommandLog>(m_view.get());
    }
    // The log goes first because it is connected to the view.
    void cleanupTestCase() {
        m_log.reset();
        m_view.reset();
    }

    void singleChoice_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("command");
        QTest::newRow("practice, right") << int(PageKind::Practice) << "C"
                                         << "C"
                                         << "right"
                                         << "http://stat7_101/";
        QTest::newRow("practice, wrong") << int(PageKind::Practice) << "C"
                                         << "B"
                                         << "error"
                                         << "http://stat7_101/";
        QTest::newRow("exam, right") << int(PageKind::Exam) << "A"
                                     << "A"
                                     << "right"
                                     << "http://scbt_101/";
        QTest::newRow("exam, wrong") << int(PageKind::Exam) << "C"
                                     << "B"
                                     << "error"
                                     << "http://scbt_101/";
    }
    // A single click must give exactly one command, and that same URL must have passed through
    // beforeNavigate. This shows the page reports by navigating.
    void singleChoice() {
        QFETCH(int, kind);
        QFETCH(QString, right);
        QFETCH(QString, clicked);
        QFETCH(QString, verdict);
        QFETCH(QString, command);
        const auto pageKind = PageKind(kind);
        load(pageKind,
             pageKind == PageKind::Exam
                 ? examChoicePage(kId, QStringLiteral("题干"), optionsRight(right), false)
                 : practiceChoiceQuestion(kNumber, kId, QStringLiteral("题干"), optionsRight(right), false));
        click(optionId(clicked));
        QCOMPARE(value(QStringLiteral("result_101")), verdict);
        QCOMPARE(m_log->commands, QStringList{command});
        QCOMPARE(m_log->reported, QStringList{command});
        if (pageKind == PageKind::Exam)
            QCOMPARE(value(QStringLiteral("useranswer_101")), clicked);
        verifyPageStayed();
    }

    // Ticks are clicks in order. Because the check sorts the ticked letters, D, A, B still matches
    // "ABD". Ticking A, C, A, C clears both, so the exam answer is the empty string and the
    // verdict is "error".
    void multipleChoice_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QStringList>("ticks"); // a second tick of a letter clears it
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("userAnswer");
        QTest::newRow("D, A, B for ABD")
            << int(PageKind::Practice) << "ABD" << QStringList{"D", "A", "B"} << "right"
            << "";
        QTest::newRow("B, A for AB") << int(PageKind::Practice) << "AB" << QStringList{"B", "A"} << "right"
                                     << "";
        QTest::newRow("one letter short")
            << int(PageKind::Practice) << "ABD" << QStringList{"D", "A"} << "error"
            << "";
        QTest::newRow("one letter too many")
            << int(PageKind::Practice) << "AB" << QStringList{"A", "B", "C"} << "error"
            << "";
        QTest::newRow("exam, D, A, B for ABD")
            << int(PageKind::Exam) << "ABD" << QStringList{"D", "A", "B"} << "right"
            << "ABD";
        QTest::newRow("exam, ticked and cleared again")
            << int(PageKind::Exam) << "AC" << QStringList{"A", "C", "A", "C"} << "error"
            << "";
    }
    void multipleChoice() {
        QFETCH(int, kind);
        QFETCH(QString, right);
        QFETCH(QStringList, ticks);
        QFETCH(QString, verdict);
        QFETCH(QString, userAnswer);
        const auto pageKind = PageKind(kind);
        load(pageKind,
             pageKind == PageKind::Exam
                 ? examChoicePage(kId, QStringLiteral("题干"), optionsRight(right), true)
                 : practiceChoiceQuestion(kNumber, kId, QStringLiteral("题干"), optionsRight(right), true));
        for (const QString& letter : ticks)
            click(optionId(letter));
        QCOMPARE(value(QStringLiteral("result_101")), verdict);
        // Each tick reports a command, including ticks that clear a box.
        QCOMPARE(m_log->commands.size(), ticks.size()); // every tick reports
        if (pageKind == PageKind::Exam)
            QCOMPARE(value(QStringLiteral("useranswer_101")), userAnswer);
        verifyPageStayed();
    }

    // The stored answer is the value of answer_result_101. The "daan" pick selects that entry
    // after a letter, and the trailing-blank row shows that the comparison is strict: "B " never
    // equals "B".
    void dropDown_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("command");
        QTest::newRow("right letter") << int(PageKind::Practice) << "B" << QStringList{"B"} << "right"
                                      << "http://stat7_101/";
        QTest::newRow("the 答案 entry")
            << int(PageKind::Practice) << "B" << QStringList{"B", "daan"} << "error"
            << "http://stat7_101/";
        QTest::newRow("stored answer with a blank")
            << int(PageKind::Practice) << "B " << QStringList{"B"} << "error"
            << "http://stat7_101/";
        QTest::newRow("exam, right letter") << int(PageKind::Exam) << "D" << QStringList{"D"} << "right"
                                            << "http://scbt_101/";
        QTest::newRow("exam, the 答案 entry")
            << int(PageKind::Exam) << "D" << QStringList{"D", "daan"} << "error"
            << "http://scbt_101/";
    }
    void dropDown() {
        QFETCH(int, kind);
        QFETCH(QString, answer);
        QFETCH(QStringList, picks);
        QFETCH(QString, verdict);
        QFETCH(QString, command);
        const auto pageKind = PageKind(kind);
        // The practice fragment is a matching group head, one sub-question and the closing tag of
        // the group. The exam form builds the whole group with examMatchingPage.
        load(pageKind,
             pageKind == PageKind::Exam
                 ? examMatchingPage(kId, 2, QStringLiteral("A.阿司匹林 B.布洛芬 C.对乙酰氨基酚 D.吲哚美辛"),
                                    QStringLiteral("子题"), 4, answer)
                 : matchingGroupHead(QStringLiteral("A.阿司匹林 B.布洛芬 C.对乙酰氨基酚 D.吲哚美辛")) +
                       practiceMatchingSubQuestion(kNumber, kId, QStringLiteral("子题"), 4, answer) +
                       QStringLiteral("</div>"));
        for (const QString& pick : picks)
            choose(QStringLiteral("problem_101"), pick);
        QCOMPARE(value(QStringLiteral("result_101")), verdict);
        // Every pick reports, so the last command is checked.
        QCOMPARE(m_log->commands.last(), command);
        if (pageKind == PageKind::Exam)
            QCOMPARE(value(QStringLiteral("useranswer_101")), picks.last());
        verifyPageStayed();
    }

    // The answer block starts hidden. Each click on the button swaps its display between '' and
    // 'none' and swaps the button's label.
    void showAnswerButtonTogglesTheAnswerBlock() {
        load(PageKind::Practice, practiceChoiceQuestion(kNumber, kId, QStringLiteral("题干"),
                                                        optionsRight(QStringLiteral("A")), false));
        const QString display = QStringLiteral("document.getElementById('answer_result_101').style.display");
        QCOMPARE(m_view->runScript(display).toString(), QStringLiteral("none"));
        QVERIFY(
            m_view->runScript(QStringLiteral("document.getElementById('display_answer_101').click(); true"))
                .toBool());
        QCOMPARE(m_view->runScript(display).toString(), QString(""));
        QCOMPARE(value(QStringLiteral("display_answer_101")), QStringLiteral("隐藏答案"));
        QVERIFY(
            m_view->runScript(QStringLiteral("document.getElementById('display_answer_101').click(); true"))
                .toBool());
        QCOMPARE(m_view->runScript(display).toString(), QStringLiteral("none"));
        QCOMPARE(value(QStringLiteral("display_answer_101")), QStringLiteral("显示答案"));
        // The toggle only changes the page and never navigates, so nothing reaches beforeNavigate.
        QVERIFY(m_log->reported.isEmpty()); // works inside the page
    }

    void actionBarButtonsReportTheirCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::newRow("collect") << "scbt_101"
                                 << "http://ctfk101/";
        QTest::newRow("error feedback") << "errorProblem_101"
                                        << "http://ctsc101/";
        QTest::newRow("notes") << "notes_101"
                               << "http://note101/";
    }
    void actionBarButtonsReportTheirCommand() {
        QFETCH(QString, button);
        QFETCH(QString, command);
        load(PageKind::Practice, practiceChoiceQuestion(kNumber, kId, QStringLiteral("题干"),
                                                        optionsRight(QStringLiteral("A")), false));
        click(button);
        QCOMPARE(m_log->commands, QStringList{command});
        verifyPageStayed();
    }

    // The expected text is the question number, "、" and two no-break spaces, followed by the
    // question text unchanged.
    void textOutsideGbkAndRelativePicturesAreKept() {
        // 𠮷 (outside the BMP), ₩ and é are not in the old page code page; they must not turn into "?".
        const QString text = QStringLiteral("𠮷₩é药<img id=\"pic\" src=\"Images/pic.png\">");
        load(PageKind::Practice,
             practiceChoiceQuestion(kNumber, kId, text, optionsRight(QStringLiteral("A")), false));
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementById('problem_101').textContent"))
                     .toString(),
                 QStringLiteral("7、\u00A0\u00A0𠮷₩é药"));
        // The relative picture path is resolved against the base href, so it must equal the
        // application folder's file URL in fully encoded form.
        QCOMPARE(
            m_view->runScript(QStringLiteral("document.getElementById('pic').src")).toString(),
            QUrl::fromLocalFile(AppPath() + QStringLiteral("Images/pic.png")).toString(QUrl::FullyEncoded));
    }

    // 5000 questions with ids from 1000, so the last one is number 5000 with id 5999.
    void wholeChapterOfFiveThousandQuestions() {
        const QString chapter = singleChoiceChapter(5000, 1000);
        QVERIFY(chapter.toUtf8().size() > 5 * 1024 * 1024); // far above the in-memory route's limit
        load(PageKind::Practice, chapter);
        QCOMPARE(m_view->runScript(QStringLiteral("document.getElementsByClassName('wk').length")).toInt(),
                 5000);
        // Boxes are laid out lazily through the view's own style, not through the page text.
        QCOMPARE(m_view
                     ->runScript(QStringLiteral(
                         "getComputedStyle(document.getElementById('point_1')).contentVisibility"))
                     .toString(),
                 QStringLiteral("auto"));
        QVERIFY(!chapter.contains(QStringLiteral("content-visibility")));
        // Option C of the last question is the right one in this chapter, so the verdict must be
        // "right" and the command must carry number 5000 and id 5999.
        click(QStringLiteral("answer_select_59992")); // option C of the last question, id 5999
        QCOMPARE(value(QStringLiteral("result_5999")), QStringLiteral("right"));
        QCOMPARE(m_log->commands, QStringList{QStringLiteral("http://stat5000_5999/")});
        QVERIFY(m_view->scrollToAnchor(QStringLiteral("point_4000")));
        const double top = m_view
                               ->runScript(QStringLiteral(
                                   "document.getElementById('point_4000').getBoundingClientRect().top"))
                               .toDouble();
        // After the jump, the anchored box must sit at the top of the viewport, within 2 pixels.
        QVERIFY2(qAbs(top) < 2, qPrintable(QString::number(top)));
    }
};

// A widget application is needed here because the view is a window, unlike the string-only page
// document test.
QTEST_MAIN(TestPageScripts)
#include "test_pagescripts.moc"
