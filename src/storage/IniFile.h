#pragma once

#include <QHash>
#include <QString>

namespace orlendo {

// A read-only INI file. Section and key names are matched without regard to
// case; a missing file reads as empty, so every lookup gives its default.
class IniFile {
public:
    explicit IniFile(const QString& path);
    static IniFile fromText(const QString& text);

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool exists() const { return m_exists; }

private:
    IniFile() = default;
    void parse(const QString& text);
    static QString keyOf(const QString& section, const QString& key);

    QHash<QString, QString> m_values;
    bool m_exists = false;
};

} // namespace orlendo
