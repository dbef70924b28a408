#include "app/AppFonts.h"

#include <QApplication>
#include <QFont>

namespace orlendo {

void installChineseFonts() {
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString latinSans = QStringLiteral("DejaVu Sans");
    // Substitutes are consulted only when the named family is not installed.
    for (const char* yahei : {"Microsoft YaHei", "微软雅黑"})
        QFont::insertSubstitutions(QString::fromUtf8(yahei), {sans, QStringLiteral("WenQuanYi Micro Hei")});
    for (const char* song : {"SimSun", "宋体"})
        QFont::insertSubstitutions(QString::fromUtf8(song), {serif, sans});
    for (const char* latin : {"Tahoma", "Arial"})
        QFont::insertSubstitutions(QString::fromUtf8(latin),
                                   {latinSans, QStringLiteral("Liberation Sans"), sans});

    QFont font = QApplication::font();
    // A list of families: characters the first lacks come from the next.
    font.setFamilies({QStringLiteral("Microsoft YaHei"), sans});
    QApplication::setFont(font);
}

} // namespace orlendo
