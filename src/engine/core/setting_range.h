// The numbers a setting (a room file's, a spawner's) may give a variable: within -kSettingLimit
// to kSettingLimit, or the narrower range a kind declares for a variable whose use needs one (a
// speed added every step, a number taken as a whole one or as an index), and the table whose
// names a setting may give in place of a number.
#pragma once

namespace kv {

constexpr double kSettingLimit = 16777216; // 2^24: every whole number up to it is exact in a float

struct SettingRange {
    double lo = -kSettingLimit, hi = kSettingLimit;
};

// The table a name stands in, and so the names a variable takes in place of its number: a
// variable that holds a kind takes only a kind's name, one that holds a room only a room's, and
// one declared with `none` no name at all.
enum class SettingName { none, kind, sprite, sound, room };

// The sort of sprite a variable that holds one takes, by the sprite table's kind: a part sheet
// (`part_sheet`: the pieces a cut-out figure is drawn from), or a sprite an instance shows or
// collides with whole (`whole`: a sprite, an animation state, an effect or a mask). A setting
// that gives a sprite of another sort gives the variable what it cannot use.
enum class SpriteSort { whole, part_sheet };

} // namespace kv
