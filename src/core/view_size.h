// The sizes of the view the game is seen through: 480 by 270 in the wide aspect ratio and 320 by
// 240 in the 4:3 one, which shows the middle of the wide view's area.
#pragma once

namespace kv {

constexpr int kWideViewWidth = 480, kWideViewHeight = 270;
constexpr int kNarrowViewWidth = 320, kNarrowViewHeight = 240;

} // namespace kv
