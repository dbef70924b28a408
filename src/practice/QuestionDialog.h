#pragma once

#include "render/QuestionPreview.h"

#include "util/BusyDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace orlendo {

class HtmlView;
class PictureButton;
class TDm_Sqlite;
class WindowTitleBar;
struct TMainState;

// The frame the notes and feedback windows share: a borderless 1013 x 552 window centred on the
// desktop, the title bar with its close picture, the question of the last notes or feedback
// command (state.Error_Problem_Id) previewed in a lowered panel at (10, 42), and the "确定" and
// "退出" buttons. Shown modally; frees itself when closed.
class QuestionDialog : public BusyDialog {
    Q_OBJECT
public:
    QuestionDialog(TDm_Sqlite& dm, TMainState& state, const QString& title, const QSize& previewSize,
                   PreviewWindow previewKind, QWidget* parent);

    // The preview has been shown and the stored record loaded.
    bool isReady() const { return m_ready; }

    WindowTitleBar* titleBar;
    QLabel* Lbl_Title;
    PictureButton* imgClose;
    QFrame* previewPanel;
    HtmlView* previewView;
    QPushButton* btnOk;
    QPushButton* btnExit;

Q_SIGNALS:
    void ready();

protected:
    qint64 questionId() const;
    int questionKind() const; // the chapter's kind
    // After the preview: put the stored record into the controls.
    virtual void loadStored() = 0;
    // "确定".
    virtual void save() = 0;
    // While true, the window cannot be closed (Esc, the close picture and "退出" wait).
    void setBusy(bool busy);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    TDm_Sqlite& m_dm;
    TMainState& m_state;

private:
    void FormShow();

    PreviewWindow m_previewKind;
    bool m_shown = false;
    bool m_ready = false;
};

} // namespace orlendo
