#include "enemies/fish/teeth_fish.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kPartSheet = spr_teethfish_parts;
constexpr double kBoxAhead = 64, kBoxAbove = 64; // the leap box, down to the water line
constexpr double kLeapSpeed = 2.5, kLeapRise = -5.5, kGravity = 0.2;
constexpr double kBiteFrame = 14, kBiteHold = 13, kBiteGoesOn = 15;
constexpr int kBitePause = 30;
constexpr double kCourseProbe = 16;
constexpr TileValue kCourseEnd = tile_marker; // the marker tile that bounds its course
constexpr int kLeapSound = snd_snap;
constexpr double kSplashDepth = -12;
constexpr double kDeathPop = -1;

constexpr Look kLooks[] = {
    {spr_teethfish_swim, "anim_teethfish_swim"},
    {spr_teethfish_turn, "anim_teethfish_turn"},
    {spr_teethfish_jump, "anim_teethfish_jump"},
    {spr_teethfish_die, "anim_teethfish_die"},
};
} // namespace

void oFishTeeth::create() {
    xspeed = dirx; // a dirx set after the create keeps this until the first leap or turn
    sprite_index = spr_teethfish_swim;
}

void oFishTeeth::step() {
    if (flag(dead)) return;
    if (instance_exists<oPlayer>()) {
        if (collision_rectangle<oPlayer>(x, y - kBoxAbove, x + kBoxAhead * dirx, y, this) &&
            !flag(attack) && sprite_index != spr_teethfish_turn) {
            xspeed = kLeapSpeed * dirx;
            attack = 1;
            sprite_set_framed(*this, spr_teethfish_jump, 0);
            vspeed = kLeapRise;
            gravity = kGravity;
            sound_here(kLeapSound, x, y, false, 1);
        }
        if (flag(attack) && place_meeting<oPlayer>(x, y)) hurtplayer();
    }
    if (sprite_index == spr_teethfish_jump && real_eq(image_index, kBiteFrame)) {
        image_speed = 0;
        image_index = kBiteHold;
        alarm[0] = kBitePause;
    }
    if (real_gt(vspeed, 0) && real_ge(y, ystart)) { // back in the water, exactly at its line
        vspeed = 0;
        gravity = 0;
        y = ystart;
        attack = 0;
        xspeed = dirx;
        sprite_set_framed(*this, spr_teethfish_swim, 0);
        sound_here(snd_splash, x, y, false, 1);
        effect(x, y, spr_fx_splash, kSplashDepth, 1);
    }
    // The end of its course: in a leap it only stops going sideways, and turns once back in.
    const double fx = x + kCourseProbe * dirx;
    if (tile_at(*this, fx, y, kCourseEnd) || fx < 0 || fx > room_width()) {
        xspeed = 0;
        if (!flag(attack)) sprite_set_framed(*this, spr_teethfish_turn, 0);
    }
    x += static_cast<float>(xspeed);
}

void oFishTeeth::alarm0() { // the bite pause is over
    image_speed = 1;
    image_index = kBiteGoesOn;
}

void oFishTeeth::animation_end() {
    switch (static_cast<int>(sprite_index)) {
    case spr_teethfish_die:
        image_speed = 0;
        image_index = static_cast<float>(image_number() - 1);
        break;
    case spr_teethfish_swim:
        image_index = 0;
        break;
    case spr_teethfish_turn:
        dirx = -dirx;
        xspeed = dirx;
        sprite_index = spr_teethfish_swim;
        image_index = 0;
        break;
    case spr_teethfish_jump:
        image_index = static_cast<float>(image_number() - 1);
        break; // held until the splash
    default:
        break;
    }
}

void oFishTeeth::on_fist(oFist& fist) {
    // The fist passes through a swimming fish; the riding hero's shot hits it anywhere.
    if (flag(fist.used) || flag(dead) ||
        (!flag(attack) && fist.object_index != kind_of<oVimbo_shot>()))
        return;
    fist.strike();
    xspeed = 0;
    alarm[0] = -1;
    image_speed = 1;
    sprite_set_framed(*this, spr_teethfish_die, 0);
    audio_play_sound(snd_hit, 10, false);
    dead = 1;
    vspeed = kDeathPop;
    gravity = kGravity;
}

void oFishTeeth::outside_room() {
    if (flag(dead)) instance_destroy();
}

void oFishTeeth::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

// Its poses: the kind has no sprite of its own, so a spawner that makes it brings no pose whose
// figure would come with it.
static void teeth_fish_pictures() {
    make_looks(kLooks, kPartSheet);
}

static KindRegistration<oFishTeeth, oEnemy> reg("oFishTeeth", [](KindBuilder<oFishTeeth>& k) {
    k.pictures(teeth_fish_pictures);
    k.var("dirx", &oFishTeeth::dirx);
    k.var("xspeed", &oFishTeeth::xspeed);
    k.var("attack", &oFishTeeth::attack);
    k.var("dead", &oFishTeeth::dead);
    k.collision<oFist>(&oFishTeeth::on_fist);
});

} // namespace kv
