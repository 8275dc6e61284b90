/*
 * Draws the two Quilbo actors through draw_look, each with its own pair of looks and both with one
 * parts sheet, and keeps the second one turned to the hero.
 */
#include "cutscenes/quilbo.h"

#include <array>

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr int kSheet = spr_quilbo1_parts;
constexpr std::array<Look, 2> kFirstLooks{
    {{spr_quilbo1, "anim_quilbo1"}, {spr_quilbo2, "anim_quilbo2"}}};
constexpr std::array<Look, 2> kSecondLooks{
    {{spr_quilbo3, "anim_quilbo3"}, {spr_quilbo4, "anim_quilbo4"}}};

KindRegistration<oCS_quilbo> reg1("oCS_quilbo");
KindRegistration<oCS_quilbo2> reg2("oCS_quilbo2");

} // namespace

void oCS_quilbo::draw() {
    // The fixed 1 in place of image_xscale keeps him facing one way.
    draw_look(*this, kFirstLooks, kSheet, 1);
}

void oCS_quilbo2::step() {
    // A hero at his x counts as to the right.
    if (oPlayer* hero = first<oPlayer>()) image_xscale = real_lt(hero->x, x) ? -1 : 1;
}

void oCS_quilbo2::animation_end() {
    // The pose spr_quilbo4 plays once and returns to spr_quilbo3 from its first frame; spr_quilbo3
    // is left to loop.
    if (sprite_index != spr_quilbo4) return;
    sprite_index = spr_quilbo3;
    image_index = 0;
}

void oCS_quilbo2::draw() {
    draw_look(*this, kSecondLooks, kSheet, image_xscale);
}

} // namespace kv
