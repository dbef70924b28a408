#pragma once

namespace orlendo {

// The windows name Windows fonts (微软雅黑, 宋体, Tahoma, Arial). Where one
// is missing, as on a fresh Linux machine, it is replaced by an installed
// font that has the Chinese characters (Noto CJK), so no text shows as boxes.
// Sets the application font to 微软雅黑 (or its stand-in). Needs the application object.
void installChineseFonts();

} // namespace orlendo
