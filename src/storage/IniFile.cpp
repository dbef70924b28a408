/*
 * Reads INI text into one hash keyed by the lower-cased section and key joined by a newline. Both
 * the path constructor and fromText fill it through parse. The read methods only look keys up
 * there.
 */
#include "storage/IniFile.h"

#include <QFile>
#include <QRegularExpression>

namespace orlendo {

// A file that cannot be opened leaves m_exists false and the hash empty, so every read gives its
// default.
IniFile::IniFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        m_exists = true;
        parse(QString::fromUtf8(file.readAll()));
    }
}

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    ini.m_exists = true;
    ini.parse(text);
    return ini;
}

// For example, section " Main " and key "Name" give "main\nname"; parsed lines never hold a
// newline, so the two parts cannot run together.
QString IniFile::keyOf(const QString& section, const QString& key) {
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

void IniFile::parse(const QString& text) {
    QString section;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString line : lines) {
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // eq is 0 for a line such as "=x", which has no key name, and -1 when there is no '=';
        // both lines are skipped.
        if (eq <= 0)
            continue;
        const QString key = keyOf(section, line.left(eq));
        if (!m_values.contains(key)) // the first of two equal keys wins, as with the platform's reader
            m_values.insert(key, line.mid(eq + 1).trimmed());
    }
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return m_values.value(keyOf(section, key), defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // A missing key yields an empty string, which fails toInt, so missing and non-numeric values
    // both give the default.
    const int value = readString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

} // namespace orlendo
