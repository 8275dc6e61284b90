/*
 * Waits in the air until the hero enters a box above it, then hops, poses and dashes sideways.
 * step starts the sequence, and the alarms carry it on in a chain: alarm4 shows the dash pose,
 * alarm5 sets the speed, alarm6 allows removal. The jump flag marks the sequence as begun and is
 * not cleared here, so it runs once.
 */
#include "core/scripts.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kHop = -3;
constexpr int kPoseDelay = 40;
constexpr int kDashDelay = 5;
constexpr int kGoDelay = 120;
constexpr double kDashSpeed = 6;
constexpr int kDashSound = snd_dash;
constexpr double kKeepMargin = 120;
constexpr double kBoxHalfWidth = 98, kBoxTop = 192, kBoxBottom = 4;
} // namespace

void oGrumbletDash::create() {
    sprite_index = spr_grumblet_idle;
}

void oGrumbletDash::step() {
    // go is set 120 steps after the dash begins; until then this test cannot remove it, however
    // far it is from the view.
    if (flag(go) && !in_view(*this, kKeepMargin)) instance_destroy();
    // Gravity only up to 0: rounded, the speed just above 0 never moves it, so it hangs.
    if (real_le(yspeed, 0)) yspeed += grav;
    if (instance_exists<oPlayer>()) {
        alert = collision_rectangle<oPlayer>(x - kBoxHalfWidth, y - kBoxTop, x + kBoxHalfWidth,
                                             y - kBoxBottom, this)
                    ? 1
                    : 0;
        // The facing follows the hero only before the hop. Afterwards it is fixed, so alarm5
        // dashes the way it faced at the hop even if the hero has since crossed over.
        if (!flag(jump)) dirx = first<oPlayer>()->x < x ? -1 : 1;
    }
    move_by_speeds(Whole::y_only);
    if (flag(alert) && !flag(jump)) {
        jump = 1;
        sprite_set_framed(*this, spr_grumblet_mouth, 0);
        // Set after this step's move, so the hop first shows in the next step, when gravity has
        // already taken its share.
        yspeed = kHop;
        alarm[4] = kPoseDelay;
    }
    grumblet::hero_contact(*this, dirx);
}

void oGrumbletDash::alarm4() {
    sprite_set_framed(*this, spr_grumblet_dash, 0);
    // The dash itself starts 40 + 5 = 45 steps after the hop.
    alarm[5] = kDashDelay;
}

void oGrumbletDash::alarm5() {
    audio_play_sound(kDashSound, 1, false);
    xspeed = dirx * kDashSpeed;
    alarm[6] = kGoDelay;
}

void oGrumbletDash::alarm6() {
    go = 1;
}

void oGrumbletDash::outside_room() {
    instance_destroy();
}

void oGrumbletDash::animation_end() {
    // Holds the last frame of both poses, as they would otherwise loop while the alarms run.
    if (sprite_index == spr_grumblet_mouth || sprite_index == spr_grumblet_dash)
        image_index = static_cast<float>(image_number() - 1);
}

void oGrumbletDash::on_fist(oFist& fist) {
    // Tested before the speed is cleared, so a spent fist does not halt a dash.
    if (fist.used != 0) return;
    xspeed = 0;
    grumblet::fist_hit(*this, fist, dirx);
}

void oGrumbletDash::draw() {
    if (const char* anim = grumblet::animation_of(sprite_index)) grumblet::draw(*this, anim, dirx);
}

static KindRegistration<oGrumbletDash, oEnemy> reg("oGrumbletDash",
                                                   [](KindBuilder<oGrumbletDash>& k) {
                                                       grumblet::declare_pictures(k);
                                                       register_walker(k);
                                                       k.var("alert", &oGrumbletDash::alert);
                                                       k.var("jump", &oGrumbletDash::jump);
                                                       k.var("go", &oGrumbletDash::go);
                                                       k.collision<oFist>(&oGrumbletDash::on_fist);
                                                   });

} // namespace kv
