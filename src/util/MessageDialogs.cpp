/*
 * Shows the program's message boxes and lets tests stand in for them. InfoDlg and OKCancelDlg use
 * the custom TFrmMessageBox and log any std::exception instead of passing it on. The plain and
 * error boxes use QMessageBox. Every call first asks answerFromHooks, which reads the shared hook
 * state: queued answers, record-only mode, recorded texts and one arranged failure.
 */
#include "util/MessageDialogs.h"

#include "util/ErrorLog.h"
#include "util/TFrmMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace orlendo {

namespace {

struct HookState {
    QQueue<int> answers;
    bool recordOnly = false;
    QString nextFailure;
    QList<RecordedMessage> recorded;
};

HookState& hooks() {
    static HookState state;
    return state;
}

// The answer a test arranged for this box, after recording its text; nothing when the box is really shown.
// Plain and error boxes have nothing to choose: they never take a queued answer.
std::optional<int> answerFromHooks(MessageKind kind, const QString& text) {
    HookState& h = hooks();
    if (h.answers.isEmpty() && !h.recordOnly)
        return std::nullopt;
    h.recorded.append({kind, text});
    // Only Info and OkCancel consume a queued answer. For example, with record-only on and an
    // empty queue, OKCancelDlg records its text and gets mrCancel (2), while InfoDlg gets mrOk.
    const bool choice = kind == MessageKind::Info || kind == MessageKind::OkCancel;
    if (choice && !h.answers.isEmpty())
        return h.answers.dequeue();
    return kind == MessageKind::OkCancel ? mrCancel : mrOk;
}

void failIfArranged() {
    QString& failure = hooks().nextFailure;
    // A null text means no failure is arranged; setNextFailure stores a null message as empty so
    // that it still counts. The message is cleared before throwing, so only one call fails.
    if (failure.isNull())
        return;
    const std::string message = failure.toStdString();
    failure = QString();
    throw std::runtime_error(message);
}

QString errorClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free; on any failure the status is
    // nonzero and the mangled name is kept.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

void logFailure(const std::exception& error, const QString& caller) {
    ProcessLog(QStringLiteral("  ---->  [") + QString::fromUtf8(error.what()) + QStringLiteral("] \"") +
               caller + QStringLiteral("调用错误\" ----> 错误单元： [") + errorClassName(error) +
               QStringLiteral("]"));
}

int showMessageBox(TFrmMessageBox::Kind kind, const QString& text) {
    // Each call has its own box, gone when it closes.
    const std::unique_ptr<TFrmMessageBox> box(new TFrmMessageBox(kind, text));
    return box->showModal();
}

void showPlainBox(QMessageBox::Icon icon, const QString& text, const QString& caption = {},
                  QWidget* owner = nullptr) {
    QMessageBox box(icon, caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
                    QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

} // namespace

void InfoDlg(const QString& AText) {
    try {
        // Checked before the hooks, so an arranged failure wins over a queued answer and ends in
        // the catch below.
        failIfArranged();
        // Only whether an answer came matters here, not its value.
        if (answerFromHooks(MessageKind::Info, AText))
            return;
        showMessageBox(TFrmMessageBox::M_INFO, AText);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("InfoDlg"));
    }
}

int OKCancelDlg(const QString& AText) {
    try {
        failIfArranged();
        if (const std::optional<int> answer = answerFromHooks(MessageKind::OkCancel, AText))
            return *answer;
        return showMessageBox(TFrmMessageBox::M_OKCANCEL, AText);
    } catch (const std::exception& error) {
        logFailure(error, QStringLiteral("OKCancelDlg"));
        // A box that could not be shown counts as Cancel.
        return mrCancel;
    }
}

void PlainMessageBox(const QString& text) {
    // Plain and error boxes never throw an arranged failure and never consume a queued answer.
    if (answerFromHooks(MessageKind::Plain, text))
        return;
    showPlainBox(QMessageBox::NoIcon, text);
}

void PlainMessageBox(const QString& text, const QString& caption, QWidget* owner) {
    if (answerFromHooks(MessageKind::Plain, text))
        return;
    showPlainBox(QMessageBox::NoIcon, text, caption, owner);
}

void ErrorBox(const QString& text) {
    if (answerFromHooks(MessageKind::Error, text))
        return;
    showPlainBox(QMessageBox::Critical, text);
}

void MessageDialogHooks::setNextAnswer(int answer) {
    hooks().answers.enqueue(answer);
}

void MessageDialogHooks::setRecordOnly(bool on) {
    hooks().recordOnly = on;
}

void MessageDialogHooks::setNextFailure(const QString& message) {
    hooks().nextFailure = message.isNull() ? QStringLiteral("") : message;
}

QList<RecordedMessage> MessageDialogHooks::recorded() {
    return hooks().recorded;
}

QStringList MessageDialogHooks::recordedTexts() {
    QStringList texts;
    // std::as_const keeps the range loop from detaching the shared list.
    for (const RecordedMessage& message : std::as_const(hooks().recorded))
        texts << message.text;
    return texts;
}

void MessageDialogHooks::reset() {
    hooks() = HookState();
}

} // namespace orlendo
