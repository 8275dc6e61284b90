#include "items/boost_arrow.h"

#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBoost = 8;
constexpr int kRest = 60;
} // namespace

void oBoostArrow::alarm0() {
    cooldown = 0;
}

// Always towards positive x, whatever the arrow's scale or angle; a faster hero keeps its speed.
void oBoostArrow::on_player(oPlayer&) {
    if (flag(cooldown)) return;
    cooldown = 1;
    alarm[0] = kRest;
    if (first<oPlayer>()->xspeed <= kBoost)
        for (oPlayer* p : with<oPlayer>())
            p->xspeed = kBoost;
    audio_play_sound(snd_boost_arrow_boost, 1, false);
    effect(x, y, spr_fx_burst, -9, 1);
}

static KindRegistration<oBoostArrow> reg("oBoostArrow", [](KindBuilder<oBoostArrow>& k) {
    k.var("cooldown", &oBoostArrow::cooldown);
    k.collision<oPlayer>(&oBoostArrow::on_player);
});

} // namespace kv
