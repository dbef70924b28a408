#pragma once

#include <QString>

namespace orlendo {

class HtmlView;

// Wrap a body fragment into the page document (head with the program folder as base address,
// scripts and, for `WBLoadHTML`, the style sheet) and show it in the view. A missing view is
// skipped.
//
// The waiting forms return once the page is shown, the view's load time-out has passed or the
// load failed (false; the view logs why); the event queue keeps running meanwhile, so windows use
// the starting forms and follow HtmlView::documentShown instead.
bool WBLoadHTML(HtmlView* view, const QString& fragment);
// The exam form: its scripts also write the user's answer into "useranswer_" Q.
bool WBLoadHTML_Answer(HtmlView* view, const QString& fragment);

// Start showing the page and return at once.
void startLoadHTML(HtmlView* view, const QString& fragment);
void startLoadHTML_Answer(HtmlView* view, const QString& fragment);

} // namespace orlendo
