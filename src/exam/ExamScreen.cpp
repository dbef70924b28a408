/*
 * Helpers for the full-screen exam windows. The two screen helpers use the window's own screen, or
 * the primary screen when it has none yet; the third loads an image from the Images folder into a
 * label of the image's size.
 */
#include "exam/ExamScreen.h"

#include "app/HoverPicture.h"

#include <QGuiApplication>
#include <QScreen>

namespace orlendo {

int examScreenWidth(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : window->width();
}

void fillScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->setGeometry(screen->geometry());
    // The geometry is set before the maximised flag, so the window still covers the screen where
    // maximising is ignored.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

QLabel* examPicture(const QString& file, QWidget* parent) {
    auto* picture = new QLabel(parent);
    const QPixmap pixmap(imagesFolder() + file);
    picture->setPixmap(pixmap);
    picture->resize(pixmap.size());
    return picture;
}

} // namespace orlendo
