#pragma once

#include <QPixmap>
#include <QWidget>

namespace orlendo {

// A picture that acts as a button: hand cursor, clicked() on release inside
// it, and the picture shifts 1 pixel right and down while the button is held.
// Without its picture (a missing file) it draws its caption, so the window
// stays usable.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(const QString& caption, QWidget* parent = nullptr);

    // Loads `file` stretched over the button; false (and the caption is drawn) when it cannot be read.
    bool setPicture(const QString& file);
    bool hasPicture() const { return !m_picture.isNull(); }
    QString caption() const { return m_caption; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    QPixmap m_picture;
    bool m_pressed = false;
};

} // namespace orlendo
