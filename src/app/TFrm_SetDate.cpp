/*
 * Builds the exam-date dialog on StripDialog's panel: a Chinese-locale date picker with a
 * Monday-first calendar popup, plus OK and Cancel buttons. Each time the dialog shows, the picker
 * is loaded with the stored exam date, or with today when none can be read. OK saves the picked
 * date, emits the countdown and confirms the save, then accepts. A failed save reports the error
 * and leaves the dialog open with the date still picked.
 */
#include "app/TFrm_SetDate.h"

#include "app/ExamCountdown.h"
#include "storage/DataModule.h"
#include "util/Clock.h"
#include "util/MessageDialogs.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>

namespace orlendo {

namespace {
// The client area size handed to StripDialog; the picker and the buttons sit at fixed positions
// inside it.
constexpr QSize kClientSize(432, 88);
const QSize kButtonSize(75, 31);
} // namespace

TFrm_SetDate::TFrm_SetDate(TDm_Sqlite& dm, QWidget* parent)
    : StripDialog(QStringLiteral("设置考试日期"), QStringLiteral("TitleSetDate.png"), kClientSize, parent),
      m_dm(dm) {
    setObjectName(QStringLiteral("Frm_SetDate"));
    const QLocale chinese(QLocale::Chinese, QLocale::China);

    Dk_SetDate = new QDateEdit(panel);
    Dk_SetDate->setObjectName(QStringLiteral("Dk_SetDate"));
    Dk_SetDate->setGeometry(23, 10, 180, 29);
    Dk_SetDate->setLocale(chinese);
    Dk_SetDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Dk_SetDate->setCalendarPopup(true); // the calendar closes once a day is picked
    QCalendarWidget* calendar = Dk_SetDate->calendarWidget();
    calendar->setLocale(chinese); // 周一 ... 周日, 一月 ... 十二月
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    btnOk = new QPushButton(QStringLiteral("确定"), panel);
    btnOk->setGeometry(QRect(QPoint(216, 10), kButtonSize));
    btnCancel = new QPushButton(QStringLiteral("取消"), panel);
    btnCancel->setGeometry(QRect(QPoint(306, 10), kButtonSize));
    // Enter in the dialog presses OK.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TFrm_SetDate::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrm_SetDate::btnCancelClick);
}

void TFrm_SetDate::showEvent(QShowEvent* event) {
    StripDialog::showEvent(event);
    FormShow();
}

void TFrm_SetDate::FormShow() {
    // If the read throws, stored stays a default-constructed QDateTime, which is invalid, so the
    // line below falls back to today.
    QDateTime stored;
    try {
        stored = storedExamDate(m_dm.db());
    } catch (const DatabaseError&) {
        // Nothing readable stored: the picker offers today, as for a first setting.
    }
    Dk_SetDate->setDate(stored.isValid() ? stored.date() : Clock::current().now().date());
    Dk_SetDate->setFocus();
}

void TFrm_SetDate::btnOkClick() {
    const QDate picked = Dk_SetDate->date();
    try {
        saveExamDate(m_dm.db(), picked);
    } catch (const DatabaseError& error) {
        InfoDlg(QStringLiteral("考试时间设定失败：") + error.message());
        return;
    }
    // The countdown is taken from midnight of the picked day to the clock's current time. The time
    // of day at which OK is pressed is not part of the stored date.
    Q_EMIT countdownChanged(examCountdownDays(QDateTime(picked, QTime(0, 0)), Clock::current().now()));
    PlainMessageBox(QStringLiteral("考试时间设定成功！！！"));
    accept();
}

void TFrm_SetDate::btnCancelClick() {
    reject();
}

} // namespace orlendo
