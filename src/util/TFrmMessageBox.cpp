/*
 * Builds and runs the custom message box. The constructor lays out fixed-size widgets and picture
 * buttons. The first programmatic show (FormShow) fits them to the kind of box and the text,
 * centres the window and fades it in. Every close, by button, key or the window system, goes
 * through done(), which fades out and then ends the modal loop with the result. lastBox is a
 * QPointer, so FrmMessageBox() turns null once that box is destroyed.
 */
#include "util/TFrmMessageBox.h"

#include "util/AppPath.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QWindow>

#include <cmath>

namespace orlendo {

namespace {

QPointer<TFrmMessageBox>& lastBox() {
    static QPointer<TFrmMessageBox> box;
    return box;
}

QString imageFile(const QString& name) {
    return AppPath() + QStringLiteral("Images/") + name;
}

QFont tahoma(bool bold = false) {
    QFont font;
    // Chinese characters that Tahoma lacks come from the CJK face.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(19);
    font.setBold(bold);
    return font;
}

// Loads a picture into a label; a missing or unreadable file leaves the label empty.
void loadIcon(QLabel* label, const QString& name) {
    label->setPixmap(QPixmap(imageFile(name)));
}

} // namespace

void MessageText::setText(const QString& text) {
    m_text = text;
    update();
}

namespace {
QTextOption messageTextOption() {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    // Shared by measuring and drawing so that both wrap the same way; long words with no break
    // point are split anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
} // namespace

int MessageText::textHeight() const {
    // Laid out line by line as QPainter::drawText lays it out with the same option.
    qreal height = 0;
    const QFontMetricsF metrics(font());
    // Each line of the text is laid out on its own, and each wrapped line adds one line spacing: 3
    // lines at 22.5 give 67.5, rounded up to 68.
    for (const QString& paragraph : m_text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(messageTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            height += metrics.lineSpacing();
        }
        layout.endLayout();
    }
    return int(std::ceil(height));
}

void MessageText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(rect()), m_text, messageTextOption());
}

TFrmMessageBox::TFrmMessageBox(Kind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Tag(kind), ViewCaption(text) {
    // Recorded at once, so FrmMessageBox() returns this box from construction on.
    lastBox() = this;
    // paintEvent fills the title, body and strip itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // 477 wide and 33 + 191 + 52 = 276 high until fitBodyToText grows the body.
    setFixedSize(477, TitleHeight + BodyHeight + ButtonStripHeight);
    setFont(tahoma());
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);
    setPalette(white);

    m_titleBackground = QPixmap(imageFile(QStringLiteral("MsgTitle.png")));
    m_bodyBackground = QPixmap(imageFile(QStringLiteral("MsgBody.png")));
    m_buttonStripBackground = QPixmap(imageFile(QStringLiteral("MsgBottom.png")));

    imgTitleIcon = new QLabel(this);
    imgTitleIcon->setGeometry(6, 0, 33, 33);
    imgTitleIcon->setScaledContents(true);

    lblCaption = new QLabel(this);
    lblCaption->setFont(tahoma(true));
    lblCaption->move(45, 4);

    imgClose = new PictureButton(QStringLiteral("×"), this);
    imgClose->setGeometry(449, 0, 27, 22);
    imgClose->setPicture(imageFile(QStringLiteral("imgClose_1.png")));
    connect(imgClose, &PictureButton::clicked, this, [this] { done(mrCancel); });

    imgIcon = new QLabel(this);
    imgIcon->setGeometry(8, IconTop, 64, 64);
    imgIcon->setScaledContents(true);

    lblText = new MessageText(this);
    lblText->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblText->setFont(tahoma());
    QPalette black = lblText->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblText->setPalette(black);
    lblText->setGeometry(79, TitleHeight, 392, BodyHeight);

    auto makeButton = [this](const QString& caption, const QString& picture, int result) {
        auto* button = new PictureButton(caption, this);
        button->resize(120, 35);
        button->setPicture(imageFile(picture));
        connect(button, &PictureButton::clicked, this,
                [this, result] { done(result < 0 ? YesReturn : result); });
        return button;
    };
    imgYes = makeButton(QStringLiteral("确定"), QStringLiteral("MsgYes.png"), -1);
    imgNo = makeButton(QStringLiteral("否"), QStringLiteral("MsgNo.png"), mrNo);
    imgCancel = makeButton(QStringLiteral("取消"), QStringLiteral("MsgCancel.png"), mrCancel);
    imgYes->move(Btn1Left, BtnTop);
    imgNo->move(Btn2Left, BtnTop);
    imgCancel->move(Btn3Left, BtnTop);
}

TFrmMessageBox* FrmMessageBox() {
    return lastBox().data();
}

int TFrmMessageBox::showModal() {
    return exec();
}

void TFrmMessageBox::FormShow() {
    lblText->setText(ViewCaption);
    // Info shows only the first button, moved to the right slot (330). OK/Cancel puts the first
    // button at 200 and Cancel at 330. Any other Tag keeps all three buttons at 120, 200 and 330
    // and leaves the caption empty.
    if (Tag == M_INFO) {
        YesReturn = mrOk;
        imgNo->hide();
        imgCancel->hide();
        loadIcon(imgTitleIcon, QStringLiteral("MInfo.ico"));
        loadIcon(imgIcon, QStringLiteral("MInfo.png"));
        imgYes->move(Btn3Left, BtnTop);
        lblCaption->setText(QStringLiteral("提示"));
    } else if (Tag == M_OKCANCEL) {
        YesReturn = mrOk;
        imgNo->hide();
        loadIcon(imgTitleIcon, QStringLiteral("MQuestion.ico"));
        loadIcon(imgIcon, QStringLiteral("MQuestion.png"));
        imgYes->move(Btn2Left, BtnTop);
        lblCaption->setText(QStringLiteral("确认"));
        imgCancel->move(Btn3Left, BtnTop);
    }
    lblCaption->adjustSize();
    // Must follow setText, since the needed height comes from the text now in lblText.
    fitBodyToText();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centred on the primary screen's whole geometry, after fitBodyToText, so the grown height
        // is used.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    // Fades in from fully transparent; the result argument matters only when fading out.
    fadeTo(1.0, 0);
}

// A text longer than the body has room for makes the body taller (never shorter, never taller
// than the screen) so that none of it is cut off; the buttons and the icon move with it.
void TFrmMessageBox::fitBodyToText() {
    constexpr int kTextMargin = 12;
    // Example: a text 250 high plus 24 of margin wants 274. With 1040 available, the cap is 1040 -
    // 33 - 52 = 955, so the body is 274 and grows by 83. The icon moves to 88 + 41 and the buttons
    // to 233 + 83. On a screen too small, the body still keeps 191.
    int wanted = qMax(int(BodyHeight), lblText->textHeight() + 2 * kTextMargin);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = qMin(wanted, qMax(int(BodyHeight),
                                   screen->availableGeometry().height() - TitleHeight - ButtonStripHeight));
    m_bodyHeight = wanted;
    const int grow = m_bodyHeight - BodyHeight;
    setFixedSize(width(), TitleHeight + m_bodyHeight + ButtonStripHeight);
    lblText->setGeometry(lblText->x(), TitleHeight, lblText->width(), m_bodyHeight);
    imgIcon->move(imgIcon->x(), IconTop + grow / 2);
    for (QWidget* button :
         {static_cast<QWidget*>(imgYes), static_cast<QWidget*>(imgNo), static_cast<QWidget*>(imgCancel)})
        button->move(button->x(), BtnTop + grow);
}

void TFrmMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show from the program rebuilds the box.
    if (!event->spontaneous())
        FormShow();
}

void TFrmMessageBox::fadeTo(qreal opacity, int result) {
    if (m_fade)
        m_fade->stop();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(FadeMs);
    // Fading out starts from the present opacity, so a close during the fade-in continues from
    // where it was.
    fade->setStartValue(opacity > 0.5 ? 0.0 : windowOpacity());
    fade->setEndValue(opacity);
    if (opacity < 0.5)
        connect(fade, &QPropertyAnimation::finished, this, [this, result] { QDialog::done(result); });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFrmMessageBox::done(int result) {
    // Only the first result counts: a second click or key during the fade-out is ignored.
    if (m_closing)
        return;
    m_closing = true;
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    fadeTo(0.0, result);
}

// Closing the box by the window system counts as the close picture.
void TFrmMessageBox::reject() {
    done(mrCancel);
}

void TFrmMessageBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(YesReturn);
        break;
    case Qt::Key_Escape:
        done(mrCancel);
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmMessageBox::mousePressEvent(QMouseEvent* event) {
    // Only a left press inside the title strip starts a drag.
    if (event->button() != Qt::LeftButton || event->position().y() >= TitleHeight)
        return QDialog::mousePressEvent(event);
    // When it can, the window manager moves the window itself, and no mouse tracking follows.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // No window-manager move on this platform: follow the mouse ourselves.
    m_dragging = true;
    // The offset from the cursor to the frame's corner, which mouseMoveEvent keeps constant.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFrmMessageBox::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void TFrmMessageBox::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void TFrmMessageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect title(0, 0, width(), TitleHeight);
    // Uses m_bodyHeight, not BodyHeight, so the strip sits under a grown body.
    const QRect body(0, TitleHeight, width(), m_bodyHeight);
    const QRect strip(0, TitleHeight + m_bodyHeight, width(), ButtonStripHeight);

    if (!m_titleBackground.isNull())
        p.drawPixmap(title, m_titleBackground);
    else
        p.fillRect(title, QColor(0x1e, 0x5a, 0xa8));

    if (!m_bodyBackground.isNull())
        p.drawPixmap(body, m_bodyBackground);
    else
        p.fillRect(body, Qt::white);

    QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
    gradient.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    gradient.setColorAt(1, QColor(0xd9, 0xe2, 0xee));
    // The gradient is always painted; the strip picture, when present, is drawn over it.
    p.fillRect(strip, gradient);
    if (!m_buttonStripBackground.isNull())
        p.drawPixmap(strip, m_buttonStripBackground);
}

} // namespace orlendo
