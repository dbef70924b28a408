#pragma once

#include "app/MainState.h"

#include <QWidget>

class QLabel;

namespace orlendo {

class PictureButton;
class TDm_Sqlite;

// The window the user works in: borderless, with its own title bar. Closing
// it (after confirmation) ends the program.
class TFrm_Main : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Main(TDm_Sqlite& dm, QWidget* parent = nullptr);

    TMainState state;

    QWidget* rzpnlTop;
    QLabel* Label1;
    PictureButton* imgClose;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void imgCloseClick();

    TDm_Sqlite& m_dm;
    bool m_shown = false;
};

} // namespace orlendo
