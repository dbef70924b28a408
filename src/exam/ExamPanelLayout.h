#pragma once

#include <QPoint>

namespace orlendo::exam_panel {

// Layout of the exam window's answer-status panel: one group box per part, 6 buttons of 30 x 28
// per row with gaps of 10, the first row 25 below the box's top. The box's height follows the
// same rule as the practice window's (groupBoxHeight).
constexpr int iPerLine = 6;
constexpr int iWidth = 30;
constexpr int iHeight = 28;
constexpr int cstBtnLeftRightIntervel = 10;
constexpr int cstBtnUpDownIntervel = 10;
constexpr int cstTopPosBtn = 25;
constexpr int cstGBIntervel = 10;
constexpr int kGroupBoxWidth = 250;

// Position in its group box of the button of the `index`-th question of a part (from 0).
QPoint buttonPosition(int index);

} // namespace orlendo::exam_panel
