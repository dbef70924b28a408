#pragma once

#include <QFont>
#include <QString>

namespace orlendo {

// A font of the windows' design: family, size in pixels, weight. Characters
// the family lacks come from the Chinese stand-in font.
inline QFont pixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline QFont yaheiFont(int pixels, bool bold = false) {
    return pixelFont(QStringLiteral("微软雅黑"), pixels, bold);
}

} // namespace orlendo
