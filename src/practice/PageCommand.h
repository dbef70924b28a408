#pragma once

#include <QString>

#include <optional>

namespace orlendo {

// The words a practice page uses to report a click, as "http://" + word + argument.
enum class PageCommandWord {
    None,     // any other address (the page's own load, a link): let through
    Collect,  // "ctfk" + question id: collect or un-collect
    Feedback, // "ctsc" + question id: report an error in the question
    Notes,    // "note" + question id: open the question's note
    Progress, // "stat" + number + "_" + question id: an answer was chosen
};

struct PageCommand {
    PageCommandWord word = PageCommandWord::None;
    QString argument;                  // the text after "http://" and the word, without the closing "/"
    QString questionId;                // LEVEL_ID as decimal text; empty when the argument is not one
    std::optional<int> questionNumber; // Progress: the display number, which names the status panel
    // Progress: the panel marked answered before the command runs, even when the id is unusable.
    std::optional<int> answeredPanel;

    bool cancelsNavigation() const { return word != PageCommandWord::None; }
    // The argument holds what the command needs (ids and numbers are decimal integers).
    bool isWellFormed() const;
};

// Reads an address as the view reports it, e.g. "http://ctfk12345/" or "http://stat7_12345/".
// The view adds a closing "/" to these host-only addresses; an address without it works too.
// Only addresses that start with "http://" and the word are commands: a file path that happens
// to contain "note" is an ordinary navigation.
PageCommand parsePageCommand(const QString& address);

} // namespace orlendo
