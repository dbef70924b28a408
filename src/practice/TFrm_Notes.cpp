/*
 * Study notes dialog on top of QuestionDialog: one text field, loaded from and saved to the note
 * of the previewed question. The note is keyed by questionId, questionKind and the chapter's
 * FTreeID.
 */
#include "practice/TFrm_Notes.h"

#include "app/MainState.h"
#include "practice/StudyNotes.h"
#include "storage/DataModule.h"
#include "util/MessageDialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace orlendo {

TFrm_Notes::TFrm_Notes(TDm_Sqlite& dm, TMainState& state, QWidget* parent)
    : QuestionDialog(dm, state, QStringLiteral("笔记"), QSize(980, 289), PreviewWindow::Notes, parent) {
    setObjectName(QStringLiteral("Frm_Notes"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 337, 980, 165);
    Memo1->setPlaceholderText(QStringLiteral("在这里写下本题的笔记"));
    setTabOrder(Memo1, btnOk);
    // Focus goes to the field so the user can type at once.
    Memo1->setFocus();
}

void TFrm_Notes::open(TDm_Sqlite& dm, TMainState& state, QWidget* parent) {
    auto* window = new TFrm_Notes(dm, state, parent);
    window->exec();
}

void TFrm_Notes::loadStored() {
    Memo1->setPlainText(
        loadNote(m_dm.db(), {questionId(), questionKind(), m_state.LVData.FTreeID.toLongLong()}));
    // The cursor goes to the end, so typing adds to an existing note.
    Memo1->moveCursor(QTextCursor::End);
}

void TFrm_Notes::save() {
    // On a database error the window stays open with its text. Only a successful save reports and
    // closes.
    try {
        saveNote(m_dm.db(), {questionId(), questionKind(), m_state.LVData.FTreeID.toLongLong()},
                 Memo1->toPlainText());
    } catch (const DatabaseError& error) {
        ErrorBox(error.message()); // nothing stored; the note stays in the window
        return;
    }
    InfoDlg(QStringLiteral("笔记保存成功！"));
    accept();
}

} // namespace orlendo
