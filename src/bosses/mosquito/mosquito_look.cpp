#include <array>

#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"

namespace kv {

namespace {

constexpr std::array<Look, 13> kLooks{{
    {194, "anim_gnatrix_idle"},
    {195, "anim_gnatrix_poke"},
    {196, "anim_gnatrix_hurt"},
    {197, "anim_gnatrix_dizzy"},
    {198, "anim_gnatrix_dash"},
    {199, "anim_gnatrix_talk"},
    {200, "anim_gnatrix_hold"},
    {201, "anim_gnatrix_shoot"},
    {202, "anim_gnatrix_turn"},
    {203, "anim_gnatrix_dropped"},
    {204, "anim_gnatrix_spike_small"},
    {205, "anim_gnatrix_spike_big"},
    {206, "anim_gnatrix_spike_medium"},
}};

} // namespace

std::span<const Look> mosquito_looks(int last_sprite) {
    return std::span<const Look>(kLooks).first(
        static_cast<size_t>(last_sprite - kLooks[0].sprite + 1));
}

} // namespace kv
