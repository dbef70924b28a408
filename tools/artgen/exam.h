#pragma once

// The exam simulation: the login and candidate windows of the computer-based
// exam and the parts of the exam window. Their buttons are shared button faces.

#include "paint.h"

namespace artgen {

// Full-screen grounds, shown stretched: nothing in them has to line up.
Draw loginBackground();
Draw candidateBackground();

// The login card behind the title, the admission number and the two buttons.
Draw loginPanel();
// The rules of the exam room, under the card on the left.
Draw loginNotice();
// An exam computer, under the card on the right.
Draw loginIllustration();

// The frame behind the candidate's data, the photo place and a reminder.
Draw candidateFrame();
Draw candidatePhoto();
Draw candidateNotice();

// The exam window's header, centre and footer grounds (shown stretched).
Draw examHeader();
Draw examCentre();
Draw examFooter();

} // namespace artgen
