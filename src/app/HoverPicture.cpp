/*
 * Provides the images folder path, two picture-loading helpers and HoverPicture. HoverPicture is a
 * widget that swaps between its name_1, name_2 and name_3 image files as the mouse rests on it,
 * enters it and presses it, and it emits clicked() on a left-button release inside it. The Toolbar
 * kind loads only files that exist and stays silent; the other kind logs each failing picture
 * once. With no picture loaded, the widget draws its caption instead.
 */
#include "app/HoverPicture.h"

#include "util/AppPath.h"
#include "util/ErrorLog.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

namespace orlendo {

QString imagesFolder() {
    return AppPath() + QStringLiteral("Images/");
}

// Keeps the current picture when the file is missing or fails to load.
void ImageDown(HoverPicture* picture, const QString& file) {
    if (picture && QFileInfo::exists(file))
        picture->loadPicture(file);
}

// The static set lasts for the whole process, so each failing path is logged at most once.
void ImageDownPng(HoverPicture* picture, const QString& file) {
    if (!picture || picture->loadPicture(file))
        return;
    // Logged once per file: a box here would come back on every pass of the
    // mouse and get in the way of the button's own click.
    static QSet<QString> logged;
    if (!logged.contains(file)) {
        logged.insert(file);
        ProcessLog(QStringLiteral("图片无法加载：%1").arg(QDir::toNativeSeparators(file)));
    }
}

HoverPicture::HoverPicture(const QString& name, Kind kind, const QString& caption, QWidget* parent)
    : QWidget(parent), m_name(name), m_kind(kind), m_caption(caption) {
    // The resting picture is name_1.jpg for Toolbar and name_1.png otherwise; the hover and press
    // states use .jpg for both kinds.
    m_resting = m_name + (m_kind == Kind::Toolbar ? QStringLiteral("_1.jpg") : QStringLiteral("_1.png"));
    setObjectName(name);
    ImageDown(this, imagesFolder() + m_resting);
}

// A failed load keeps the previous picture and file, so once something has loaded, the widget
// never goes blank.
bool HoverPicture::loadPicture(const QString& file) {
    QPixmap picture(file);
    if (picture.isNull())
        return false;
    m_picture = picture;
    m_file = file;
    update();
    return true;
}

QString HoverPicture::stateFile(const char* suffix) const {
    return imagesFolder() + m_name + QLatin1String(suffix);
}

void HoverPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap(rect(), m_picture);
        return;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

void HoverPicture::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (m_kind == Kind::Toolbar)
        ImageDown(this, stateFile("_2.jpg"));
    else
        ImageDownPng(this, stateFile("_2.jpg"));
}

void HoverPicture::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    ImageDown(this, imagesFolder() + m_resting);
}

// Buttons other than the left one are ignored; m_pressed is what lets the later release count as a
// click.
void HoverPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    if (m_kind == Kind::Toolbar)
        ImageDown(this, stateFile("_3.jpg"));
    else
        ImageDownPng(this, stateFile("_3.jpg"));
}

// The pressed picture stays after release until the mouse leaves; only leaveEvent brings back the
// resting file.
void HoverPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace orlendo
