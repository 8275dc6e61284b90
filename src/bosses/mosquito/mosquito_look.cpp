/*
 * Pairs each mosquito sprite with the name of its animation and hands out the leading part of that
 * table, so a caller picks its range by naming the last sprite it uses.
 */
#include <array>

#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr std::array<Look, 13> kLooks{{
    {spr_gnatrix_idle, "anim_gnatrix_idle"},
    {spr_gnatrix_poke, "anim_gnatrix_poke"},
    {spr_gnatrix_hurt, "anim_gnatrix_hurt"},
    {spr_gnatrix_dizzy, "anim_gnatrix_dizzy"},
    {spr_gnatrix_dash, "anim_gnatrix_dash"},
    {spr_gnatrix_talk, "anim_gnatrix_talk"},
    {spr_gnatrix_hold, "anim_gnatrix_hold"},
    {spr_gnatrix_shoot, "anim_gnatrix_shoot"},
    {spr_gnatrix_turn, "anim_gnatrix_turn"},
    {spr_gnatrix_dropped, "anim_gnatrix_dropped"},
    {spr_gnatrix_spike_small, "anim_gnatrix_spike_small"},
    {spr_gnatrix_spike_big, "anim_gnatrix_spike_big"},
    {spr_gnatrix_spike_medium, "anim_gnatrix_spike_medium"},
}};

} // namespace

std::span<const Look> mosquito_looks(int last_sprite) {
    // The sprite id stands in for an index, so the rows must follow the ids in order and without
    // gaps. Naming the first sprite gives 0 + 1 = 1 row; a count above 13 would break the
    // precondition of first().
    return std::span<const Look>(kLooks).first(
        static_cast<size_t>(last_sprite - kLooks[0].sprite + 1));
}

} // namespace kv
