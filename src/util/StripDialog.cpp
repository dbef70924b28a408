/*
 * Builds a frameless, fixed-size dialog from a title strip picture over a shaded panel. It centres
 * itself each time it is shown and paints the panel's shading itself.
 */
#include "util/StripDialog.h"

#include "util/AppPath.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QCloseEvent>
#include <QPainter>

namespace orlendo {

namespace {
const QColor kSkyBlue(0x87, 0xce, 0xeb);
constexpr QPoint kTitlePosition(10, 8);
} // namespace

StripDialog::StripDialog(const QString& title, const QString& stripPicture, const QSize& clientSize,
                         QWidget* parent)
    : BusyDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setFont(windowFont({QStringLiteral("Tahoma")}, 12, false));
    setFixedSize(clientSize);

    titleStrip = new WindowTitleBar(AppPath() + QStringLiteral("Images/") + stripPicture, kStripHeight, this);
    titleStrip->setGeometry(0, 0, clientSize.width(), kStripHeight);
    titleStrip->setTitlePosition(kTitlePosition);
    titleStrip->setTitle(title);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("gradientPanel"));
    // The panel fills what the strip leaves: a 400 by 200 client gives a panel at y 34 that is 166
    // high.
    panel->setGeometry(0, kStripHeight, clientSize.width(), clientSize.height() - kStripHeight);
}

void StripDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred after the base show handling, on every show.
    centreOnScreen(this);
}

void StripDialog::paintEvent(QPaintEvent*) {
    // The shading starts below the strip height, so the strip picture is not painted over.
    paintShadedBody(kStripHeight, kSkyBlue, Qt::white);
}

} // namespace orlendo
