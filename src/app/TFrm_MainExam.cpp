// The main window's entries to the exam: the two toolbar pictures.
#include "app/TFrm_Main.h"

#include "exam/ExamSession.h"
#include "exam/ExamSetup.h"
#include "exam/TFrm_PeopleMachineLogin.h"
#include "storage/DataModule.h"

namespace orlendo {

// Both toolbar pictures share one routine. Only the mode passed differs: cstStimuTest for the
// simulated test and cstPeopleMac for the computer-based exam.
void TFrm_Main::imgStimulationTestClick() {
    PeopleMacAndStimuTestPro(cstStimuTest);
}

void TFrm_Main::ImgPeopleMachineClick() {
    PeopleMacAndStimuTestPro(cstPeopleMac);
}

// The mode goes into the exam choices first, so the windows opened afterwards read it.
void TFrm_Main::PeopleMacAndStimuTestPro(int mode) {
    examSession->choices.PeopleMacOrStimuTest = mode;
    if (mode == cstStimuTest) {
        state.main_function_type = cstStimulateExam;
        // When CheckSameClick reports a repeat of the simulated test, nothing below runs and the
        // counts keep their values.
        if (CheckSameClick(cstStimulateExam))
            return;
        ShowPanel(cstStimulateExam);
    }
    // Both modes reset the counts in the base data before the exam window or panel is used.
    resetCountsToDefaults(m_dm.baseData());
    if (mode == cstPeopleMac) {
        auto* login = new TFrm_PeopleMachineLogin(*examSession);
        login->show();
    }
}

} // namespace orlendo
