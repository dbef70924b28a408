/*
 * Thin entry points that wrap a body fragment into a full page for the practice or exam kind and
 * hand it to an HtmlView, either waiting for the result or returning at once.
 */
#include "render/PageLoader.h"

#include "render/HtmlView.h"
#include "render/PageDocument.h"
#include "util/AppPath.h"

namespace orlendo {

namespace {

bool loadPage(HtmlView* view, const QString& fragment, PageKind kind, bool wait) {
    // A null view makes the waiting forms return false and the starting forms do nothing.
    if (view == nullptr)
        return false;
    const QString document = pageDocument(fragment, kind, AppPath());
    if (wait)
        return view->showDocumentAndWait(document);
    view->showDocument(document);
    return true;
}

} // namespace

bool WBLoadHTML(HtmlView* view, const QString& fragment) {
    return loadPage(view, fragment, PageKind::Practice, true);
}

bool WBLoadHTML_Answer(HtmlView* view, const QString& fragment) {
    return loadPage(view, fragment, PageKind::Exam, true);
}

void startLoadHTML(HtmlView* view, const QString& fragment) {
    loadPage(view, fragment, PageKind::Practice, false);
}

void startLoadHTML_Answer(HtmlView* view, const QString& fragment) {
    loadPage(view, fragment, PageKind::Exam, false);
}

} // namespace orlendo
