#pragma once

#include <QString>

namespace orlendo {

// The two forms of the generated page document.
enum class PageKind {
    Practice, // `WBLoadHTML`: practice and review pages, notes and feedback previews, exam outline
    Exam,     // `WBLoadHTML_Answer`: exam pages; the scripts also record the answer, no style sheet
};

// The head of the document (from the document type to "</head>"), one line of text.
// programFolder is the folder of the running executable; it becomes the base address so that
// relative references in question texts (pictures) resolve beside the program.
QString pageHead(PageKind kind, const QString& programFolder);

// The five script functions `showAnswer`, `scbt`, `selectAnswer`, `selectCheckboxAnswer`,
// `B_radio_select`, joined into one line; the exam form also writes "useranswer_" Q.
QString pageScripts(PageKind kind);

// The base address for a program folder: "file:///" followed by the folder in the platform's own
// form with a trailing separator. A leading "/" of an absolute path is not doubled, and the few
// characters that would end or re-interpret the address ("%", "#", "?", "&", '"') are
// percent-encoded.
QString pageBaseHref(const QString& programFolder);

// Splits the text into lines at CR LF, CR or LF and joins them again with CR LF after every
// line, the last one included. An empty text stays empty.
QString normaliseLineBreaks(const QString& text);

// The whole document for a body fragment: head, body start, fragment, body end, with line breaks
// normalised. It is meant to be stored as UTF-8 (the head declares charset=utf-8).
QString pageDocument(const QString& fragment, PageKind kind, const QString& programFolder);

} // namespace orlendo
