/*
 * Turns an address reported by the practice page into a PageCommand. The word is found by prefix,
 * then the rest is split into a display number and a decimal question id for Progress, or taken
 * whole as the id for the other words. isWellFormed then tells whether the parsed fields suffice
 * for the word.
 */
#include "practice/PageCommand.h"

#include <array>
#include <utility>

namespace orlendo {

namespace {

const QString kPrefix = QStringLiteral("http://");
constexpr int kPrefixAndWordLength = 11; // "http://" and a four-letter word

// Tested in this order; the first match wins.
const std::array<std::pair<PageCommandWord, QString>, 4> kWords = {{
    {PageCommandWord::Collect, QStringLiteral("ctfk")},
    {PageCommandWord::Feedback, QStringLiteral("ctsc")},
    {PageCommandWord::Notes, QStringLiteral("note")},
    {PageCommandWord::Progress, QStringLiteral("stat")},
}};

// At most 18 digits always fits in a qint64, whose largest value has 19 digits.
bool isDecimal(QStringView text) {
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<int> panelNumber(QStringView text) {
    // At most 9 digits always fits in an int.
    if (!isDecimal(text) || text.size() > 9)
        return std::nullopt;
    return text.toInt();
}

} // namespace

// Progress also needs its display number; the other words need only the id.
bool PageCommand::isWellFormed() const {
    switch (word) {
    case PageCommandWord::None:
        return false;
    case PageCommandWord::Progress:
        return questionNumber.has_value() && !questionId.isEmpty();
    default:
        return !questionId.isEmpty();
    }
}

PageCommand parsePageCommand(const QString& address) {
    PageCommand command;
    for (const auto& [word, text] : kWords) {
        if (address.startsWith(kPrefix + text)) {
            command.word = word;
            break;
        }
    }
    if (command.word == PageCommandWord::None)
        return command;

    QStringView rest = QStringView(address).mid(kPrefixAndWordLength);
    // Only one closing slash is removed: "12345//" leaves "12345/", which is not decimal.
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    command.argument = rest.toString();

    if (command.word == PageCommandWord::Progress) {
        // Example: "7_12345" splits into number 7 and id "12345"; without an underscore both stay
        // unset.
        const qsizetype split = rest.indexOf(QLatin1Char('_'));
        if (split >= 0) {
            // A non-decimal or over-long number leaves both questionNumber and answeredPanel
            // unset.
            command.questionNumber = panelNumber(rest.left(split));
            // The panel is marked answered by its number alone, before the id is looked at.
            command.answeredPanel = command.questionNumber;
            const QStringView id = rest.mid(split + 1);
            // A bad id leaves questionId empty, so isWellFormed fails, yet answeredPanel keeps its
            // number.
            if (isDecimal(id))
                command.questionId = id.toString();
        }
    } else if (isDecimal(rest)) {
        command.questionId = command.argument;
    }
    return command;
}

} // namespace orlendo
