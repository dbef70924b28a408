/*
 * Scans bank text for markup that would run script or load content once the text is shown as a
 * page, and names the first such piece. findActiveMarkup walks each start tag and checks three
 * things: the element name against activeElements, each attribute name for an "on" prefix, and
 * each attribute value through scriptScheme. scriptScheme first decodes character references with
 * decodeReferences, then drops whitespace and control characters before looking for a script
 * scheme.
 */
#include "storage/authoring/ActiveMarkup.h"

#include <QStringList>

namespace orlendo::authoring {

namespace {

// Elements that run script, load another document or change where the page's addresses lead.
const QStringList& activeElements() {
    // The element name is lower-cased before comparison, so <SCRIPT> and <Iframe> match too.
    static const QStringList names{QStringLiteral("script"), QStringLiteral("iframe"),
                                   QStringLiteral("frame"),  QStringLiteral("frameset"),
                                   QStringLiteral("object"), QStringLiteral("embed"),
                                   QStringLiteral("applet"), QStringLiteral("base"),
                                   QStringLiteral("meta"),   QStringLiteral("portal")};
    return names;
}

bool isSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Character references an attribute value may hide a scheme with: numeric ones and the named
// ones for ":" and the characters an address parser drops.
QString decodeReferences(QStringView value) {
    // Copies the value, replacing each recognised reference and keeping any other "&" as a literal
    // character. A reference name is read up to ";", whitespace or twelve characters and
    // lower-cased. A trailing ";" is consumed when present, so "&#106" and "&#106;" decode the
    // same.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('&')) {
            out += value[i];
            continue;
        }
        const QStringView rest = value.mid(i + 1);
        qsizetype end = 0;
        while (end < rest.size() && end < 12 && rest[end] != QLatin1Char(';') && !isSpace(rest[end]))
            ++end;
        const QString name = rest.left(end).toString().toLower();
        const qsizetype consumed = end + (end < rest.size() && rest[end] == QLatin1Char(';') ? 1 : 0);
        // "#x" selects hexadecimal, otherwise decimal: "&#x3A;" gives 0x3A and "&#58;" gives 58,
        // both ":". A code that fails to parse, or is 0x110000 or above, falls through to the
        // named lookup and then stays literal.
        if (name.startsWith(QLatin1Char('#')) && name.size() > 1) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                   : name.mid(1).toUInt(&ok, 10);
            if (ok && code < 0x110000) {
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                // i pointed at the "&". Adding consumed lands on the reference's last character,
                // and the loop's increment steps past it.
                i += consumed;
                continue;
            }
        }
        static const QList<QPair<QString, QChar>> named{{QStringLiteral("colon"), QLatin1Char(':')},
                                                        {QStringLiteral("tab"), QLatin1Char('\t')},
                                                        {QStringLiteral("newline"), QLatin1Char('\n')}};
        bool decoded = false;
        for (const auto& [entity, character] : named) {
            if (name == entity) {
                out += character;
                i += consumed;
                decoded = true;
                break;
            }
        }
        // An unrecognised reference keeps its "&", and the characters after it are copied one by
        // one on later passes.
        if (!decoded)
            out += value[i];
    }
    return out;
}

// The script scheme an attribute value holds, or empty. Address parsers drop spaces, tabs and
// line breaks, so they are dropped here before looking.
QString scriptScheme(QStringView value) {
    const QString decoded = decodeReferences(value);
    QString compact;
    compact.reserve(decoded.size());
    for (const QChar c : decoded) {
        // Dropping every character at or below U+0020 removes spaces, tabs, line breaks and other
        // controls. For example, "Java Script :" becomes "javascript:".
        if (c.unicode() > 0x20)
            compact += c.toLower();
    }
    // Searched anywhere in the value, not only at its start.
    for (const char* scheme : {"javascript:", "vbscript:"}) {
        if (compact.contains(QLatin1String(scheme)))
            return QString::fromLatin1(scheme);
    }
    return {};
}

} // namespace

QString findActiveMarkup(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while ((i = text.indexOf(QLatin1Char('<'), i)) >= 0) {
        // Steps past the "<" so the next search, or the element name, starts after it.
        ++i;
        // Only a letter after "<" opens an element; "</", "<!" and "< " are not start tags.
        if (i >= n || !isAsciiLetter(text[i]))
            continue;
        const qsizetype nameStart = i;
        // The element name ends at whitespace, "/" or ">", so "<script/src=...>" still reads as
        // script.
        while (i < n && !isSpace(text[i]) && text[i] != QLatin1Char('/') && text[i] != QLatin1Char('>'))
            ++i;
        const QString element = text.mid(nameStart, i - nameStart).toString().toLower();
        if (activeElements().contains(element))
            return QStringLiteral("a <%1> element").arg(element);

        // One pass per attribute until ">" or the end of the text. A "/" is skipped like a space,
        // so "<img/onerror=...>" still yields the attribute onerror.
        while (i < n) {
            while (i < n && (isSpace(text[i]) || text[i] == QLatin1Char('/')))
                ++i;
            if (i >= n || text[i] == QLatin1Char('>'))
                break;
            const qsizetype attributeStart = i++;
            while (i < n && !isSpace(text[i]) && text[i] != QLatin1Char('/') && text[i] != QLatin1Char('>') &&
                   text[i] != QLatin1Char('='))
                ++i;
            const QString attribute = text.mid(attributeStart, i - attributeStart).toString().toLower();
            // A bare "on" is not treated as an event attribute, while "onerror" or "onclick" is.
            if (attribute.size() > 2 && attribute.startsWith(QLatin1String("on")))
                return QStringLiteral("the event attribute %1").arg(attribute);
            while (i < n && isSpace(text[i]))
                ++i;
            // An attribute with no "=" has no value to inspect, so scanning moves on to the next
            // attribute.
            if (i >= n || text[i] != QLatin1Char('='))
                continue;
            ++i;
            while (i < n && isSpace(text[i]))
                ++i;
            QStringView value;
            // A quoted value runs to its matching quote, so a ">" inside it does not end the tag.
            // An unclosed quote runs to the end of the text.
            if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
                const QChar quote = text[i++];
                const qsizetype valueStart = i;
                while (i < n && text[i] != quote)
                    ++i;
                value = text.mid(valueStart, i - valueStart);
                if (i < n)
                    ++i;
            } else {
                const qsizetype valueStart = i;
                // An unquoted value ends at whitespace or ">", so it may contain "/" or quotes.
                while (i < n && !isSpace(text[i]) && text[i] != QLatin1Char('>'))
                    ++i;
                value = text.mid(valueStart, i - valueStart);
            }
            const QString scheme = scriptScheme(value);
            if (!scheme.isEmpty())
                return QStringLiteral("a %1 address in %2").arg(scheme, attribute);
        }
    }
    return {};
}

} // namespace orlendo::authoring
