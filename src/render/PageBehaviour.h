#pragma once

#include <QString>

namespace orlendo {

// What the HTML view adds to every page it shows, without touching the document text. One script,
// run as the document is created (in a world of its own, apart from the page's scripts):
// - question boxes (class "wk") are laid out only near the visible part of the page, each
//   keeping the size it had once shown (a page of 1,000 questions shows about four times
//   faster), and the page's text, controls included, is in one font family for Chinese, Latin
//   letters and digits;
// - a click on the text of an option (the words after a radio button or check box, up to the end
//   of that line) picks the option, as a click on the button does;
// - while a radio button, check box or drop-down has the keyboard, the arrow keys, Page Up/Down,
//   Home and End scroll the page instead of changing the answer.
QString pageBehaviourScript();

// A script that brings the element with this id to the top of the page and keeps it there while
// the boxes around it are laid out (their sizes settle over a few frames), unless the user scrolls
// meanwhile. Its value is false when there is no such element.
QString jumpToElementScript(const QString& id);

// A script whose value is true when the page holds an answer or typed text: a radio button or
// check box ticked, a drop-down moved off its first entry, a text box or text area not empty.
QString pageHasAnswersScript();

} // namespace orlendo
