#pragma once

#include <QString>

namespace orlendo {

class HtmlView;

// Wrap a body fragment into the page document (head with the program folder as base address,
// scripts and, for `WBLoadHTML`, the style sheet) and show it in the view, returning once it is
// shown; the event queue keeps running meanwhile. A missing view is skipped. False when the page
// could not be shown (the view logs why).
bool WBLoadHTML(HtmlView* view, const QString& fragment);
// The exam form: its scripts also write the user's answer into "useranswer_" Q.
bool WBLoadHTML_Answer(HtmlView* view, const QString& fragment);

} // namespace orlendo
