#pragma once

#include "util/DataFileWindow.h"

namespace orlendo {

class BankBackup;
class TDm_Sqlite;

// The backup window: "..." proposes "Orlendo医药软件数据备份" + today's date in a save dialog, and
// "确定" copies the bank to the chosen file (replacing one of that name) with the progress shown.
class TFrm_data_bak : public DataFileWindow {
    Q_OBJECT
public:
    explicit TFrm_data_bak(TDm_Sqlite& dm, QWidget* parent = nullptr);

protected:
    void browseClick() override;
    void okClick() override;
    void cancelWork() override;

private:
    BankBackup* m_backup;
};

} // namespace orlendo
