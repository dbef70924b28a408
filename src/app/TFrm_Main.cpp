#include "app/TFrm_Main.h"

#include "storage/DataModule.h"
#include "util/AppPath.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace orlendo {

namespace {
constexpr int kTitleBarHeight = 34;
}

TFrm_Main::TFrm_Main(TDm_Sqlite& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_dm(dm) {
    resize(1127, 706);
    QFont font(QStringLiteral("微软雅黑"));
    setFont(font);

    rzpnlTop = new QWidget(this);
    rzpnlTop->setGeometry(0, 0, width(), kTitleBarHeight);
    rzpnlTop->setAutoFillBackground(true);
    QPalette titlePalette = rzpnlTop->palette();
    titlePalette.setColor(QPalette::Window, QColor(0x1e, 0x5a, 0xa8));
    rzpnlTop->setPalette(titlePalette);
    rzpnlTop->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(QStringLiteral("Veltaro"), this);
    QFont titleFont(QStringLiteral("微软雅黑"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    QPalette white = Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(white);
    Label1->move(125, 6);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgClose = new PictureButton(QStringLiteral("×"), this);
    imgClose->setGeometry(1092, -1, 27, 22);
    imgClose->setPicture(AppPath() + QStringLiteral("Images/imgClose_1.png"));
    connect(imgClose, &PictureButton::clicked, this, &TFrm_Main::imgCloseClick);
}

void TFrm_Main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    FormShow();
}

void TFrm_Main::FormShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    try {
        Query kemu = m_dm.db().query(QStringLiteral("select * from kemu "));
        if (kemu.next())
            Label1->setText(kemu.value(QStringLiteral("ID")).toText());
    } catch (const DatabaseError& error) {
        ErrorBox(error.message());
    }
    Label1->adjustSize();
    state.main_function_type = cstFirstPage;
    state.keMuName = Label1->text();
}

void TFrm_Main::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleBarHeight && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void TFrm_Main::imgCloseClick() {
    if (OKCancelDlg(QStringLiteral("确定退出系统？")) != mrOk)
        return;
    hide();
    QApplication::quit();
}

} // namespace orlendo
