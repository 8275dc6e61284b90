// The saxophone boss chasing the hero, oBrassoloChase: after 120 steps he runs right at 2 pixels
// a step, shoves on a hero who is not 33 pixels ahead of him, jumps at a cue marker (and stops
// at one from x 4300 on) and knocks stuck bad notes loose. Good notes lower his bar and
// `global.saxHp`, the health the arena starts from; the chase has no defeat.
#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "enemies/music/music.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "rides/cue_marker.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr int kStartAfter = 120;
constexpr double kShoveLine = 32, kShoveTo = 33;
constexpr double kRunSpeed = 2, kJumpSpeed = 3, kTakeOff = -5, kTakeOffFrame = 8;
constexpr double kStopFrom = 4300;
constexpr double kDustAhead = 32, kLandShake = 8;
constexpr double kFreedSpeed = 3;

KindRegistration<oBrassoloChase> reg("oBrassoloChase", [](KindBuilder<oBrassoloChase>& k) {
    k.pictures(meeting_pictures);
    register_walker(k);
    k.collision<oFist>(&oBrassoloChase::on_fist);
    k.collision<oGoodNote>(&oBrassoloChase::on_good_note);
    k.collision<oBadNote>(&oBrassoloChase::on_bad_note);
    k.collision<oCueMarker>(&oBrassoloChase::on_marker);
});

} // namespace

void oBrassoloChase::create() {
    alarm[0] = kStartAfter;
    if (real_lt(global.saxHp, kBarHp)) global.saxHp = kBarHp;
    make_bar(kBarHp);
}

void oBrassoloChase::alarm0() {
    sprite_set_framed(*this, kWalk, 0);
}

void oBrassoloChase::step() {
    // His gravity looks at the ground flag alone.
    fall(grav, false);
    if (land_on_ground()) {
        screenshake(kLandShake);
        sound(kSndStep);
        sound(kSndLand);
        effect(x + kDustAhead, y, kDustBack, 6, 1);
        effect(x + kDustAhead, y, kDust, kEffectDepth, 1);
        sprite_set_framed(*this, kWalk, 0);
    }

    if (const oPlayer* hero = first<oPlayer>(); hero && real_le(hero->x, x + kShoveLine)) {
        for (oPlayer* p : with<oPlayer>())
            p->x = static_cast<float>(x + kShoveTo);
        shove_hero();
    }

    if (in_pose(*this, kWalk)) {
        if (at_frame(*this, 0) || at_frame(*this, 25)) sound(kSndStep);
        xspeed = kRunSpeed;
    } else {
        xspeed = 0;
    }

    if (in_pose(*this, kJump)) {
        if (at_frame(*this, kTakeOffFrame)) yspeed = kTakeOff;
        if (real_ge(image_index, kTakeOffFrame)) xspeed = kJumpSpeed;
    }

    move_by_speeds();
}

void oBrassoloChase::on_fist(oFist&) {
    fist_bounce();
}

void oBrassoloChase::on_good_note(oGoodNote& note) {
    good_note_burst(note);
    if (flag(onGround) && !in_pose(*this, kJump)) sprite_set_framed(*this, kHurt, 0);
    global.saxHp -= 1;
    bar_lose_point();
    note.instance_destroy();
}

void oBrassoloChase::on_bad_note(oBadNote& note) {
    if (!flag(note.stuck)) return;
    note.stuck = 0;
    note.dirx = 1;
    note.movespeed = kFreedSpeed;
}

void oBrassoloChase::on_marker(oCueMarker& marker) {
    marker.instance_destroy();
    if (real_lt(x, kStopFrom)) {
        sprite_set_framed(*this, kJump, 0);
    } else {
        xspeed = 0;
        sprite_set_framed(*this, kIdle, 0);
    }
}

void oBrassoloChase::outside_room() {
    if (x > room_width()) instance_destroy();
}

void oBrassoloChase::animation_end() {
    if (in_pose(*this, kHurt))
        sprite_set_framed(*this, kWalk, 0);
    else if (in_pose(*this, kJump))
        image_index = static_cast<float>(image_number() - 1);
}

void oBrassoloChase::draw() {
    brassolo::draw(*this, kSheet);
}

void oBrassoloChase::room_start() {
    make_look(*this, kLooks, kSheet);
}

} // namespace kv
