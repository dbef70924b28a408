#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace orlendo::authoring {

// A JSON value that keeps the order of object members and the line and column
// it was read from. QJsonDocument keeps neither, and silently keeps only the
// last of two equal keys; an author's bank file needs all three.
class JsonValue {
public:
    enum class Type { Null, Bool, Integer, Double, String, Array, Object };
    using Member = std::pair<QString, JsonValue>;

    JsonValue() = default; // null
    explicit JsonValue(bool value) : m_type(Type::Bool), m_bool(value) {}
    explicit JsonValue(qint64 value) : m_type(Type::Integer), m_integer(value) {}
    explicit JsonValue(double value) : m_type(Type::Double), m_double(value) {}
    explicit JsonValue(QString value) : m_type(Type::String), m_string(std::move(value)) {}
    static JsonValue array() { return JsonValue(Type::Array); }
    static JsonValue object() { return JsonValue(Type::Object); }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Double; }
    bool isContainer() const { return m_type == Type::Array || m_type == Type::Object; }
    bool toBool() const { return m_bool; }
    qint64 toInteger() const { return m_integer; }
    double toDouble() const { return m_type == Type::Integer ? double(m_integer) : m_double; }
    const QString& toString() const { return m_string; }
    const std::vector<JsonValue>& items() const { return m_items; }
    const std::vector<Member>& members() const { return m_members; }
    const JsonValue* member(const QString& key) const; // nullptr when absent

    void append(JsonValue value) { m_items.push_back(std::move(value)); }
    void insert(const QString& key, JsonValue value) { m_members.emplace_back(key, std::move(value)); }

    int line() const { return m_line; }
    int column() const { return m_column; }
    void setPosition(int line, int column) {
        m_line = line;
        m_column = column;
    }

    // "a text", "a number", "a list" ... for messages.
    QString typeName() const;

    // Same content: object members compared regardless of order, positions ignored.
    bool operator==(const JsonValue& other) const;
    bool operator!=(const JsonValue& other) const { return !(*this == other); }

private:
    explicit JsonValue(Type type) : m_type(type) {}

    Type m_type = Type::Null;
    bool m_bool = false;
    qint64 m_integer = 0;
    double m_double = 0;
    QString m_string;
    std::vector<JsonValue> m_items;
    std::vector<Member> m_members;
    int m_line = 0;
    int m_column = 0;
};

struct JsonSyntaxError {
    int line = 0;
    int column = 0;
    QString message;
};

// Parses UTF-8 JSON (RFC 8259; a leading byte order mark is skipped). A key
// given twice in one object is an error, as is invalid UTF-8.
std::optional<JsonValue> parseJson(const QByteArray& utf8, JsonSyntaxError* error);

// UTF-8 JSON, indented by two spaces. Objects and lists holding only short
// scalars stay on one line, so an option or a subject type reads as one line.
QByteArray toJson(const JsonValue& value);
// The same, written in pieces, for documents of many megabytes. Returns false
// when the device fails.
bool writeJson(const JsonValue& value, QIODevice& device);

} // namespace orlendo::authoring
