#include "render/PageLoader.h"

#include "render/HtmlView.h"
#include "render/PageDocument.h"
#include "util/AppPath.h"

namespace orlendo {

namespace {

bool loadPage(HtmlView* view, const QString& fragment, PageKind kind) {
    if (view == nullptr)
        return false;
    return view->showDocumentAndWait(pageDocument(fragment, kind, AppPath()));
}

} // namespace

bool WBLoadHTML(HtmlView* view, const QString& fragment) {
    return loadPage(view, fragment, PageKind::Practice);
}

bool WBLoadHTML_Answer(HtmlView* view, const QString& fragment) {
    return loadPage(view, fragment, PageKind::Exam);
}

} // namespace orlendo
