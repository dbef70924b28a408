/*
 * Checks parsePageCommand, which reads the address a page tries to open and turns it into a
 * command word, a question id and, for progress addresses, a question number and an answered
 * panel. Each data row pairs an address with the fields expected from it, and a single test
 * function compares them all. Every recognised word cancels the navigation, even when the rest of
 * the address cannot be used, and isWellFormed is what tells usable commands apart. Any address
 * that is not a recognised command gives None with empty fields.
 */
#include "practice/PageCommand.h"

#include <QtTest>

using namespace orlendo;

// Registers the enum with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(PageCommandWord)

class TestPageCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesAddresses_data();
    void parsesAddresses();
};

void TestPageCommand::parsesAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<PageCommandWord>("word");
    QTest::addColumn<QString>("questionId");
    QTest::addColumn<int>("questionNumber"); // -1: none
    QTest::addColumn<int>("answeredPanel");  // -1: none
    QTest::addColumn<bool>("wellFormed");

    using W = PageCommandWord;
    // The four prefixes map to words: ctfk to Collect, ctsc to Feedback, note to Notes and stat to
    // Progress, and the id follows the prefix directly.
    QTest::newRow("collect, as the view reports it")
        << "http://ctfk12345/" << W::Collect << "12345" << -1 << -1 << true;
    QTest::newRow("collect without the closing slash")
        << "http://ctfk12345" << W::Collect << "12345" << -1 << -1 << true;
    QTest::newRow("feedback") << "http://ctsc9/" << W::Feedback << "9" << -1 << -1 << true;
    QTest::newRow("notes") << "http://note40/" << W::Notes << "40" << -1 << -1 << true;
    // For stat, the number before the underscore fills both the question number and the answered
    // panel, and the digits after it are the id: stat7_12345 gives number 7, panel 7 and id 12345.
    QTest::newRow("progress") << "http://stat7_12345/" << W::Progress << "12345" << 7 << 7 << true;
    QTest::newRow("progress without the closing slash")
        << "http://stat12_5" << W::Progress << "5" << 12 << 12 << true;
    // The panel is marked answered even when the id cannot be used.
    QTest::newRow("progress with a bad id") << "http://stat7_x1/" << W::Progress << "" << 7 << 7 << false;
    // With no number the id 5 is still read, but the command is not well formed and neither
    // optional is set.
    QTest::newRow("progress without a number") << "http://stat_5/" << W::Progress << "5" << -1 << -1 << false;
    QTest::newRow("collect without an id") << "http://ctfk/" << W::Collect << "" << -1 << -1 << false;
    // The id must be digits only, so an id with encoded spaces and other text after the digit is
    // dropped as a whole, leaving it empty rather than cut down to 1.
    QTest::newRow("collect with text spliced in")
        << "http://ctfk1%20or%201=1/" << W::Collect << "" << -1 << -1 << false;
    QTest::newRow("the page's own load") << "about:blank" << W::None << "" << -1 << -1 << false;
    QTest::newRow("a file whose path holds a word")
        << "file:///home/u/notes/stat_1.html" << W::None << "" << -1 << -1 << false;
    QTest::newRow("another web address") << "http://example.org/ctfk1" << W::None << "" << -1 << -1 << false;
}

void TestPageCommand::parsesAddresses() {
    QFETCH(QString, address);
    QFETCH(PageCommandWord, word);
    QFETCH(QString, questionId);
    QFETCH(int, questionNumber);
    QFETCH(int, answeredPanel);
    QFETCH(bool, wellFormed);

    const PageCommand command = parsePageCommand(address);
    QCOMPARE(command.word, word);
    // Cancelling depends only on whether a word was recognised, not on whether the command is well
    // formed.
    QCOMPARE(command.cancelsNavigation(), word != PageCommandWord::None);
    QCOMPARE(command.questionId, questionId);
    // -1 in the data columns stands for an empty optional on either side of the comparison.
    QCOMPARE(command.questionNumber.value_or(-1), questionNumber);
    QCOMPARE(command.answeredPanel.value_or(-1), answeredPanel);
    QCOMPARE(command.isWellFormed(), wellFormed);
}

// No application object is created, since parsing needs no event loop.
QTEST_APPLESS_MAIN(TestPageCommand)
#include "test_pagecommand.moc"
