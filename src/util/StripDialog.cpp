#include "util/StripDialog.h"

#include "util/AppPath.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QCloseEvent>
#include <QPainter>

namespace orlendo {

namespace {
const QColor kSkyBlue(0x87, 0xce, 0xeb);
const QColor kBorder(0x9d, 0xb6, 0xd3);
constexpr QPoint kTitlePosition(10, 8);
} // namespace

StripDialog::StripDialog(const QString& title, const QString& stripPicture, const QSize& clientSize,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(title);
    setFont(windowFont({QStringLiteral("Tahoma")}, 12, false));
    setFixedSize(clientSize);

    titleStrip = new WindowTitleBar(AppPath() + QStringLiteral("Images/") + stripPicture, kStripHeight, this);
    titleStrip->setGeometry(0, 0, clientSize.width(), kStripHeight);
    titleStrip->setTitlePosition(kTitlePosition);
    titleStrip->setTitle(title);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("gradientPanel"));
    panel->setGeometry(0, kStripHeight, clientSize.width(), clientSize.height() - kStripHeight);
}

void StripDialog::setBusy(bool busy) {
    m_busy = busy;
}

void StripDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void StripDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, kStripHeight, 0, height());
    gradient.setColorAt(0, kSkyBlue);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect().adjusted(0, kStripHeight, 0, 0), gradient);
    painter.setPen(kBorder);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void StripDialog::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void StripDialog::reject() {
    if (!m_busy)
        QDialog::reject();
}

} // namespace orlendo
