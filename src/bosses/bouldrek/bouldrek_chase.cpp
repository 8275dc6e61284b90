/*
 * Runs a chase from the hero's touch to the boss's exit: a starter publishes its `gen` and later
 * starts looping music, the chase moves by whichever sprite it wears, and a stopper ends it.
 * Collisions and the end of an animation switch the sprite and flags; step() turns those into
 * speeds and moves. `start` holds back sideways motion until the first landing, and `done` turns
 * gravity off for the exit. The music sits in one slot of the controllers, so whatever removes the
 * chase has to silence it there.
 */
#include "bosses/bouldrek/bouldrek_chase.h"

#include <array>

#include "bosses/bouldrek/bouldrek_rules.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/devices/boulder.h"
#include "rides/cue_marker.h"
#include "terrain/enemy_tile_collision.h"

namespace kv {

using namespace bouldrek;

namespace {
constexpr double kRunSpeed = 2, kJumpSpeed = 4, kFlySpeed = 3;
constexpr double kJumpFrame = 18, kJumpImpulse = -6;
// Both limits count: for a chase at (100, 200) a hero at (132, 296) is caught, one at x 133 or y
// 297 is not.
constexpr double kReachRight = 32, kReachBelow = 96; // the hero this near is shoved on
constexpr double kShove = 3;
constexpr int kLedgeLetGo = 10;
constexpr int kMusicSlot = 2;
constexpr int kMusicWait = 100;

constexpr std::array<Look, 3> kChaseLooks{{
    {spr_bouldrek_run, "anim_bouldrek_run"},
    {spr_bouldrek_jump, "anim_bouldrek_jump"},
    {spr_bouldrek_inair, "anim_bouldrek_inair"},
}};

// Stops the chase music on every controller where it plays.
void stop_chase_music() {
    for (GameController* g : with<GameController>())
        if (audio_is_playing(g->music[kMusicSlot])) audio_stop_sound(g->music[kMusicSlot]);
}

KindRegistration<oBouldrekChase> reg("oBouldrekChase", [](KindBuilder<oBouldrekChase>& k) {
    k.pictures([] { sprite_art_make(kSheet); }); // the run and the jump after his drop
    register_walker(k);
    k.var("start", &oBouldrekChase::start);
    k.var("done", &oBouldrekChase::done);
    k.collision<oFist>(&oBouldrekChase::on_fist);
    k.collision<oCueMarker>(&oBouldrekChase::on_marker);
    k.collision<oBouldrek_stopper>(&oBouldrekChase::on_stopper);
});
KindRegistration<oBouldrek_starter> reg_starter("oBouldrek_starter",
                                                [](KindBuilder<oBouldrek_starter>& k) {
                                                    k.var("done", &oBouldrek_starter::done);
                                                    k.var("gen", &oBouldrek_starter::gen);
                                                });
KindRegistration<oBouldrek_stopper>
    reg_stopper("oBouldrek_stopper", [](KindBuilder<oBouldrek_stopper>& k) {
        k.var("reactToPlayer", &oBouldrek_stopper::reactToPlayer);
        k.collision<oPlayer>(&oBouldrek_stopper::on_player);
    });
} // namespace

void oBouldrekChase::create() {
    sprite_index = kInAir;
}

void oBouldrekChase::step() {
    // Its gravity looks at the ground flag alone.
    if (!flag(done)) fall(grav, false);
    if (land_long_body()) {
        start = 0;
        sound(kSndThud);
        effect(x + 32, y, kDustBehind, 6, 1);
        effect(x + 32, y, kDustFront, kEffectDepth, 1);
        sprite_set_framed(*this, kRun, 0);
    }
    // A hero lagging behind, however far, is hurt and pushed on to the right.
    if (const oPlayer* hero = first<oPlayer>();
        hero && hero->x <= x + kReachRight && hero->y <= y + kReachBelow) {
        hurtplayer();
        for (oPlayer* p : with<oPlayer>()) {
            if (flag(p->ledge)) {
                p->ledge = 0;
                p->alarm[4] = kLedgeLetGo;
            }
            p->onIce = 1;
            p->xspeed = kShove;
        }
    }
    // Built afresh each step, so a state with no rule below stands still: the drop before the
    // first landing, and the jump's wind-up before frame 18.
    xspeed = 0;
    if (sprite_index == kRun && real_eq(start, 0)) {
        if (at_frame(*this, 6) || at_frame(*this, 19)) sound(kSndStep);
        xspeed = kRunSpeed;
    }
    if (sprite_index == kJump) {
        // The push up comes only when image_index is exactly 18, while the forward speed below
        // holds from 18 to the end of the animation.
        if (at_frame(*this, kJumpFrame)) {
            yspeed = kJumpImpulse;
            sound(kSndCrouch);
        }
        if (real_ge(image_index, kJumpFrame)) xspeed = kJumpSpeed;
    }
    if (sprite_index == kInAir && real_eq(start, 0)) xspeed = kFlySpeed;
    move_by_speeds();
}

// Only through the top: a chase leaving at a side or the bottom stays, and so does its music.
void oBouldrekChase::outside_room() {
    if (y >= 0) return;
    stop_chase_music();
    instance_destroy();
}

void oBouldrekChase::animation_end() {
    // The flight goes on at 3 pixels a step after 4 in the jump, until a landing in step() puts
    // the run back.
    if (sprite_index == kJump) sprite_set_framed(*this, kInAir, 0);
}

void oBouldrekChase::draw() {
    if (const char* anim = look_anim(kChaseLooks, sprite_index))
        anim_draw_self(anim, *this, kSheet, image_xscale);
}

void oBouldrekChase::on_fist(oFist& fist) {
    fist_bounces(fist);
}

void oBouldrekChase::on_marker(oCueMarker& marker) {
    // Gone at the first touch: a marker still overlapping on the next step would put the jump back
    // to frame 0 before it reached 18.
    marker.instance_destroy();
    sprite_set_framed(*this, kJump, 0);
}

void oBouldrekChase::on_stopper(oBouldrek_stopper& stopper) {
    stopper.instance_destroy();
    // With gravity off, the push of -6 at frame 18 isn't worn down, so he climbs until
    // outside_room() sees y below 0. It also keeps another stopper's on_player() from ending him
    // early.
    done = 1;
    sprite_set_framed(*this, kJump, 0);
}

void oBouldrek_starter::step() {
    if (!instance_exists<oPlayer>() || !place_meeting<oPlayer>(x, y) || !real_eq(done, 0)) return;
    sound(kSndCrouch);
    // Set at once: the starter lives on for 100 steps to wait for its alarm, and a hero standing
    // in it would keep putting that alarm back.
    done = 1;
    alarm[0] = kMusicWait;
    global.gendoor = gen;
}

// The music comes whether or not the chase is still there.
void oBouldrek_starter::alarm0() {
    for (GameController* g : with<GameController>()) {
        g->music[kMusicSlot] = mus_chase;
        audio_play_sound(mus_chase, 1, true);
    }
    instance_destroy();
}

void oBouldrek_stopper::on_player(oPlayer&) {
    const oBouldrekChase* chase = first<oBouldrekChase>();
    if (!flag(reactToPlayer) || !chase || !real_eq(chase->done, 0)) return;
    // Destroyed on the spot instead of leaving through outside_room(), so the music has to be
    // stopped here.
    for (oBouldrekChase* c : with<oBouldrekChase>())
        c->instance_destroy();
    stop_chase_music();
    sound(kSndCrouch);
    instance_destroy();
}

} // namespace kv
