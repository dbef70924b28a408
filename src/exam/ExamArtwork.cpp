/*
 * Builds paths into the Images folder under AppPath() and labels that show those pictures
 * stretched to fill the label.
 */
#include "exam/ExamArtwork.h"

#include "util/AppPath.h"

#include <QLabel>
#include <QPixmap>

namespace orlendo {

QString examPicture(const char* file) {
    return AppPath() + QStringLiteral("Images/") + QString::fromUtf8(file);
}

QLabel* stretchedPicture(const char* file, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(examPicture(file)));
    label->setScaledContents(true);
    return label;
}

} // namespace orlendo
