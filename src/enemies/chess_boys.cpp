// The chess boys. Both fall under their own gravity, land with a sound and dust, stop at walls
// by the walkers' probe, hurt the hero on contact and are drawn on part sheet spr_chessboy1_parts;
// the first hops at the hero, the second dashes along its facing.
#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "enemies/toys.h"
#include "enemies/walker.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"

namespace kv {

namespace {
constexpr int kSheet = spr_chessboy1_parts;
constexpr int kIdle1 = spr_chessboy1_idle;
constexpr int kIdle2 = spr_chessboy2_idle;
constexpr int kLandSound = snd_small_land, kHopSound = snd_throw, kDashSound = snd_dash,
              kDeathSound = snd_enemy_death;
constexpr int kHitSound = snd_hit;
constexpr double kRest = 20; // steps after a landing before the next hop
constexpr double kHopSpeed = -6;
constexpr double kStripAhead = 160;
constexpr double kHopAbove = 96, kHopBelow = 16; // the hop strip about the feet
constexpr double kDashAbove = 48;                // the dash strip, up to the feet
constexpr double kDashLoopFrame = 5;

constexpr Look kLooks1[] = {{kIdle1, "anim_chessboy1_idle"},
                            {spr_chessboy1_jump, "anim_chessboy1_jump"},
                            {spr_chessboy1_hurt, "anim_chessboy1_hurt"}};
constexpr Look kLooks2[] = {{kIdle2, "anim_chessboy2_idle"},
                            {spr_chessboy2_dash, "anim_chessboy2_dash"},
                            {spr_chessboy2_hurt, "anim_chessboy2_hurt"}};

template <class T> void play_on(const T& self, int snd) {
    audio_play_sound_on(static_cast<int>(self.emi), snd, false, 1);
}

// The ground test after the tile scripts; true in the step of a landing, which stops the boy
// with its sound and dust.
template <class T> bool land_with_dust(T& self) {
    if (!self.land(self.ground_below())) return false;
    self.xspeed = 0;
    play_on(self, kLandSound);
    effect(self.x, self.y, spr_fx_dust_back, 6, 1);
    effect(self.x, self.y + 8, spr_fx_dust_front, -11, 1);
    return true;
}

template <class T> void move_and_touch(T& self) {
    self.move_by_speeds();
    if (instance_exists<oPlayer>() && self.template place_meeting<oPlayer>(self.x, self.y))
        hurtplayer();
}

// The knock-back away from the fist and, with no hit points left, the death into the hurt pose.
template <class T> void after_hit(T& self, const oFist& fist, int hurt_sprite) {
    self.xspeed = sign(self.x - fist.x);
    if (self.hp <= 0) enemy_die(self, hurt_sprite, kSheet, self.dirx, kDeathSound);
}

// Both boys are drawn from the one sheet in every pose they turn to; they stand in none as they
// are made (their kinds have no sprite), so nothing else asks for it.
void chessboy_pictures() {
    sprite_art_make(kSheet);
}

template <class T> void register_common(KindBuilder<T>& k) {
    k.pictures(chessboy_pictures);
    register_walker(k);
    k.var("hp", &T::hp);
    k.var("hurt", &T::hurt);
    k.var("emi", &T::emi);
    k.template collision<oFist>(&T::on_fist);
}
} // namespace

// ---- the hopping one ----

void oChessboy1::create() {
    emi = emitter_init(*this);
}

void oChessboy1::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oChessboy1::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}
void oChessboy1::outside_room() {
    instance_destroy();
}

void oChessboy1::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (groundtimer > 0) groundtimer -= 1;
    if (!flag(hurt) && !flag(onGround)) walk();
    fall(grav);
    collision_up_tile(*this, TileCategory::onground);
    collision_down_tile(*this, TileCategory::onground);
    collision_slope_tile_enemy(*this);
    if (land_with_dust(*this)) groundtimer = kRest;
    if (wall_ahead()) xspeed = 0;

    if (oPlayer* hero = first<oPlayer>()) {
        if (collision_rectangle<oPlayer>(x, y - kHopAbove, x + kStripAhead * dirx, y + kHopBelow,
                                         this) &&
            groundtimer == 0 && !flag(hurt) && flag(onGround)) {
            yspeed = kHopSpeed;
            play_on(*this, kHopSound);
        }
        dirx = hero->x < x ? -1 : 1; // after the hop test, which looked along last step's facing
    }
    move_and_touch(*this);
    sprite_set_framed(*this,
                      flag(hurt)       ? spr_chessboy1_hurt
                      : flag(onGround) ? kIdle1
                                       : spr_chessboy1_jump,
                      0);
}

void oChessboy1::animation_end() {
    if (sprite_index == spr_chessboy1_jump) image_index = static_cast<float>(image_number() - 1);
    if (sprite_index == spr_chessboy1_hurt && flag(hurt)) {
        hurt = 0;
        if (flag(onGround)) xspeed = 0;
    }
}

void oChessboy1::on_fist(oFist& fist) {
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    xspeed = yspeed = 0;
    groundtimer = 0;
    sprite_index = spr_chessboy1_hurt; // set directly, so that every hit starts the animation over
    image_index = 0;
    after_hit(*this, fist, spr_chessboy1_hurt);
}

void oChessboy1::draw() {
    draw_look(*this, kLooks1, kSheet, dirx);
}

// ---- the dashing one ----

void oChessboy2::create() {
    emi = emitter_init(*this);
}

void oChessboy2::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oChessboy2::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}
void oChessboy2::outside_room() {
    instance_destroy();
}

void oChessboy2::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (!flag(hurt) && flag(onGround) && flag(dash)) walk();
    if (!flag(onGround) && !flag(onSlope)) { // it drops straight down, and a dash ends
        xspeed = 0;
        dash = 0;
        fall(grav);
    }
    collision_down_tile(*this, TileCategory::onground);
    collision_slope_tile_enemy(*this);
    land_with_dust(*this);
    if (wall_ahead()) {
        if (flag(dash)) {
            dash = 0;
            turn = 1;
            play_on(*this, kLandSound);
            hurt = 1;
            sprite_index = spr_chessboy2_hurt;
            image_index = 0;
        }
        xspeed = 0;
    }
    if (instance_exists<oPlayer>() && flag(onGround) &&
        collision_rectangle<oPlayer>(x, y - kDashAbove, x + kStripAhead * dirx, y, this) &&
        !flag(dash) && !flag(hurt)) {
        dash = 1; // it moves from the next step on
        play_on(*this, kDashSound);
    }
    move_and_touch(*this);
    sprite_set_framed(*this,
                      flag(hurt)                     ? spr_chessboy2_hurt
                      : flag(onGround) && flag(dash) ? spr_chessboy2_dash
                                                     : kIdle2,
                      0);
}

void oChessboy2::animation_end() {
    if (sprite_index == spr_chessboy2_dash) image_index = kDashLoopFrame;
    if (sprite_index == spr_chessboy2_hurt && flag(hurt)) {
        hurt = 0;
        if (flag(onGround)) xspeed = 0;
        if (flag(turn)) {
            turn = 0;
            dirx = -dirx;
        }
    }
}

void oChessboy2::on_fist(oFist& fist) {
    if (!flag(onGround)) { // in the air the fist bounces off
        if (!fist.strike_once()) return;
        audio_play_sound(snd_fist_bounce, 1, false);
        return;
    }
    if (!enemy_take_hit(hp, fist, kHitSound)) return;
    hurt = 1;
    turn = dash = 0;
    xspeed = 0;
    sprite_index = spr_chessboy2_hurt;
    image_index = 0;
    if (oPlayer* hero = first<oPlayer>()) dirx = hero->x >= x ? 1 : -1;
    after_hit(*this, fist, spr_chessboy2_hurt);
}

void oChessboy2::draw() {
    draw_look(*this, kLooks2, kSheet, dirx);
}

static KindRegistration<oChessboy1> reg1("oChessboy1", [](KindBuilder<oChessboy1>& k) {
    register_common(k);
    k.var("groundtimer", &oChessboy1::groundtimer);
});

static KindRegistration<oChessboy2> reg2("oChessboy2", [](KindBuilder<oChessboy2>& k) {
    register_common(k);
    k.var("dash", &oChessboy2::dash);
    k.var("turn", &oChessboy2::turn);
});

} // namespace kv
