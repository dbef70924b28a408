#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace orlendo {

class HoverPicture;

// Folder of the pictures beside the program.
QString imagesFolder();

// Loads `file` into the picture only if it exists; a file that cannot be
// read leaves the picture as it was.
void ImageDown(HoverPicture* picture, const QString& file);
// Loads `file`, which should be there: a missing or unreadable file leaves
// the picture as it was and is written to the day's log, once per file.
void ImageDownPng(HoverPicture* picture, const QString& file);

// A picture that acts as a button and changes with the mouse. Its pictures
// are named after the control: name + "_1" (mouse outside), "_2" (mouse
// over), "_3" (button down). A toolbar picture uses ".jpg" throughout and
// `ImageDown`; a window button shows "_2.jpg" and "_3.jpg" through
// `ImageDownPng` and returns to "_1.png" through `ImageDown`.
class HoverPicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Toolbar, WindowButton };

    // `caption` is drawn when no picture could be loaded, so the control stays usable.
    HoverPicture(const QString& name, Kind kind, const QString& caption, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    // Replaces the picture; false (picture unchanged) when the file cannot be read.
    bool loadPicture(const QString& file);
    QString pictureFile() const { return m_file; }
    bool hasPicture() const { return !m_picture.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString stateFile(const char* suffix) const;

    QString m_name;
    Kind m_kind;
    QString m_caption;
    QString m_resting;
    QString m_file;
    QPixmap m_picture;
    bool m_pressed = false;
};

} // namespace orlendo
