#pragma once

#include "exam/ExamChoices.h"
#include "exam/PaperAssembly.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace orlendo {

class TDm_Sqlite;

// The exam of the main window: the choices the set-up made, and the one exam
// window open at a time. Every start goes through startExam().
class ExamSession : public QObject {
    Q_OBJECT
public:
    explicit ExamSession(TDm_Sqlite& dm, QObject* parent = nullptr);

    TExamChoices choices;

    // Starts an exam with `choices` and the counts of the loaded exam type:
    // draws the paper and shows it. While an exam window is open it is
    // brought to the front instead, and its paper is left alone. Returns true
    // when a new exam started; a paper that cannot be drawn is reported and
    // nothing changes.
    bool startExam();

    // The exam window open now, if any. The window that shows a paper
    // registers itself here, so no second exam overwrites its paper.
    bool examOpen() const { return !m_examWindow.isNull(); }
    QWidget* examWindow() const { return m_examWindow; }
    void setExamWindow(QWidget* window) { m_examWindow = window; }

    // The part list and then the exam notes, as the computer-based exam starts.
    void showPartListAndNotes();

    TDm_Sqlite& dataModule() { return m_dm; }
    // What the last start put on the paper.
    QVector<PaperPart> lastPaper() const { return m_lastPaper; }

private:
    bool assembleAndShow();

    TDm_Sqlite& m_dm;
    QPointer<QWidget> m_examWindow;
    QVector<PaperPart> m_lastPaper;
};

} // namespace orlendo
