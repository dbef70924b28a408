/*
 * Builds fonts and coloured labels for windows. windowFont appends two Chinese fallback families
 * after the requested ones, so glyphs missing from those come from the fallbacks. colouredLabel
 * changes only the label's WindowText palette colour.
 */
#include "util/WindowText.h"

#include <QLabel>

namespace orlendo {

QFont windowFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families +
                     QStringList{QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace orlendo
