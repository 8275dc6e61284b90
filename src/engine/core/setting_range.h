// The numbers a setting (a room file's, a spawner's) may give a variable: within -kSettingLimit
// to kSettingLimit, or the narrower range a kind declares for a variable whose use needs one (a
// speed added every step, a number taken as a whole one or as an index).
#pragma once

namespace kv {

constexpr double kSettingLimit = 16777216; // 2^24: every whole number up to it is exact in a float

struct SettingRange {
    double lo = -kSettingLimit, hi = kSettingLimit;
};

} // namespace kv
