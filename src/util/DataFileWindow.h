#pragma once

#include "util/StripDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orlendo {

// The frame the backup and restore windows share: the chosen file in a read-only edit with "..."
// beside it, the note, a separator line and "确定" / "取消". While the file is copied, a progress
// bar takes the note's place, "取消" stops the copy and the window cannot be closed otherwise.
class DataFileWindow : public StripDialog {
    Q_OBJECT
public:
    // Places on the shaded panel under the title strip.
    struct Layout {
        QSize client;
        QPoint label;
        QPoint edit;
        QRect browse;
        QPoint note;
        int separatorY;
        QPoint ok;
        QPoint cancel;
    };

    // The one filter entry of the file dialogs: the text names *.db3, every file is shown.
    static const QString kFileFilter;
    static const QString kNote;

    DataFileWindow(const QString& title, const QString& stripPicture, const Layout& layout, QWidget* parent);

    QLabel* lblFile;
    QLineEdit* Edit1;
    QPushButton* btnBrowse;
    QLabel* lblNote;
    QFrame* separator;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QProgressBar* progressBar;

    bool isWorking() const { return isBusy(); }

protected:
    virtual void browseClick() = 0;
    virtual void okClick() = 0;
    // "取消" while working.
    virtual void cancelWork() = 0;

    // Shows the progress bar (with `format`, e.g. "正在备份 %p%") instead of the note, or the note again.
    void setWorking(bool working, const QString& format = {});
    void showProgress(qint64 done, qint64 total);
    // The folder the dialogs open in: the last chosen file's, else the user's documents.
    QString dialogFolder() const;

private:
    void cancelClick();
};

} // namespace orlendo
