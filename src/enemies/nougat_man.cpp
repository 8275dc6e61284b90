#include "enemies/nougat_man.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/walker.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kPartSheet = spr_nougatman_parts;
constexpr double kNear = 8;      // how close the hero may come to either side of the box
constexpr double kPushOut = 16;  // where he is put, beyond the box
constexpr double kBandBelow = 8; // the push band reaches this far below the box
constexpr double kLedgeRegrab = 10;
constexpr Look kLooks[] = {{spr_nougatman_walk, "anim_nougatman_walk"},
                           {spr_nougatman_turn, "anim_nougatman_turn"}};

void put_hero_at(double x) {
    for (oPlayer* p : with<oPlayer>()) {
        p->x = static_cast<float>(x);
        if (flag(p->ledge)) {
            p->ledge = 0;
            p->alarm[4] = kLedgeRegrab;
        }
    }
}
} // namespace

void oNougatman::step() {
    if (sprite_index != spr_nougatman_turn) walk();
    fall_and_land(grav, false);
    // Walls and fence markers turn it: standing still through the turn on the ground, at once in
    // the air. It has no ledge test and walks off edges.
    turn_at_ledge_or_wall({.ledge = false, .marker = true}, [this] {
        sprite_set_framed(*this, spr_nougatman_turn, 0);
        xspeed = 0;
    });
    push_hero();
    move_by_speeds();
    if (sprite_index != spr_nougatman_turn) sprite_set_framed(*this, spr_nougatman_walk, 0);
}

// The hero is put beside the box, through any terrain, every step he comes near it; the left
// side is tested first, against the place the first push leaves him.
void oNougatman::push_hero() {
    oPlayer* hero = first<oPlayer>();
    if (!hero || !(hero->y > bbox_top() && hero->y < bbox_bottom() + kBandBelow)) return;
    if (hero->bbox_right() > bbox_left() - kNear && hero->x < x)
        put_hero_at(bbox_left() - kPushOut);
    if (hero->bbox_left() < bbox_right() + kNear && hero->x > x)
        put_hero_at(bbox_right() + kPushOut);
}

void oNougatman::animation_end() {
    if (sprite_index != spr_nougatman_turn) return;
    dirx = -dirx;
    sprite_set_framed(*this, spr_nougatman_walk, 0);
}

void oNougatman::on_fist(oFist& fist) {
    if (!fist.strike_once()) return;
    sound_here(snd_fist_bounce, fist.x, fist.y, false, 1);
}

void oNougatman::draw() {
    draw_look(*this, kLooks, kPartSheet, dirx);
}

void oNougatman::room_start() {
    make_look(*this, kLooks, kPartSheet);
}

static KindRegistration<oNougatman, oEnemy> reg("oNougatman", [](KindBuilder<oNougatman>& k) {
    register_walker(k);
    k.collision<oFist>(&oNougatman::on_fist);
});

} // namespace kv
