#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

class QLabel;
class QWidget;

namespace orlendo {

// A font of the first installed family of `families`; Chinese characters a Windows family lacks
// on this machine come from the installed Chinese face.
QFont windowFont(const QStringList& families, int pixelSize, bool bold);

// A label written in `colour`.
QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent);

} // namespace orlendo
