#include <array>

#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "engine/sound/audio.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"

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

constexpr int kAfterFightMusic = 275, kBossSlot = 3, kMusicPriority = 10;

}  // namespace

std::span<const Look> mosquito_looks(int last_sprite) {
    return std::span<const Look>(kLooks).first(static_cast<size_t>(last_sprite - kLooks[0].sprite + 1));
}

namespace mosquito {

bool hard() { return real_eq(global.bossdifficulty, 1); }

void play_defeat_music() {
    stop_all_music();
    for (GameController* g : with<GameController>()) g->music[kBossSlot] = kAfterFightMusic;
    if (GameController* g = first<GameController>())
        audio_play_sound(g->music[kBossSlot], kMusicPriority, true);
}

bool sting_reaches_hero(const Instance& self) {
    if (self.sprite_index != kPoke || !(self.image_index > 20 && self.image_index < 28)) return false;
    return collision_line<oPlayer>(self.x, self.y, self.x + kPokeReach * self.image_xscale, self.y + kPokeDrop,
                                   &self) != nullptr;
}

void poke_sound(const Instance& self) {
    if (self.sprite_index == kPoke && real_eq(self.image_index, kPokeFrame) && !audio_is_playing(kSndPoke))
        audio_play_sound(kSndPoke, 1, false);
}

}  // namespace mosquito

}  // namespace kv
