#include "enemies/snare.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/enemy_tile_collision.h"
#include "terrain/tile_collision.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kIdle = spr_snare_idle;
constexpr double kThrow = -6;
// the hero's pose when thrown
constexpr double kMinAbove = 40; // the hero's origin at least this far above the snare's
constexpr double kDrawAbove = 16;
constexpr double kDrawMargin = 128;
} // namespace

void oSnare::step() {
    if (flag(onGround) && move == 1 && sprite_index != spr_snare_bounce) walk();
    if (!flag(onGround) && !flag(onSlope)) xspeed = 0;
    fall_and_land(grav);

    // Walls in the direction of motion (its own column when standing) turn it in the air too.
    turn_at_ledge_or_wall({.ledge = move == 1, .air_turn = true}, [this] {
        sprite_set_framed(*this, spr_snare_turn, 0);
        xspeed = 0;
    });

    if (instance_exists<oPlayer>()) {
        const bool on_top = collision_rectangle<oPlayer>(x - 30, y - 60, x + 30, y - 50, this);
        oPlayer* first_hero = first<oPlayer>();
        if (on_top && real_ge(first_hero->yspeed, 0) && real_le(first_hero->y, y - kMinAbove) &&
            first_hero->ledge == 0 && first_hero->ring == 0) {
            for (oPlayer* p : with<oPlayer>()) {
                p->throw_up(kThrow);
                p->sprite_index = spr_player_jump_run;
                p->image_index = 0;
            }
            // A throw in mid-turn completes the turn at once.
            if (sprite_index == spr_snare_turn) dirx = -dirx;
            sprite_index = spr_snare_bounce;
            image_index = 0;
            xspeed = 0;
            audio_play_sound(snd_snare_bounce, 10, false);
            move = 1;
        }
    }
    move_by_speeds(Whole::y_only);
}

void oSnare::animation_end() {
    if (sprite_index == spr_snare_bounce) {
        sprite_set_framed(*this, spr_snare_walk, 0);
    } else if (sprite_index == spr_snare_turn) {
        dirx = -dirx;
        sprite_set_framed(*this, spr_snare_walk, 0);
    }
}

// The fist passes the snare by; the handler is there so the fist meets it without effect.
void oSnare::on_fist(oFist&) {}

void oSnare::outside_room() {
    instance_destroy();
}

void oSnare::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    const char* anim = nullptr;
    switch (static_cast<int>(sprite_index)) {
    case kIdle:
        anim = "anim_snare_idle";
        break;
    case spr_snare_turn:
        anim = "anim_snare_turn";
        break;
    case spr_snare_bounce:
        anim = "anim_snare_bounce";
        break;
    case spr_snare_walk:
        anim = "anim_snare_walk";
        break;
    default:
        return;
    }
    anim_draw_at(anim, *this, spr_snare_parts, x, y - kDrawAbove, dirx);
}

static KindRegistration<oSnare, oEnemy> reg("oSnare", [](KindBuilder<oSnare>& k) {
    register_walker(k);
    k.var("move", &oSnare::move);
    k.collision<oFist>(&oSnare::on_fist);
});

} // namespace kv
