#pragma once

namespace orlendo {

// Qt's own texts (standard dialog buttons, file dialogs) in Chinese. The translations are taken
// from the folder "translations" beside the program, else from Qt's installation; where neither
// has them, the texts stay as Qt has them. Needs the application object.
void installChineseTranslations();

} // namespace orlendo
