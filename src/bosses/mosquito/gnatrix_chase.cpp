// The mosquito chasing the hero through a level, oGnatrixChace: it creeps right on its own, is
// dragged along so that it never falls more than 160 pixels behind, eases to 96 pixels above the
// hero, hurts and shoves a hero no more than 58 pixels ahead of it, and turns the fist back. At
// an oBlockMagic marker it leaves upwards and stays parked above the room.
#include "animation/animation.h"
#include "bosses/boss_steps.h"
#include "bosses/mosquito/mosquito.h"
#include "bosses/mosquito/mosquito_rules.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "ids/sprites.h"
#include "level/devices/magic_block.h"
#include "terrain/tiles.h"

namespace kv {

using namespace mosquito;

namespace {

constexpr int kStartAfter = 60;
constexpr float kCreep = 1;
constexpr double kAbove = 96, kEase = 0.05, kLeash = 160, kReach = 58;
constexpr double kZoneLeft = -58, kZoneTop = -32, kZoneRight = 50, kZoneBottom = 128;
constexpr float kShove = 3;
constexpr int kLedgeForget = 10;

KindRegistration<oGnatrixChace> reg("oGnatrixChace", [](KindBuilder<oGnatrixChace>& k) {
    k.var("out", &oGnatrixChace::out);
});

} // namespace

void oGnatrixChace::create() {
    sprite_index = kSpikeBig;
    alarm[0] = kStartAfter;
}

void oGnatrixChace::alarm0() {
    hspeed = kCreep;
    audio_play_sound(kSndPhase, 1, false);
}

void oGnatrixChace::step() {
    if (flag(out)) {
        leave_and_park(*this);
        return;
    }
    if (place_meeting<oBlockMagic>(x, y)) out = 1;
    if (oPlayer* hero = first<oPlayer>()) {
        y = static_cast<float>(lerp(y, hero->y - kAbove, kEase));
        if (x < hero->x - kLeash) x = static_cast<float>(hero->x - kLeash);
        if (hero->x <= x + kReach) {
            hurtplayer();
            if (flag(hero->ledge)) {
                hero->ledge = 0;
                hero->alarm[4] = kLedgeForget;
            }
            hero->onIce = 1;
            hero->xspeed = kShove;
        }
    }
    if (oFist* fist = collision_rectangle<oFist>(x + kZoneLeft, y + kZoneTop, x + kZoneRight,
                                                 y + kZoneBottom, this)) {
        if (!flag(fist->used)) audio_play_sound(kSndBounce, 1, false);
        fist->strike_once();
    }
}

void oGnatrixChace::draw() {
    anim_draw_self("anim_gnatrix_spike_big", *this, spr_gnat_skin2, 1);
}

void oGnatrixChace::room_start() {
    anim_make("anim_gnatrix_spike_big", anim_call(*this, spr_gnat_skin2, x, y, 1));
}

} // namespace kv
