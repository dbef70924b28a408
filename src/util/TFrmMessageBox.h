#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QLabel;
class QPropertyAnimation;

namespace orlendo {

class PictureButton;

// The wrapped message text of the box: breaks between words, and inside a
// word (a long file path) that does not fit the line; never scrolls.
class MessageText : public QWidget {
public:
    explicit MessageText(QWidget* parent = nullptr) : QWidget(parent) {}
    void setText(const QString& text);
    QString text() const { return m_text; }
    // The height the text takes, wrapped as it is drawn, at this widget's width.
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// The program's own modal message box: title strip, body with icon and text,
// button strip with picture buttons. Used through InfoDlg and OKCancelDlg.
class TFrmMessageBox : public QDialog {
    Q_OBJECT
public:
    enum Kind { M_INFO = 0, M_OKCANCEL = 3 };

    static constexpr int BtnTop = 233;
    static constexpr int IconTop = 88;
    static constexpr int Btn1Left = 120;
    static constexpr int Btn2Left = 200;
    static constexpr int Btn3Left = 330;
    static constexpr int TitleHeight = 33;
    static constexpr int BodyHeight = 191;
    static constexpr int ButtonStripHeight = 52;
    // The body's height: BodyHeight, or more for a text that would not fit in it.
    int bodyHeight() const { return m_bodyHeight; }
    static constexpr int FadeMs = 300;

    TFrmMessageBox(Kind kind, const QString& text, QWidget* parent = nullptr);

    // Fades the box in, runs its modal loop and returns the result (1 OK, 2 Cancel, 7 No).
    int showModal();
    void done(int result) override;
    void reject() override;

    int Tag;           // the kind of box
    int YesReturn = 1; // what imgYes gives
    QString ViewCaption;

    QLabel* imgTitleIcon;
    QLabel* lblCaption;
    PictureButton* imgClose;
    QLabel* imgIcon;
    MessageText* lblText;
    PictureButton* imgYes;
    PictureButton* imgNo;
    PictureButton* imgCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void fitBodyToText();
    void fadeTo(qreal opacity, int result);

    QPixmap m_titleBackground;
    QPixmap m_bodyBackground;
    QPixmap m_buttonStripBackground;
    QPointer<QPropertyAnimation> m_fade;
    bool m_closing = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    int m_bodyHeight = BodyHeight;
};

// The box most recently created; null once it is gone.
TFrmMessageBox* FrmMessageBox();

} // namespace orlendo
