#pragma once

// Small pieces every benchmark uses.

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace orlendo::bench {

// The middle value (the mean of the two middle ones for an even count).
template <typename T> T median(QList<T> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Sets an environment variable unless the caller already set it.
inline void setEnvironmentDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace orlendo::bench
