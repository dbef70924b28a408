#pragma once

#include <QString>
#include <QStringView>

namespace orlendo::authoring {

// Bank text is put into the question pages as markup, so it may carry its own
// pictures, sub- and superscripts, tables, line breaks and styled spans. It
// must not carry anything that runs or loads a page of its own: script
// elements, event attributes (onerror, onclick ...), javascript: or vbscript:
// addresses, frames, objects and embeds, base and meta elements.
//
// Returns what the first such piece is, e.g. "a <script> element" or "the
// event attribute onerror", or an empty string when the text has none. Tags
// are read the way a browser reads them (quoted values may hold ">", an
// attribute may follow "/" or a closing quote), and character references in
// addresses are decoded, so a disguised piece is found too.
QString findActiveMarkup(QStringView text);

} // namespace orlendo::authoring
