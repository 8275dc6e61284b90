/*
 * Runs the standing parts of the UFO's route: blocks that tell it which way to fly, and levers
 * that change what the blocks say. A struck lever writes a new `to` into the blocks of its group.
 * The UFO reads that field when it reaches a block, and the block's arrow is drawn from it too, so
 * a throw shows at once but turns the UFO only at blocks it has yet to reach.
 */
#include <cmath>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/ufo.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kBlink = 10;
constexpr int kSndLever = snd_pull;
constexpr double kDrawMargin = 128;
} // namespace

static KindRegistration<oQuilboUfoBlock>
    reg_block("oQuilboUfoBlock", [](KindBuilder<oQuilboUfoBlock>& k) {
        k.var("to", &oQuilboUfoBlock::to)
            .var("from", &oQuilboUfoBlock::from)
            .var("returning", &oQuilboUfoBlock::returning)
            .var("gen", &oQuilboUfoBlock::gen)
            .var("flash", &oQuilboUfoBlock::flash);
    });

static KindRegistration<oQuilboUfoSpeed>
    reg_speed("oQuilboUfoSpeed", [](KindBuilder<oQuilboUfoSpeed>& k) {
        k.var("movespeed", &oQuilboUfoSpeed::movespeed);
    });

static KindRegistration<oQuilboBlockLever>
    reg_lever("oQuilboBlockLever", [](KindBuilder<oQuilboBlockLever>& k) {
        k.var("gen", &oQuilboBlockLever::gen)
            .var("newto", &oQuilboBlockLever::newto)
            .var("used", &oQuilboBlockLever::used);
        k.collision<oFist>(&oQuilboBlockLever::on_fist);
    });

// y grows downwards, so code 0 gives (0, -1), which is up, and code 3 gives (-1, 0). With a code
// outside 0 to 3 the UFO keeps its present course.
void direction_of_code(double code, double& dirx, double& diry) {
    static constexpr double kDx[] = {0, 1, 0, -1}, kDy[] = {-1, 0, 1, 0};
    for (int c = 0; c < 4; ++c)
        if (real_eq(code, c)) {
            dirx = kDx[c];
            diry = kDy[c];
        }
}

void oQuilboUfoBlock::create() {
    alarm[0] = kBlink;
}

void oQuilboUfoBlock::alarm0() {
    flash = flag(flash) ? 0 : 1;
    // An alarm runs out once, so it is set again each time: 10 steps with the arrow, 10 without.
    alarm[0] = kBlink;
}

// Drawn in view or not; the arrow of `to` over the block while it shows.
void oQuilboUfoBlock::draw() {
    draw_sprite(sprite_index, 0, x, y);
    if (!flag(flash)) return;
    // Subimage 0 is the block itself, so the arrows are shifted by one: code 3 shows subimage 4.
    for (int c = 0; c < 4; ++c)
        if (real_eq(to, c)) draw_sprite(sprite_index, c + 1, x, y);
}

void oQuilboBlockLever::create() {
    image_speed = 0;
    sprite_art_make(spr_lever_parts); // both its poses
}

// The right pose gives way to a fist flying left, the left pose to one flying right.
void oQuilboBlockLever::on_fist(oFist& fist) {
    if (flag(fist.used) || flag(used)) return;
    const bool thrown = (sprite_index == spr_lever_right && real_eq(fist.dir, -1)) ||
                        (sprite_index == spr_lever_left && real_eq(fist.dir, 1));
    if (!thrown) return;
    audio_play_sound(kSndLever, 1, false);
    image_speed = 1;
    // Nothing here clears this again, so the lever stays thrown even though it comes to rest in
    // the other pose.
    used = 1;
    fist.strike();
    global.gendoor = gen;
    // Only `to` changes; `from` keeps the way back as it was. With gen 2 and newto 3, each block
    // of group 2 now sends an outbound UFO left.
    for (oQuilboUfoBlock* b : with<oQuilboUfoBlock>())
        if (real_eq(b->gen, global.gendoor)) b->to = newto;
}

// At the end of the throw the lever rests in the other pose.
void oQuilboBlockLever::animation_end() {
    if (sprite_index != spr_lever_right && sprite_index != spr_lever_left) return;
    // Without this the new pose would play on and, at its end, swap back.
    image_speed = 0;
    image_index = 0;
    sprite_index = sprite_index == spr_lever_right ? spr_lever_left : spr_lever_right;
}

void oQuilboBlockLever::draw() {
    if (!in_view(*this, kDrawMargin)) return;
    const char* anim = sprite_index == spr_lever_left    ? "anim_lever_left"
                       : sprite_index == spr_lever_right ? "anim_lever_right"
                                                         : nullptr;
    if (!anim) return;
    anim_draw_self(anim, *this, spr_lever_parts, image_xscale);
}

} // namespace kv
