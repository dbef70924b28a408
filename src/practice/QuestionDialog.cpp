/*
 * Forms the base of a frameless, fixed-size question dialog with a title bar, a close picture, an
 * HTML preview panel and "确定"/"退出" buttons; subclasses supply loadStored and save. On the first
 * show it centres itself and defers FormShow through a zero timer. FormShow marks the dialog busy,
 * builds the preview fragment from the database and the state's question id, lets the subclass
 * load its record, loads the HTML, clears busy and emits ready. The database module and main state
 * are held by reference and must outlive the dialog.
 */
#include "practice/QuestionDialog.h"

#include "app/MainState.h"
#include "render/HtmlView.h"
#include "render/PageLoader.h"
#include "storage/DataModule.h"
#include "util/AppPath.h"
#include "util/MessageDialogs.h"
#include "util/PictureButton.h"
#include "util/WindowChrome.h"
#include "util/WindowText.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace orlendo {

namespace {
constexpr QSize kWindowSize(1013, 552);
constexpr int kTitleBarHeight = 34;
constexpr int kCloseFromRight = 33;
constexpr QPoint kTitlePosition(8, 8);
constexpr QPoint kPreviewPosition(10, 42);
const QColor kBackgroundTop(0xf4, 0xf8, 0xfc);
const QColor kBackgroundBottom(0xdc, 0xe8, 0xf4);

QPushButton* dialogButton(const QString& caption, const QRect& geometry, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(windowFont({QStringLiteral("微软雅黑")}, 15, false));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

QuestionDialog::QuestionDialog(TDm_Sqlite& dm, TMainState& state, const QString& title,
                               const QSize& previewSize, PreviewWindow previewKind, QWidget* parent)
    : BusyDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dm(dm), m_state(state),
      m_previewKind(previewKind) {
    // The dialog deletes itself after closing, so callers must not keep its pointer past that
    // point.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setFont(windowFont({QStringLiteral("微软雅黑")}, 13, false));
    setFixedSize(kWindowSize);

    titleBar = new WindowTitleBar(AppPath() + QStringLiteral("Images/TitleNote.png"), kTitleBarHeight, this);
    titleBar->setGeometry(0, 0, kWindowSize.width(), kTitleBarHeight);
    titleBar->setTitlePosition(kTitlePosition);
    titleBar->setTitle(title);
    Lbl_Title = titleBar->title();
    imgClose = titleBar->addButton(QStringLiteral("×"), AppPath() + QStringLiteral("Images/imgClose_1.png"),
                                   kCloseFromRight);
    imgClose->setToolTip(QStringLiteral("关闭"));
    // Both the close picture and "退出" reject, which closes and therefore deletes the dialog.
    connect(imgClose, &PictureButton::clicked, this, &QDialog::reject);

    previewPanel = new QFrame(this);
    previewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewPanel->setGeometry(QRect(kPreviewPosition, previewSize));
    auto* previewLayout = new QVBoxLayout(previewPanel);
    previewLayout->setContentsMargins(2, 2, 2, 2);
    previewView = new HtmlView(previewPanel);
    previewView->setCursor(Qt::PointingHandCursor);
    previewLayout->addWidget(previewView);
    // The preview has no commands: any navigation it tries stays on the page.
    connect(
        previewView, &HtmlView::beforeNavigate, this, [](const QString&, bool& cancel) { cancel = true; },
        Qt::DirectConnection);

    btnOk = dialogButton(QStringLiteral("确定"), QRect(409, 507, 98, 34), this);
    btnExit = dialogButton(QStringLiteral("退出"), QRect(521, 507, 99, 34), this);
    // No button is default or auto-default, so Enter in the dialog does not trigger save.
    btnOk->setDefault(false);
    btnOk->setAutoDefault(false);
    btnExit->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { save(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(btnOk, btnExit);
    // Esc closes also while the preview has the keyboard (the engine keeps the keys it gets).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::reject);
}

qint64 QuestionDialog::questionId() const {
    // toLongLong yields 0 when the stored id is empty or not a number.
    return m_state.Error_Problem_Id.toLongLong();
}

int QuestionDialog::questionKind() const {
    // The kind is taken from the current level data; a non-numeric value gives 0.
    return m_state.LVData.FLevelType.toInt();
}

// The base class is updated first, and then every control that could close or confirm is disabled
// while busy.
void QuestionDialog::setBusy(bool busy) {
    BusyDialog::setBusy(busy);
    btnOk->setEnabled(!busy);
    btnExit->setEnabled(!busy);
    imgClose->setEnabled(!busy);
}

void QuestionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs again on every show, for example after a restore, so the guard ensures
    // centring and loading happen only once.
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    // The window appears first; the preview is loaded from the event loop.
    QTimer::singleShot(0, this, &QuestionDialog::FormShow);
}

void QuestionDialog::FormShow() {
    // No close while the preview loads: the window must outlive the wait.
    setBusy(true);
    QString fragment;
    try {
        // If this throws, loadStored is skipped and the fragment stays empty, so an empty page is
        // loaded; busy is still cleared and ready is still emitted.
        fragment = questionPreview(m_dm.db(), m_dm.baseData().lstAnswerInfo, questionKind(),
                                   m_state.Error_Problem_Id, m_previewKind);
        loadStored();
    } catch (const DatabaseError& error) {
        // The error box appears while the dialog is still busy, so the window cannot be closed
        // behind it.
        ErrorBox(error.message());
    }
    WBLoadHTML(previewView, fragment);
    setBusy(false);
    m_ready = true;
    Q_EMIT ready();
}

void QuestionDialog::paintEvent(QPaintEvent*) {
    // The title bar's height is passed so that the gradient fills only the body below it.
    paintShadedBody(kTitleBarHeight, kBackgroundTop, kBackgroundBottom);
}

} // namespace orlendo
