#include "Console.h"

#include <QFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace orlendo::bank {

void printOut(const QString& line) {
    standardOutput().write((line + QLatin1Char('\n')).toUtf8());
}

void printErr(const QString& line) {
    fflush(stdout); // on a terminal, both streams stay in order
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

QIODevice& standardOutput() {
    static QFile* out = [] {
#ifdef Q_OS_WIN
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        auto* file = new QFile;
        file->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return file;
    }();
    return *out;
}

bool errorIsTerminal() {
    return isatty(fileno(stderr)) != 0;
}

} // namespace orlendo::bank
