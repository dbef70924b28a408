#pragma once

#include <QString>
#include <QVariant>

namespace orlendo {

// An id taken from our own rows as a bound value: the integer when the text
// is one, the text itself otherwise (it then matches nothing, instead of
// becoming part of the statement).
inline QVariant rowIdValue(const QString& id) {
    bool ok = false;
    const qint64 value = id.trimmed().toLongLong(&ok);
    return ok ? QVariant::fromValue(value) : QVariant(id);
}

} // namespace orlendo
