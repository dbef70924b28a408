/*
 * Builds the shared backup/restore frame on the strip dialog's panel from the positions in Layout,
 * and wires the three buttons to the subclass's browseClick, okClick and cancelWork. setWorking
 * switches between the idle state and the copy state, in which the busy flag blocks closing and
 * only 取消 stays usable. showProgress then moves the bar.
 */
#include "util/DataFileWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

namespace orlendo {

namespace {
const QSize kEditSize(259, 24);
const QSize kNoteSize(350, 60);
const QSize kButtonSize(73, 30);
} // namespace

const QString DataFileWindow::kFileFilter = QStringLiteral("All files (*.db3) (*)");
const QString DataFileWindow::kNote = QStringLiteral(
    "说明：重装系统或重新安装本软件时，请进行数据备份操作，重新安装本软件后，再进行数据还原操作。"
    "这样，可以保留原来的答题历史记录等重要数据。");

DataFileWindow::DataFileWindow(const QString& title, const QString& stripPicture, const Layout& layout,
                               QWidget* parent)
    : StripDialog(title, stripPicture, layout.client, parent) {
    lblFile = new QLabel(QStringLiteral("数据备份文件"), panel);
    lblFile->move(layout.label);
    lblFile->adjustSize();

    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setGeometry(QRect(layout.edit, kEditSize));

    btnBrowse = new QPushButton(QStringLiteral("..."), panel);
    btnBrowse->setGeometry(layout.browse);

    lblNote = new QLabel(kNote, panel);
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNote->setGeometry(QRect(layout.note, kNoteSize));

    progressBar = new QProgressBar(panel);
    // The bar sits 16 pixels below the note's top and is as wide as the note, in the room the note
    // leaves when it is hidden.
    progressBar->setGeometry(layout.note.x(), layout.note.y() + 16, kNoteSize.width(), 24);
    progressBar->setRange(0, 100);
    progressBar->hide();

    separator = new QFrame(panel);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(0, layout.separatorY, layout.client.width(), 2);

    btnOk = new QPushButton(QStringLiteral("确定"), panel);
    btnOk->setGeometry(QRect(layout.ok, kButtonSize));
    btnCancel = new QPushButton(QStringLiteral("取消"), panel);
    btnCancel->setGeometry(QRect(layout.cancel, kButtonSize));
    // Enter presses 确定.
    btnOk->setDefault(true);

    connect(btnBrowse, &QPushButton::clicked, this, [this] { browseClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { okClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &DataFileWindow::cancelClick);
}

void DataFileWindow::setWorking(bool working, const QString& format) {
    setBusy(working);
    btnBrowse->setEnabled(!working);
    btnOk->setEnabled(!working);
    lblNote->setVisible(!working);
    progressBar->setVisible(working);
    // The format and a zero value are set only when work starts; stopping leaves the last value on
    // the hidden bar.
    if (working) {
        progressBar->setFormat(format);
        progressBar->setValue(0);
    }
}

void DataFileWindow::showProgress(qint64 done, qint64 total) {
    // Whole percent, e.g. 3 MB done of 12 MB gives 25; an empty file (total 0) shows as full at
    // once.
    progressBar->setValue(total > 0 ? int(done * 100 / total) : 100);
}

QString DataFileWindow::dialogFolder() const {
    const QString chosen = Edit1->text().trimmed();
    // A chosen file that no longer exists still counts, as long as its folder does.
    if (!chosen.isEmpty() && QFileInfo(chosen).absoluteDir().exists())
        return QFileInfo(chosen).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location does not exist.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void DataFileWindow::cancelClick() {
    // While a copy runs, the subclass stops it; otherwise the window closes the usual way.
    if (isWorking())
        cancelWork();
    else
        reject();
}

} // namespace orlendo
