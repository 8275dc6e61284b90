#include "core/scripts.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {
constexpr double kTakeOff = -3;
constexpr int kBiteDelay = 15;
constexpr int kSecondChomp = 20;
constexpr int kChompSound = snd_snap;
// The watch box, relative to the origin: only above it.
constexpr double kBoxHalfWidth = 70, kBoxTop = 112, kBoxBottom = 24;
} // namespace

void oGrumbletChomp::create() {
    sprite_index = spr_grumblet_idle;
}

void oGrumbletChomp::step() {
    fall(grav, false);
    // It stands on the bounce tiles as on ground, so it never bounces, and on no slope.
    collision_down_tile(*this, TileCategory::onground);
    collision_down_tile(*this, tile_bounce_solid);
    collision_down_tile(*this, tile_bounce_platform);
    land(onground_tile(*this, 1, TileCategory::onground) ||
         onground_tile(*this, 1, tile_bounce_solid) ||
         onground_tile(*this, 1, tile_bounce_platform));
    if (instance_exists<oPlayer>()) {
        alert = collision_rectangle<oPlayer>(x - kBoxHalfWidth, y - kBoxTop, x + kBoxHalfWidth,
                                             y - kBoxBottom, this)
                    ? 1
                    : 0;
        dirx = first<oPlayer>()->x < x ? -1 : 1;
    }
    y += static_cast<float>(round(yspeed));
    if (flag(alert) && !flag(jump)) {
        jump = 1;
        sprite_set_framed(*this, spr_grumblet_mouth, 0);
        yspeed = kTakeOff;
        alarm[4] = kBiteDelay;
    }
    // With the ground of this step: the first take-off on the ground is undone here, and the
    // real one follows in the next step, once yspeed has lifted it off.
    if (flag(onGround)) {
        sprite_set_framed(*this, spr_grumblet_idle, 0);
        jump = 0;
    }
    grumblet::hero_contact(*this, dirx);
}

void oGrumbletChomp::alarm4() {
    sprite_set_framed(*this, spr_grumblet_chomp, 0);
    audio_play_sound(kChompSound, 1, false);
    alarm[5] = kSecondChomp;
}

void oGrumbletChomp::alarm5() {
    audio_play_sound(kChompSound, 1, false);
}

void oGrumbletChomp::animation_end() {
    if (sprite_index == spr_grumblet_chomp)
        sprite_set_framed(*this, spr_grumblet_fall, 0);
    else if (sprite_index == spr_grumblet_mouth || sprite_index == spr_grumblet_fall)
        image_index = static_cast<float>(image_number() - 1);
}

void oGrumbletChomp::on_fist(oFist& fist) {
    if (fist.used != 0) return;
    xspeed = 0;
    grumblet::fist_hit(*this, fist, dirx);
}

void oGrumbletChomp::draw() {
    if (const char* anim = grumblet::animation_of(sprite_index)) grumblet::draw(*this, anim, dirx);
}

static KindRegistration<oGrumbletChomp, oEnemy>
    reg("oGrumbletChomp", [](KindBuilder<oGrumbletChomp>& k) {
        grumblet::declare_pictures(k);
        register_walker(k);
        k.var("alert", &oGrumbletChomp::alert);
        k.var("jump", &oGrumbletChomp::jump);
        k.collision<oFist>(&oGrumbletChomp::on_fist);
    });

} // namespace kv
