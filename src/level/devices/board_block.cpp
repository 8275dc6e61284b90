/*
 * Runs a board that fist hits shake or break. collide_fist stores the direction of the blow in
 * xoffset, which step brings back to rest and draw adds to the drawn place. A breaking hit uses
 * the same sign to throw the pieces.
 */
#include "level/devices/board_block.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kSndHit = snd_stone_hit;
constexpr double kMiddle = 21, kShake = 4, kFullCharge = 30;
// The four pieces: place from the board's origin, frame, sideways speed (times the side the
// fist came from) and depth.
struct Piece {
    float dx, dy, frame, hspeed;
    double depth;
};
constexpr Piece kPieces[] = {
    {0, 6, 1, 0.5f, -10}, {0, 38, 1, 1.2f, -10}, {4, 0, 0, 1, -11}, {4, 32, 0, 0.8f, -11}};
} // namespace

void oBoardBlock::create() {
    image_speed = 0;
    image_index = 0;
}

void oBoardBlock::step() {
    // Steps of 1 land exactly on 0 because the shake starts at a whole 4; a fraction such as 0.5
    // would swing between 0.5 and -0.5 for good.
    if (xoffset > 0)
        xoffset -= 1;
    else if (xoffset < 0)
        xoffset += 1;
}

void oBoardBlock::collide_fist(oFist& fist) {
    if (fist.used > 0.5) return;
    // Set before the break test, since the pieces take their direction from its sign. It is never
    // 0 here: a fist left of the middle gives 4 and sends them right, otherwise -4 sends them
    // left.
    xoffset = fist.x < x + kMiddle ? kShake : -kShake;
    const bool breaks = fist.storepower == kFullCharge || global.fistType == 1;
    if (breaks) {
        audio_play_sound(snd_break, 1, false);
        const float s = static_cast<float>(sign(xoffset));
        for (const Piece& p : kPieces) {
            auto* f = instance_create_layer<oFlyPart>(x + p.dx, y + p.dy, "Instances");
            f->sprite_index = spr_board_block_pieces;
            f->image_index = p.frame;
            f->hspeed = p.hspeed * s;
            f->depth = p.depth;
        }
        instance_destroy();
    } else {
        audio_play_sound(kSndHit, 1, false);
    }
    fist.strike();
}

void oBoardBlock::draw() {
    // Only the picture moves; x stays put, so the blocking place does not shake.
    draw_sprite(sprite_index, 0, static_cast<float>(x + xoffset), y);
}

static KindRegistration<oBoardBlock, oBlockParent>
    reg("oBoardBlock", [](KindBuilder<oBoardBlock>& k) {
        k.var("xoffset", &oBoardBlock::xoffset);
        k.collision<oFist>(&oBoardBlock::collide_fist);
    });

} // namespace kv
