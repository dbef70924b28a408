/*
 * Writes the tool's output: lines of text as UTF-8 to standard output or standard error, and
 * standard output as a device for large documents. printOut and standardOutput both write through
 * one shared CheckedOutput, created on first use. That device keeps the first write failure, and
 * outputFailure reports it. printErr uses the C stdio stream instead and flushes after each line.
 * errorIsTerminal tells whether standard error is a terminal.
 */
#include "Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace orlendo::bank {

namespace {

// Standard output written with the system's write call, all of each piece or a recorded failure.
class CheckedOutput : public QIODevice {
public:
    CheckedOutput() {
#ifdef Q_OS_WIN
        // Binary mode stops the C runtime from turning each '\n' into "\r\n", so the bytes written
        // are the UTF-8 bytes as given.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        // Unbuffered makes each QIODevice::write reach writeData at once, so a failure shows in
        // that write's own return value.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override {
        return true;
    }
    QString failure() const {
        return m_failure;
    }

protected:
    qint64 readData(char*, qint64) override {
        return -1;
    }
    qint64 writeData(const char* data, qint64 size) override {
        // After the first failure, every later write is refused.
        if (!m_failure.isEmpty())
            return -1;
        qint64 done = 0;
        while (done < size) {
            // Large writes go out in pieces of at most 1 MiB (1 << 20). For example, 3,500,000
            // bytes take four system calls if each piece is written whole.
            const qint64 piece = qMin<qint64>(size - done, 1 << 20);
#ifdef Q_OS_WIN
            const auto written = ::_write(1, data + done, unsigned(piece));
#else
            const auto written = ::write(1, data + done, size_t(piece));
#endif
            // A write cut short by a signal before any byte went out is simply tried again.
            if (written < 0 && errno == EINTR)
                continue;
            // A write of zero bytes counts as a failure too, so the loop cannot spin forever
            // without progress.
            if (written <= 0) {
                m_failure = written < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                        : QStringLiteral("nothing could be written");
                return -1;
            }
            done += written;
        }
        return done;
    }

private:
    QString m_failure;
};

CheckedOutput& checkedOutput() {
    // Allocated once and never deleted, so the device stays open for the rest of the process.
    static CheckedOutput* out = new CheckedOutput;
    return *out;
}

} // namespace

void printOut(const QString& line) {
    standardOutput().write((line + QLatin1Char('\n')).toUtf8());
}

void printErr(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // Standard error bypasses CheckedOutput, so a failed standard output does not silence error
    // messages.
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fflush(stderr);
}

QIODevice& standardOutput() {
    return checkedOutput();
}

QString outputFailure() {
    return checkedOutput().failure();
}

bool errorIsTerminal() {
    return isatty(fileno(stderr)) != 0;
}

} // namespace orlendo::bank
