// artgen: draws every picture of the program's Images folder.
//
//   artgen OUTDIR             write all pictures into OUTDIR (created when missing)
//   artgen --expect N OUTDIR  the same, failing unless the table lists N pictures
//                             (the build passes the number of names it read)
//   artgen --list             print the pictures as a Markdown table
//
// Runs headless: without a display it uses Qt's offscreen platform, which
// still renders text with the installed fonts.

#include "catalog.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

QByteArray formatOf(const QString& file) {
    return QFileInfo(file).suffix().toLower().toLatin1();
}

QImage render(const artgen::Picture& picture) {
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        picture.draw(p, picture.size);
    }
    if (formatOf(QString::fromLatin1(picture.file)) == "jpg") {
        // JPEG has no transparency: settle the picture on white.
        QImage opaque(picture.size, QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(0, 0, image);
        p.end();
        return opaque;
    }
    return image;
}

bool write(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, formatOf(path));
    writer.setQuality(95);
    if (!writer.write(image)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Reads a written picture back the way the program will, so that a missing
// image plugin or a wrong size stops the build instead of the program.
bool verify(const QString& path, const QSize& expected, QString* error) {
    QImageReader reader(path);
    const QImage back = reader.read();
    if (back.isNull()) {
        *error = QStringLiteral("cannot be read back: ") + reader.errorString();
        return false;
    }
    if (back.size() != expected) {
        *error = QStringLiteral("reads back as %1 x %2").arg(back.width()).arg(back.height());
        return false;
    }
    return true;
}

int list() {
    QTextStream out(stdout);
    out << "| file | size | shown by |\n|---|---|---|\n";
    for (const artgen::Picture& picture : artgen::catalog()) {
        out << "| " << picture.file << " | " << picture.size.width() << " x " << picture.size.height()
            << " | " << QString::fromUtf8(picture.shownBy) << " |\n";
    }
    return 0;
}

int generate(const QString& outDir) {
    if (!artgen::captionFontAvailable()) {
        std::fprintf(stderr, "artgen: the caption font Noto Sans CJK SC is not installed (fonts-noto-cjk)\n");
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(outDir));
        return 1;
    }
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    QSet<QString> seen;
    int failures = 0;
    for (const artgen::Picture& picture : artgen::catalog()) {
        const QString name = QString::fromLatin1(picture.file);
        QString error;
        if (seen.contains(name)) {
            error = QStringLiteral("listed twice");
        } else if (!writable.contains(formatOf(name))) {
            error = QStringLiteral("no image writer for .") + QString::fromLatin1(formatOf(name));
        } else {
            const QString path = QDir(outDir).filePath(name);
            if (write(render(picture), path, &error)) {
                verify(path, picture.size, &error);
            }
        }
        seen.insert(name);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "artgen: %s: %s\n", picture.file, qPrintable(error));
            ++failures;
        }
    }
    if (failures > 0) {
        return 1;
    }
    std::printf("artgen: %d pictures in %s\n", int(artgen::catalog().size()), qPrintable(outDir));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == QLatin1String("--list")) {
        return list();
    }
    if (args.size() == 2 && !args.at(1).startsWith(QLatin1Char('-'))) {
        return generate(args.at(1));
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("--expect")) {
        const int listed = int(artgen::catalog().size());
        if (args.at(2).toInt() != listed) {
            std::fprintf(stderr,
                         "artgen: the build knows %s picture names, the table lists %d: keep each entry of "
                         "catalog.cpp on its own line, starting with its quoted file name\n",
                         qPrintable(args.at(2)), listed);
            return 1;
        }
        return generate(args.at(3));
    }
    std::fprintf(stderr, "usage: artgen [--expect N] OUTDIR | artgen --list\n");
    return 2;
}
