// oPlayer: the hero. Its variables and their initial values are in player.h; this file has the
// kind's registration, the create event, the alarms, the room start, the debug-flight key and
// the step, which runs the stretches of the other player_*.cpp files in their fixed order.
#include "hero/player.h"

#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/draw_player.h"
#include "ids/kinds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kKeyQ = 81;

KindRegistration<oPlayer> reg("oPlayer", [](KindBuilder<oPlayer>& k) {
    // The variables that room creation code and other kinds set by name.
    k.var<double>("dirx", &oPlayer::dirx);
    k.var<double>("tiny", &oPlayer::tiny);
    k.var<double>("freeze", &oPlayer::freeze);
    k.var<double>("xspeed", &oPlayer::xspeed);
    k.var<double>("yspeed", &oPlayer::yspeed);
    k.var<double>("inviTimer", &oPlayer::inviTimer);
    k.var<double>("onGround", &oPlayer::onGround);
    k.var<double>("bossVictory", &oPlayer::bossVictory);
    k.var<double>("ledge", &oPlayer::ledge);
    k.var<double>("ring", &oPlayer::ring);
    k.var<int>("ringId", &oPlayer::ringId);
    k.var<double>("heli", &oPlayer::heli);
    k.var<double>("running", &oPlayer::running);
    k.var<double>("onIce", &oPlayer::onIce);
    k.var<double>("justringed", &oPlayer::justringed);
    k.var<double>("duck", &oPlayer::duck);
    k.var<double>("loadingFist", &oPlayer::loadingFist);
    k.var<double>("fistPower", &oPlayer::fistPower);
    k.var<double>("hurt", &oPlayer::hurt);
    k.var<double>("drown", &oPlayer::drown);
    k.var<double>("onPan", &oPlayer::onPan);
    k.var<double>("canHeli", &oPlayer::canHeli);
    k.var<double>("platydiff", &oPlayer::platydiff);
    k.var<double>("supermode", &oPlayer::supermode);
    k.key_press(kKeyQ, &oPlayer::key_q);
});

// The camera starts this far ahead of the hero in its facing, and this far above it.
constexpr double kCameraLead = 64;
constexpr double kCameraRise = 24;
// The animation states (sprites) of standing still, walking, running, jumping, about to fall,
// landing and falling: those his first steps choose, as the room's input has him stand, set off or
// fall.
constexpr int kStandingState = 0, kWalkingState = 1, kRunningState = 2, kJumpingState = 3,
              kToFallState = 4, kLandingState = 5, kFallingState = 6;

// The curse smoke: a drifting puff and a spark every half second while the curse lasts.
constexpr int kSprSpark = spr_fx_sparkle;
constexpr int kCurseSmokePeriod = 30;

} // namespace

void oPlayer::create() {
    // The member initialisers hold the initial values; these depend on the instance itself.
    camy = y - kCameraRise;
    camydes = y - kCameraRise;
    audio_listener_orientation(0, 0, 1, 0, -1, 0);
}

void oPlayer::alarm0() {
    canVine = 1;
}
void oPlayer::alarm1() {
    fistThrown = 0;
}
void oPlayer::alarm2() {
    hurt = 0;
}

void oPlayer::alarm4() {
    // Forget the ledge let go of, but not while hanging on one.
    if ((ledgexPrev != 0 || ledgeyPrev != 0) && !flag(ledge)) {
        ledgexPrev = 0;
        ledgeyPrev = 0;
    }
}

void oPlayer::alarm5() {
    fistCooldown = 0;
}
void oPlayer::alarm6() {
    hurtspeed = 1;
}

void oPlayer::alarm7() {
    if (auto* puff = instance_create_layer<oEffect>(x, y - 52, "Instances")) {
        puff->sprite_index = spr_curse_puff;
        puff->depth = -11;
        puff->hspeed = static_cast<float>(random_range(-2, 2));
        puff->vspeed = static_cast<float>(random_range(-3, -1));
    }
    // The random offsets are drawn in this order: x, then y.
    double sx = x + random_range(-8, 8);
    double sy = y - 48 + random_range(-16, 8);
    effect(sx, sy, kSprSpark, -11, 1);
    if (global.curse >= 0) alarm[7] = kCurseSmokePeriod;
}

void oPlayer::step() {
    step_input_and_speeds();
    step_collision();
    step_ground();
    step_fist_plant_fall();
    step_position();
    // A hero that fell out of the room has destroyed itself above and left a falling body; it
    // must not also die by health (drowned in the same step) and leave a second body.
    if (!destroyed()) step_death_by_health();
    step_animation();
}

void oPlayer::room_start() {
    if (!flag(global.dead) && global.savepos[0] == 0 && global.savepos[1] == 0) {
        global.savepos[0] = xstart;
        global.savepos[1] = ystart;
    }
    camx = dirx * kCameraLead;
    camxpos = dirx * kCameraLead;
    double w = camera_get_view_width(view_camera0), h = camera_get_view_height(view_camera0);
    camera_set_view_pos(view_camera0, static_cast<float>(x - w / 2 + dirx * kCameraLead),
                        static_cast<float>(y - h / 2 - kCameraRise));
    if (global.cheat[kCheatDarkKavlin] == 1) {
        // The dark double waits until the hero reaches its x.
        if (Instance* dark = instance_create_layer(x - 8, y, "Instances", kinds::oDarkKavlin))
            instance_set(*dark, "past", 1);
    }
    // The pictures of every pose are made with the room, not in the steps that first show them:
    // those of the pose he has now and of those his first steps choose (standing, walking or
    // running on the ground, jumping, falling and landing), whose animations are read with them,
    // before the room's first frame; the rest of his part sheet, a hundred-odd small parts,
    // after it.
    make_hero_state(*this, static_cast<int>(sprite_index), hero_part_sheet());
    for (const int state : {kStandingState, kWalkingState, kRunningState, kJumpingState,
                            kToFallState, kLandingState, kFallingState})
        make_hero_state(*this, state, hero_part_sheet());
    // The sheets of the powers he has come in with, which he may draw from his first steps.
    if (global.fistType == 1 || flag(global.superheli)) make_hero_power_sheets();
    sprite_art_ask_later([] {
        sprite_art_make(hero_part_sheet());
        // What his thrown fist draws.
        sprite_art_make(hero_fist_sprite());
    });
}

void oPlayer::key_q() {
    if (flag(global.debug)) debugFly = flag(debugFly) ? 0 : 1;
}

} // namespace kv
