#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace orlendo {

class Database;
class PictureButton;

// The score report: the rows of TBL_KNOWLEDGE_SCORE, one per question type of the paper just
// handed in. Leaving it by either control marks the exam window (right and wrong on its
// answer-status buttons) and closes it.
class TFrm_Knowledge : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Knowledge(Database& db, QWidget* parent = nullptr);

    // What leaving the report does to the exam window.
    void setMarkExamWindow(std::function<void()> mark) { m_markExamWindow = std::move(mark); }

    // Reloads the rows (also done each time the report is shown).
    void FormShow();

    QTableWidget* grid;
    // Any way of leaving (the button, the close picture, Esc) marks the exam window.
    void done(int result) override;

    QPushButton* SpeedButton1;
    PictureButton* imgClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SpeedButton1Click();
    void imgCloseClick();

    Database& m_db;
    std::function<void()> m_markExamWindow;
};

} // namespace orlendo
