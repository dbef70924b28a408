// The main window's home-page services: the exam-date countdown, backup and restore, the update check.

#include "app/ExamCountdown.h"
#include "app/HomePage.h"
#include "app/SoftwareUpdate.h"
#include "app/TFrm_Main.h"
#include "app/TFrm_SetDate.h"
#include "practice/SearchJob.h"
#include "storage/DataModule.h"
#include "util/Clock.h"
#include "util/MessageDialogs.h"
#include "util/TFrm_data_bak.h"
#include "util/TFrm_data_huiF.h"

namespace orlendo {

void TFrm_Main::Label2Click() {
    if (!Frm_SetDate) {
        Frm_SetDate = new TFrm_SetDate(m_dm, this);
        connect(Frm_SetDate, &TFrm_SetDate::countdownChanged, rzpnlHome_Right, &HomePage::setCountdown);
    }
    Frm_SetDate->exec();
}

void TFrm_Main::Image1Click() {
    if (!Frm_data_bak)
        Frm_data_bak = new TFrm_data_bak(m_dm, this);
    Frm_data_bak->exec();
}

void TFrm_Main::Image12Click() {
    if (!Frm_data_huiF) {
        Frm_data_huiF = new TFrm_data_huiF(m_dm, this);
        connect(Frm_data_huiF, &TFrm_data_huiF::restored, this, &TFrm_Main::showRestoredData);
    }
    // A search still running would write its list into the bank being replaced.
    if (m_search)
        m_search->cancel();
    Frm_data_huiF->exec();
}

void TFrm_Main::showRestoredData() {
    // The lists and chapters are read again when next opened; what the home page and the
    // outline already show comes from the old bank.
    try {
        rzpnlHome_Right->setCountdown(homeCountdownDays(m_dm.db(), Clock::current().now()));
        reloadExamOutline();
    } catch (const DatabaseError& error) {
        ErrorBox(error.message());
    }
}

void TFrm_Main::Img_SoftUpdateClick() {
    softwareUpdate->Img_SoftUpdateClick();
}

} // namespace orlendo
