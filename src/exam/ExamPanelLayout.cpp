/*
 * Places status buttons in a grid; e.g. index 7 sits at (50, 63).
 */
#include "exam/ExamPanelLayout.h"

namespace orlendo::exam_panel {

QPoint buttonPosition(int index) {
    return {10 + (index % iPerLine) * (iWidth + cstBtnLeftRightIntervel),
            cstTopPosBtn + (index / iPerLine) * (iHeight + cstBtnUpDownIntervel)};
}

} // namespace orlendo::exam_panel
