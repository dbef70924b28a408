/*
 * Builds the main window's bottom bar from two white text labels in a horizontal layout, and
 * paints the bar's blue gradient and divider itself. Both labels let mouse presses through, so
 * every press reaches the bar, which offers it to dragWindowBy to move the window.
 */
#include "app/MainStatusBar.h"

#include "app/PixelFont.h"
#include "app/VendorLinks.h"
#include "util/WindowChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace orlendo {

namespace {
constexpr int kAddressWidth = 250;
const QColor kBarTop(0x2a, 0x6b, 0xbd);
const QColor kBarBottom(0x1a, 0x4f, 0x96);
const QColor kDivider(0x7f, 0xa8, 0xdb);

QLabel* statusPanel(const QString& text, Qt::Alignment alignment, QWidget* parent) {
    auto* panel = new QLabel(text, parent);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    // Presses fall through to the bar beneath, so its mousePressEvent can start a window drag from
    // any point, text included.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    return panel;
}
} // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pnl_Bottom"));
    setFixedHeight(kHeight);
    setFont(yaheiFont(12, true));

    pnlAddress = statusPanel(QStringLiteral("官方网站：") + vendor::kSiteAddress, Qt::AlignLeft, this);
    pnlAddress->setFixedWidth(kAddressWidth);
    pnlAddress->setContentsMargins(12, 0, 0, 0);
    pnlSlogan = statusPanel(vendor::kSlogan, Qt::AlignHCenter, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlAddress);
    // Stretch 1 gives the slogan all the width left after the fixed 250, so its text is centred in
    // that remainder.
    layout->addWidget(pnlSlogan, 1);
}

QString MainStatusBar::firstPanelText() const {
    return pnlAddress->text();
}

void MainStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, kBarTop);
    gradient.setColorAt(1, kBarBottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(kDivider);
    // The line is drawn at x 250, the right edge of the address panel. With the bar height of 33
    // it runs from y 7 to 25, leaving a gap above and below.
    painter.drawLine(kAddressWidth, 7, kAddressWidth, height() - 8);
}

void MainStatusBar::mousePressEvent(QMouseEvent* event) {
    // Only a press that the drag helper does not take goes on to the normal handling.
    if (!dragWindowBy(this, event))
        QWidget::mousePressEvent(event);
}

} // namespace orlendo
