#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace orlendo {

// The picture shown while the program starts. Its timer runs from creation;
// on the first tick the splash hides and asks for the main window.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(int intervalMs = 5000, QWidget* parent = nullptr);

    // Left = (screen width - width) / 2, Top = (screen height - height) / 2 - 60,
    // truncated toward zero; negative on a screen smaller than the splash.
    static QPoint placement(const QSize& screen, const QSize& window);

    QWidget* Panel1;
    QLabel* Image1;
    QTimer Timer1;

Q_SIGNALS:
    // The splash is hidden: time for the main window.
    void handOver();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void Timer1Timer();

    bool m_tickWaiting = false;
};

} // namespace orlendo
