/*
 * Runs the backup window. The browse click proposes a dated file name in a save dialog, and the OK
 * click starts the copy through the BankBackup object. That object's callbacks then drive the
 * progress bar and the final message. Every path that sets the busy state is paired with
 * setWorking(false): each finished branch and the catch around start. Cancelling is passed to the
 * backup object, which reports back through the same onFinished callback.
 */
#include "util/TFrm_data_bak.h"

#include "storage/Database.h"
#include "util/Clock.h"
#include "util/DataBackup.h"
#include "util/ErrorLog.h"
#include "util/FileDialogs.h"
#include "util/MessageDialogs.h"

#include <QDir>
#include <QLineEdit>

namespace orlendo {

namespace {
// Geometry handed to the shared DataFileWindow base for this window's placement; the values are
// used only by the base.
const DataFileWindow::Layout kLayout{{428, 186}, {19, 14}, {106, 12},  {369, 12, 25, 24},
                                     {19, 42},   109,      {127, 115}, {215, 115}};
} // namespace

TFrm_data_bak::TFrm_data_bak(TDm_Sqlite& dm, QWidget* parent)
    : DataFileWindow(QStringLiteral("数据备份"), QStringLiteral("TitleBackup.png"), kLayout, parent),
      m_backup(new BankBackup(dm, this)) {
    setObjectName(QStringLiteral("Frm_data_bak"));
    // The lambdas capture this, and the backup object is created with this window as its parent,
    // so the callbacks are tied to this window's lifetime.
    m_backup->onProgress = [this](qint64 done, qint64 total) { showProgress(done, total); };
    m_backup->onFinished = [this](const CopyResult& result) {
        setWorking(false);
        // Every end clears the busy state first. Only Done closes the window. Cancelled stays
        // silent because the user asked for it. Failed logs the error text and asks the user to
        // retry.
        switch (result.end) {
        case CopyResult::End::Done:
            InfoDlg(QStringLiteral("备份成功！"));
            accept();
            return;
        case CopyResult::End::Cancelled:
            return;
        case CopyResult::End::Failed:
            ProcessLog(QStringLiteral("数据备份失败：") + result.error);
            InfoDlg(QStringLiteral("备份失败，请重试！"));
            return;
        }
    };
}

void TFrm_data_bak::browseClick() {
    // Today's date comes from the program's Clock rather than the system clock directly, and the
    // proposed name is joined onto dialogFolder() so the save dialog opens there.
    const QString proposed = QDir(dialogFolder()).filePath(proposedBackupName(Clock::current().now().date()));
    const QString chosen = getSaveFileName(this, windowTitle(), proposed, kFileFilter);
    // An empty result means the dialog was dismissed, and the edit keeps whatever path it held
    // before.
    if (!chosen.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TFrm_data_bak::okClick() {
    const QString target = Edit1->text().trimmed();
    // A path of only spaces trims to empty and is refused here, before any busy state is set.
    if (target.isEmpty()) {
        InfoDlg(QStringLiteral("请选择备份路径！"));
        return;
    }
    // Busy state goes on before start. If start throws a DatabaseError, the catch below undoes it
    // and reports the error the same way the Failed branch of onFinished does.
    setWorking(true, QStringLiteral("正在备份 %p%"));
    try {
        // The edit shows native separators, so they are turned back into '/' before the path
        // reaches the copy.
        m_backup->start(QDir::fromNativeSeparators(target));
    } catch (const DatabaseError& error) {
        setWorking(false);
        ProcessLog(QStringLiteral("数据备份失败：") + error.message());
        InfoDlg(QStringLiteral("备份失败，请重试！"));
    }
}

void TFrm_data_bak::cancelWork() {
    // Only forwards the request; the window leaves its busy state when onFinished reports
    // Cancelled or another end.
    m_backup->cancel();
}

} // namespace orlendo
