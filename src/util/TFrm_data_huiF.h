#pragma once

#include "util/DataFileWindow.h"

namespace orlendo {

class BankRestore;
class TDm_Sqlite;

// The restore window: "..." accepts only a file whose path holds the backup name, and "确定"
// checks that file and puts it in place of the bank, which the program then reads from. A file
// that is not a bank of this program is refused and the data stays as it was.
class TFrm_data_huiF : public DataFileWindow {
    Q_OBJECT
public:
    explicit TFrm_data_huiF(TDm_Sqlite& dm, QWidget* parent = nullptr);

Q_SIGNALS:
    // The restored bank is open: what is on screen from the old one is to be read again.
    void restored();

protected:
    void browseClick() override;
    void okClick() override;
    void cancelWork() override;

private:
    BankRestore* m_restore;
};

} // namespace orlendo
