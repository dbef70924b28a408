/*
 * Reads and writes JSON for the authoring tools. parseJson first rejects bytes that are not
 * well-formed UTF-8. A recursive-descent Parser then builds a JsonValue tree, stamps each value
 * with the line and column where it starts, and keeps only the first error. Writer pretty-prints a
 * tree, puts short scalar-only containers on one line, and either returns the bytes (toJson) or
 * streams them to a QIODevice in chunks (writeJson). Equality treats 5 and 5.0 as the same number
 * and ignores member order.
 */
#include "storage/authoring/Json.h"

#include <QIODevice>
#include <QLocale>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orlendo::authoring {

// ---------------------------------------------------------------- value

const JsonValue* JsonValue::member(const QString& key) const {
    // Linear search. The parser refuses duplicate keys, so in a parsed object at most one member
    // matches.
    for (const Member& m : m_members) {
        if (m.first == key)
            return &m.second;
    }
    return nullptr;
}

// Names a value for messages. Booleans and numbers include the value itself, for example "the
// number 3".
QString JsonValue::typeName() const {
    switch (m_type) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return m_bool ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Integer:
        return QStringLiteral("the number %1").arg(m_integer);
    case Type::Double:
        return QStringLiteral("the number %1").arg(m_double);
    case Type::String:
        return QStringLiteral("a text");
    case Type::Array:
        return QStringLiteral("a list");
    case Type::Object:
        return QStringLiteral("an object");
    }
    return {};
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (isNumber() && other.isNumber()) {
        if (m_type == Type::Integer && other.m_type == Type::Integer)
            return m_integer == other.m_integer;
        return toDouble() == other.toDouble();
    }
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Bool:
        return m_bool == other.m_bool;
    case Type::String:
        return m_string == other.m_string;
    case Type::Array:
        return m_items == other.m_items;
    // Objects are equal regardless of member order: they need the same member count, and each key
    // must be found in the other with an equal value.
    case Type::Object: {
        if (m_members.size() != other.m_members.size())
            return false;
        for (const Member& m : m_members) {
            const JsonValue* theirs = other.member(m.first);
            if (!theirs || *theirs != m.second)
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- parser

namespace {

// Depth is 0 for the root, and a list or object at depth 200 is refused. This bounds the parser's
// recursion.
constexpr int kMaxDepth = 200;

// Offset of the first byte that does not belong to well-formed UTF-8, or -1.
qsizetype firstInvalidUtf8(const QByteArray& bytes) {
    const auto* s = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes the sequence length and the smallest code point that length may
        // encode. A stray continuation byte (0x80 to 0xBF) or a byte of 0xF8 or above fails here.
        int length = 0;
        uint lowest = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        uint code = c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong forms, code points above U+10FFFF, and UTF-16 surrogates. Example: C0
        // 80 decodes to 0, which is below 0x80. The offset returned is that of the lead byte.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

class Parser {
public:
    Parser(const QByteArray& text, JsonSyntaxError* error)
        : m_p(text.constData()), m_end(text.constData() + text.size()), m_error(error) {}

    std::optional<JsonValue> document() {
        // A leading UTF-8 byte order mark is skipped, so files saved with one still parse.
        if (m_end - m_p >= 3 && uchar(m_p[0]) == 0xEF && uchar(m_p[1]) == 0xBB && uchar(m_p[2]) == 0xBF)
            m_p += 3;
        skipSpace();
        JsonValue root;
        if (!value(root, 0))
            return std::nullopt;
        skipSpace();
        // Anything other than whitespace after the root value is an error, so two values in one
        // file are refused.
        if (m_p != m_end)
            return fail(QStringLiteral("unexpected %1 after the end of the document").arg(describeHere()));
        return root;
    }

private:
    std::nullopt_t fail(const QString& message) {
        // Only the first failure is recorded. Later calls made while the parse unwinds keep the
        // original error's position and message.
        if (m_error && !m_failed) {
            m_error->line = m_line;
            m_error->column = m_column;
            m_error->message = message;
        }
        m_failed = true;
        return std::nullopt;
    }
    // A bool form of fail, so the parsing helpers can end with return failed(...).
    bool failed(const QString& message) {
        fail(message);
        return false;
    }

    // Moves past one byte; the column counts characters, not bytes.
    void advance() {
        // Only \n starts a new line; \r counts as a column. Continuation bytes are skipped, so a
        // two-byte "é" moves the column by one.
        if (*m_p == '\n') {
            ++m_line;
            m_column = 1;
        } else if ((uchar(*m_p) & 0xC0) != 0x80) {
            ++m_column;
        }
        ++m_p;
    }
    void skipSpace() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            advance();
    }

    QString describeHere() const {
        if (m_p == m_end)
            return QStringLiteral("end of the file");
        const uchar c = uchar(*m_p);
        if (c >= 0x20 && c < 0x7F)
            return QStringLiteral("'%1'").arg(QLatin1Char(char(c)));
        if (c < 0x20)
            return QStringLiteral("control character U+%1").arg(c, 4, 16, QLatin1Char('0'));
        // The input was already checked as UTF-8, so decoding up to four bytes yields the
        // character here. left(1) keeps its first UTF-16 unit.
        return QStringLiteral("character '%1'")
            .arg(QString::fromUtf8(m_p, qMin<qsizetype>(4, m_end - m_p)).left(1));
    }

    // Skips whitespace first, so a caller can expect ':' right after reading a key.
    bool expect(char c, const char* what) {
        skipSpace();
        if (m_p == m_end || *m_p != c)
            return failed(QStringLiteral("expected %1, found %2").arg(QLatin1String(what), describeHere()));
        advance();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        if (m_p == m_end)
            return failed(QStringLiteral("expected a value, found the end of the file"));
        // The position is taken before parsing, so a list or object is stamped with the place of
        // its opening bracket.
        const int line = m_line;
        const int column = m_column;
        bool ok = false;
        switch (*m_p) {
        case '{':
            ok = object(out, depth);
            break;
        case '[':
            ok = array(out, depth);
            break;
        case '"': {
            QString s;
            ok = string(s);
            out = JsonValue(std::move(s));
            break;
        }
        case 't':
            ok = literal("true", JsonValue(true), out);
            break;
        case 'f':
            ok = literal("false", JsonValue(false), out);
            break;
        case 'n':
            ok = literal("null", JsonValue(), out);
            break;
        default:
            if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9'))
                ok = number(out);
            else
                return failed(QStringLiteral("expected a value, found %1").arg(describeHere()));
        }
        out.setPosition(line, column);
        return ok;
    }

    bool literal(const char* word, JsonValue value, JsonValue& out) {
        const qsizetype n = qsizetype(strlen(word));
        // The word must be followed by a byte that cannot continue it: "true" passes, while
        // "trueish" or "null_x" fail.
        if (m_end - m_p < n || memcmp(m_p, word, size_t(n)) != 0 ||
            (m_end - m_p > n && (std::isalnum(uchar(m_p[n])) || m_p[n] == '_')))
            return failed(QStringLiteral("expected a value, found %1 (texts are written in double quotes)")
                              .arg(describeHere()));
        for (qsizetype i = 0; i < n; ++i)
            advance();
        out = std::move(value);
        return true;
    }

    bool number(JsonValue& out) {
        const char* start = m_p;
        const int startLine = m_line;
        const int startColumn = m_column;
        auto digits = [this] {
            const char* from = m_p;
            while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
                advance();
            return m_p != from;
        };
        bool integral = true;
        if (*m_p == '-')
            advance();
        // JSON forbids leading zeros: "0" and "0.5" pass, "01" fails. A '-' not followed by a
        // digit takes the digits() branch and fails there.
        if (m_p != m_end && *m_p == '0') {
            advance();
            if (m_p != m_end && *m_p >= '0' && *m_p <= '9')
                return failed(QStringLiteral("a number must not start with 0"));
        } else if (!digits()) {
            return failed(QStringLiteral("expected digits after '-'"));
        }
        if (m_p != m_end && *m_p == '.') {
            integral = false;
            advance();
            if (!digits())
                return failed(QStringLiteral("expected digits after the decimal point"));
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            integral = false;
            advance();
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                advance();
            if (!digits())
                return failed(QStringLiteral("expected digits in the exponent"));
        }
        const std::string text(start, size_t(m_p - start));
        // Integers are read as qint64. One outside that range, such as 9223372036854775808, sets
        // ERANGE and is read as a double instead. "-0" stays the integer 0.
        if (integral) {
            errno = 0;
            const long long v = std::strtoll(text.c_str(), nullptr, 10);
            if (errno != ERANGE) {
                out = JsonValue(qint64(v));
                return true;
            }
        }
        // A number a double cannot hold (1e400) is refused, never read as 0 or infinity.
        bool ok = false;
        const double value = QByteArray::fromStdString(text).toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            m_line = startLine; // the message points at the number, not past it
            m_column = startColumn;
            return failed(QStringLiteral("the number %1 is out of range").arg(QString::fromStdString(text)));
        }
        out = JsonValue(value);
        return true;
    }

    // Standard UTF-8 encoding of one code point. Surrogate halves never reach it, because string()
    // either pairs them or refuses them.
    static void appendUtf8(QByteArray& bytes, uint code) {
        if (code < 0x80) {
            bytes.append(char(code));
        } else if (code < 0x800) {
            bytes.append(char(0xC0 | (code >> 6)));
            bytes.append(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.append(char(0xE0 | (code >> 12)));
            bytes.append(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.append(char(0x80 | (code & 0x3F)));
        } else {
            bytes.append(char(0xF0 | (code >> 18)));
            bytes.append(char(0x80 | ((code >> 12) & 0x3F)));
            bytes.append(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.append(char(0x80 | (code & 0x3F)));
        }
    }

    bool hex4(uint& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            if (m_p == m_end || !std::isxdigit(uchar(*m_p)))
                return failed(QStringLiteral("expected four hexadecimal digits after \\u"));
            // Adds each hex digit in turn: "00e9" gives 0xE9.
            code = code * 16 + uint(QByteArray(1, *m_p).toUInt(nullptr, 16));
            advance();
        }
        return true;
    }

    bool string(QString& out) {
        advance(); // opening quote
        QByteArray bytes;
        for (;;) {
            const char* run = m_p;
            // Plain bytes are copied in runs. A raw byte below 0x20 stops the run and is refused
            // below.
            while (m_p != m_end && *m_p != '"' && *m_p != '\\' && uchar(*m_p) >= 0x20)
                advance();
            bytes.append(run, m_p - run);
            if (m_p == m_end)
                return failed(QStringLiteral("the text is not closed with '\"'"));
            if (*m_p == '"') {
                advance();
                break;
            }
            if (uchar(*m_p) < 0x20)
                return failed(QStringLiteral("%1 inside a text (write \\n for a line break, \\t for a tab)")
                                  .arg(describeHere()));
            advance(); // backslash
            if (m_p == m_end)
                return failed(QStringLiteral("the text is not closed with '\"'"));
            const char e = *m_p;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                bytes.append(e);
                advance();
                break;
            case 'b':
                bytes.append('\b');
                advance();
                break;
            case 'f':
                bytes.append('\f');
                advance();
                break;
            case 'n':
                bytes.append('\n');
                advance();
                break;
            case 'r':
                bytes.append('\r');
                advance();
                break;
            case 't':
                bytes.append('\t');
                advance();
                break;
            case 'u': {
                advance();
                uint code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    uint low = 0;
                    if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                        return failed(QStringLiteral("\\u%1 must be followed by the second half of the pair")
                                          .arg(code, 4, 16, QLatin1Char('0')));
                    advance();
                    advance();
                    if (!hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return failed(QStringLiteral("\\u%1 is not the second half of a surrogate pair")
                                          .arg(low, 4, 16, QLatin1Char('0')));
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return failed(QStringLiteral("\\u%1 is half of a surrogate pair")
                                      .arg(code, 4, 16, QLatin1Char('0')));
                }
                appendUtf8(bytes, code);
                break;
            }
            default:
                return failed(QStringLiteral("unknown escape \\%1").arg(describeHere()));
            }
        }
        // The bytes are well-formed UTF-8, because the input was checked and every escape is
        // re-encoded.
        out = QString::fromUtf8(bytes);
        return true;
    }

    bool array(JsonValue& out, int depth) {
        // Depth is checked before consuming the bracket, so the error points at the bracket that
        // nests too deeply.
        if (depth >= kMaxDepth)
            return failed(QStringLiteral("lists and objects are nested too deeply"));
        advance();
        out = JsonValue::array();
        skipSpace();
        // An empty list closes at once. After that, a ',' directly before ']' is refused, since
        // JSON has no trailing commas.
        if (m_p != m_end && *m_p == ']') {
            advance();
            return true;
        }
        for (;;) {
            skipSpace();
            JsonValue item;
            if (!value(item, depth + 1))
                return false;
            out.append(std::move(item));
            skipSpace();
            if (m_p != m_end && *m_p == ',') {
                advance();
                skipSpace();
                if (m_p != m_end && *m_p == ']')
                    return failed(QStringLiteral("a ',' before ']' (no value follows it)"));
                continue;
            }
            if (m_p != m_end && *m_p == ']') {
                advance();
                return true;
            }
            return failed(QStringLiteral("expected ',' or ']' in a list, found %1").arg(describeHere()));
        }
    }

    bool object(JsonValue& out, int depth) {
        if (depth >= kMaxDepth)
            return failed(QStringLiteral("lists and objects are nested too deeply"));
        advance();
        out = JsonValue::object();
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            advance();
            return true;
        }
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return failed(
                    QStringLiteral("expected a key in double quotes, found %1").arg(describeHere()));
            const int keyLine = m_line;
            const int keyColumn = m_column;
            QString key;
            if (!string(key))
                return false;
            // A repeated key is refused. The error position is moved back to where the second key
            // starts, and the message gives the line of the first.
            if (const JsonValue* first = out.member(key)) {
                m_line = keyLine;
                m_column = keyColumn;
                return failed(QStringLiteral("the key \"%1\" appears twice in one object (first at line %2)")
                                  .arg(key)
                                  .arg(first->line()));
            }
            if (!expect(':', "':' after the key"))
                return false;
            skipSpace();
            JsonValue item;
            if (!value(item, depth + 1))
                return false;
            out.insert(key, std::move(item));
            skipSpace();
            if (m_p != m_end && *m_p == ',') {
                advance();
                skipSpace();
                if (m_p != m_end && *m_p == '}')
                    return failed(QStringLiteral("a ',' before '}' (no key follows it)"));
                continue;
            }
            if (m_p != m_end && *m_p == '}') {
                advance();
                return true;
            }
            return failed(QStringLiteral("expected ',' or '}' in an object, found %1").arg(describeHere()));
        }
    }

    const char* m_p;
    const char* m_end;
    JsonSyntaxError* m_error;
    int m_line = 1;
    int m_column = 1;
    bool m_failed = false;
};

// Counts lines and columns the same way advance() does, for an offset found before parsing starts.
void positionOf(const QByteArray& text, qsizetype offset, JsonSyntaxError* error) {
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((uchar(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    error->line = line;
    error->column = column;
}

} // namespace

std::optional<JsonValue> parseJson(const QByteArray& utf8, JsonSyntaxError* error) {
    // Checking the whole input first means the parser never meets malformed bytes. error may be
    // null; then only the empty result signals failure.
    const qsizetype bad = firstInvalidUtf8(utf8);
    if (bad >= 0) {
        if (error) {
            positionOf(utf8, bad, error);
            error->message = QStringLiteral("the file is not valid UTF-8 here (byte 0x%1); save it as UTF-8")
                                 .arg(uchar(utf8[bad]), 2, 16, QLatin1Char('0'));
        }
        return std::nullopt;
    }
    return Parser(utf8, error).document();
}

// ---------------------------------------------------------------- writer

namespace {

constexpr int kOneLineLimit = 100; // characters of a member list kept on one line

// Collects output in m_buffer. With a device, the buffer is written out whenever it passes 1 MiB
// after a value, and again at finish. Without a device, everything stays in the buffer for take().
class Writer {
public:
    explicit Writer(QIODevice* device) : m_device(device) {}

    void write(const JsonValue& v, int indent) {
        switch (v.type()) {
        case JsonValue::Type::Array:
        case JsonValue::Type::Object:
            container(v, indent);
            break;
        default:
            scalar(v, m_buffer);
        }
        // Checked after every value, including nested ones reached through container(), so large
        // exports are written in pieces instead of held whole.
        flushIfLarge();
    }

    bool finish() {
        m_buffer.append('\n');
        // Appends the final newline and writes what remains. With no device it only reports true.
        return flush();
    }
    QByteArray take() { return std::move(m_buffer); }

private:
    static void quote(const QString& s, QByteArray& out) {
        out.append('"');
        const QByteArray bytes = s.toUtf8();
        for (const char c : bytes) {
            switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (uchar(c) < 0x20)
                    out.append("\\u00").append(QByteArray::number(uchar(c), 16).rightJustified(2, '0'));
                else
                    out.append(c);
            }
        }
        out.append('"');
    }

    static void scalar(const JsonValue& v, QByteArray& out) {
        switch (v.type()) {
        case JsonValue::Type::Null:
            out.append("null");
            break;
        case JsonValue::Type::Bool:
            out.append(v.toBool() ? "true" : "false");
            break;
        case JsonValue::Type::Integer:
            out.append(QByteArray::number(v.toInteger()));
            break;
        case JsonValue::Type::Double: {
            // Uses the shortest form that reads back as the same double. A whole double such as
            // 5.0 is written "5", which parses back as an Integer but still compares equal.
            const double d = v.toDouble();
            // JSON has no NaN or infinity; neither can come from a bank column read as REAL.
            out.append(std::isfinite(d) ? QString::number(d, 'g', QLocale::FloatingPointShortest).toUtf8()
                                        : QByteArray("null"));
            break;
        }
        case JsonValue::Type::String:
            quote(v.toString(), out);
            break;
        default:
            break;
        }
    }

    // The one-line form of a container of scalars, or empty when it would be too long or nested.
    static QByteArray oneLine(const JsonValue& v) {
        // Example: the items 1, 2 and 3 give "[ 1, 2, 3 ]", and an object with a single member
        // gives "{ "a": 1 }".
        QByteArray line;
        const bool isObject = v.type() == JsonValue::Type::Object;
        line.append(isObject ? "{ " : "[ ");
        qsizetype n = 0;
        if (isObject) {
            for (const JsonValue::Member& m : v.members()) {
                if (m.second.isContainer())
                    return {};
                if (n++ > 0)
                    line.append(", ");
                quote(m.first, line);
                line.append(": ");
                scalar(m.second, line);
            }
        } else {
            for (const JsonValue& item : v.items()) {
                if (item.isContainer())
                    return {};
                if (n++ > 0)
                    line.append(", ");
                scalar(item, line);
            }
        }
        line.append(isObject ? " }" : " ]");
        // The limit is checked in characters after the whole line is built, so non-ASCII text
        // counts per UTF-16 unit, not per byte.
        if (QString::fromUtf8(line).size() > kOneLineLimit)
            return {};
        return line;
    }

    void container(const JsonValue& v, int indent) {
        const bool isObject = v.type() == JsonValue::Type::Object;
        // Empty containers are written as {} or [] before the one-line form is tried, so oneLine
        // never sees them.
        if (isObject ? v.members().empty() : v.items().empty()) {
            m_buffer.append(isObject ? "{}" : "[]");
            return;
        }
        const QByteArray line = oneLine(v);
        if (!line.isEmpty()) {
            m_buffer.append(line);
            return;
        }
        // Multi-line form: each member goes on its own line, indented two spaces more than the
        // container, and the closing bracket goes back at indent. Example at indent 0: a list
        // holding one long object prints "[", then the object at two spaces, then "]".
        m_buffer.append(isObject ? '{' : '[');
        const QByteArray pad(indent + 2, ' ');
        bool first = true;
        auto next = [&] {
            m_buffer.append(first ? "\n" : ",\n");
            m_buffer.append(pad);
            first = false;
        };
        if (isObject) {
            for (const JsonValue::Member& m : v.members()) {
                next();
                quote(m.first, m_buffer);
                m_buffer.append(": ");
                write(m.second, indent + 2);
            }
        } else {
            for (const JsonValue& item : v.items()) {
                next();
                write(item, indent + 2);
            }
        }
        m_buffer.append('\n');
        m_buffer.append(QByteArray(indent, ' '));
        m_buffer.append(isObject ? '}' : ']');
    }

    void flushIfLarge() {
        if (m_device && m_buffer.size() > (1 << 20))
            flush();
    }
    bool flush() {
        if (!m_device)
            return true;
        // Failure is sticky. After one short write nothing more is written, the buffer is still
        // cleared, and every later flush reports false, so writeJson's result covers all earlier
        // chunks.
        if (m_failed || m_device->write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }

    QIODevice* m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace

// With no device, every byte stays in the buffer; the result ends with a newline.
QByteArray toJson(const JsonValue& value) {
    Writer w(nullptr);
    w.write(value, 0);
    w.finish();
    return w.take();
}

bool writeJson(const JsonValue& value, QIODevice& device) {
    Writer w(&device);
    w.write(value, 0);
    return w.finish();
}

} // namespace orlendo::authoring
