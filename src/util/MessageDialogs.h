#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace orlendo {

// Modal results of the message boxes.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrNo = 7;

// Shows `AText` in the information box and returns when the user has closed it.
// A failure while showing the box is logged, never passed on.
void InfoDlg(const QString& AText);

// Asks `AText` with OK and Cancel: 1 for OK (button or Enter), 2 for Cancel,
// the close picture, or a failure to show the box (logged).
int OKCancelDlg(const QString& AText);

// The platform's plain message box, for the few places that use it instead of InfoDlg; the
// caption is the program's name unless given, and `owner` the window it belongs to.
void PlainMessageBox(const QString& text);
void PlainMessageBox(const QString& text, const QString& caption, QWidget* owner = nullptr);

// The application's standard error box: a failure that escaped an event handler.
void ErrorBox(const QString& text);

enum class MessageKind { Info, OkCancel, Plain, Error };

struct RecordedMessage {
    MessageKind kind;
    QString text;
};

// Test hooks: no modal box may block a test. A queued answer makes the next
// InfoDlg or OKCancelDlg show nothing, record its text and return that
// answer. While answers are queued, and in record-only mode, every box
// (plain and error boxes too, which take no answer) records its text
// without showing; OKCancelDlg with no answer left then answers 2.
class MessageDialogHooks {
public:
    static void setNextAnswer(int answer);
    static void setRecordOnly(bool on);
    // The next InfoDlg/OKCancelDlg fails while showing, with a std::runtime_error carrying `message`.
    static void setNextFailure(const QString& message);
    static QList<RecordedMessage> recorded();
    static QStringList recordedTexts();
    static void reset();
};

} // namespace orlendo
