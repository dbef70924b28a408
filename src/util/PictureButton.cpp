/*
 * Draws a picture or, without one, a rounded box with its caption, and turns a left press and
 * release into clicked(). The press moves the widget itself one pixel right and down, and the
 * release moves it back. m_pressed pairs the two moves so the button always returns to its place.
 */
#include "util/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace orlendo {

PictureButton::PictureButton(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {
    setCursor(Qt::PointingHandCursor);
}

bool PictureButton::setPicture(const QString& file) {
    m_picture = QPixmap(file);
    update();
    return !m_picture.isNull();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.45); // a disabled button reads as greyed out
    if (!m_picture.isNull()) {
        p.drawPixmap(rect(), m_picture);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x2b, 0x5f, 0x9e));
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    // Inset by half a pixel so the one-pixel outline falls inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, m_caption);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_pressed)
        return;
    m_pressed = true;
    move(pos() + QPoint(1, 1));
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    move(pos() - QPoint(1, 1));
    // The position is local to the widget, so releasing outside the button moves it back without a
    // click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace orlendo
