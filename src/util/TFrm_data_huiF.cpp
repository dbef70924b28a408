/*
 * Runs the restore window. Browse takes an existing file only if isBackupFilePath accepts its
 * path. OK hands that path to the BankRestore object, which reports progress and one of four ends
 * through its callbacks. On a successful restore the window emits restored() before accepting, so
 * listeners can reread data while the dialog still exists. A refused file shows the reason and
 * keeps the window open with the bank unchanged.
 */
#include "util/TFrm_data_huiF.h"

#include "util/DataBackup.h"
#include "util/DataRestore.h"
#include "util/ErrorLog.h"
#include "util/FileDialogs.h"
#include "util/MessageDialogs.h"

#include <QDir>
#include <QLineEdit>

namespace orlendo {

namespace {
// Geometry for the shared DataFileWindow base; the values are used only by the base.
const DataFileWindow::Layout kLayout{{416, 179}, {12, 10}, {99, 9},    {361, 9, 25, 25},
                                     {12, 41},   104,      {129, 109}, {214, 109}};
} // namespace

TFrm_data_huiF::TFrm_data_huiF(TDm_Sqlite& dm, QWidget* parent)
    : DataFileWindow(QStringLiteral("数据还原"), QStringLiteral("TitleRestore.png"), kLayout, parent),
      m_restore(new BankRestore(dm, this)) {
    setObjectName(QStringLiteral("Frm_data_huiF"));
    m_restore->onProgress = [this](qint64 done, qint64 total) { showProgress(done, total); };
    // Every end clears the busy state first. Only Restored closes the window, and Cancelled stays
    // silent.
    m_restore->onFinished = [this](const BankRestore::Outcome& outcome) {
        setWorking(false);
        switch (outcome.end) {
        case BankRestore::End::Restored:
            InfoDlg(QStringLiteral("成功恢复数据！"));
            // Emitted before accept(), so slots run while this window is still open.
            Q_EMIT restored();
            accept();
            return;
        case BankRestore::End::Refused:
            // The restore object's reason for refusing is inserted into the message; nothing is
            // logged because nothing failed.
            InfoDlg(QStringLiteral("无法恢复：%1\n现有数据没有改动。").arg(outcome.detail));
            return;
        case BankRestore::End::Cancelled:
            return;
        case BankRestore::End::Failed:
            ProcessLog(QStringLiteral("数据还原失败：") + outcome.detail);
            InfoDlg(QStringLiteral("恢复失败，请重试!"));
            return;
        }
    };
}

void TFrm_data_huiF::browseClick() {
    const QString chosen = getOpenFileName(this, windowTitle(), dialogFolder(), kFileFilter);
    if (chosen.isEmpty())
        return;
    // A path that fails the check is rejected with a message, and the edit keeps its previous
    // text.
    if (!isBackupFilePath(chosen)) {
        InfoDlg(QStringLiteral("请恢复您备份的文件！"));
        return;
    }
    Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TFrm_data_huiF::okClick() {
    const QString source = Edit1->text().trimmed();
    if (source.isEmpty()) {
        InfoDlg(QStringLiteral("请选择恢复路径！"));
        return;
    }
    setWorking(true, QStringLiteral("正在恢复 %p%"));
    // The path goes back from native separators to '/', as in the backup window.
    m_restore->start(QDir::fromNativeSeparators(source));
}

void TFrm_data_huiF::cancelWork() {
    m_restore->cancel();
}

} // namespace orlendo
