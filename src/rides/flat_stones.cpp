/*
 * Runs two sinking slabs whose movement is left to oMovingParent::step, while the code here sets
 * movespeed and adds sound, sparks and effects. The rope slab is started by global.gendoor and
 * stopped by its own step once below the room. The other waits on moveOnContact, changes speed at
 * a depth of ylimit and plays its sound on an emitter it must free. Both advance sparkframe on
 * every step, moving or not, and draw the sparks only while grinding along.
 */
#include "rides/flat_stones.h"

#include <cmath>

#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSndMove = snd_rumble, kSndStop = snd_thud;
constexpr int kSprFibres = spr_fx_wisp;
constexpr double kBelowRoom = 64;   // the rope stone stops this far below the room
constexpr double kRopePiece = 22;   // rope pieces are repeated this far apart
constexpr double kSparkReach = 117; // the sparks and effects sit this far either side
constexpr int kEffectEvery = 20;
constexpr double kDropSpeed = 2;

// What a slab draws beside its own sprite, made with the room: its sparks and, on a rope, the
// rope and its holder.
void make_beside(bool rope) {
    sprite_art_make(spr_fx_sparks);
    if (!rope) return;
    sprite_art_make_frame(spr_holder, 0);
    sprite_art_make_frame(spr_flat_stones_rope, 0);
}

// The sparks at both ends of a slab.
void draw_sparks(const Instance& self, double sparkframe) {
    // The cast drops the half, so frames 0, 1 and 2 show for two steps each and frame 3 for one:
    // seven steps a round.
    const int sub = static_cast<int>(sparkframe);
    draw_sprite_ext(spr_fx_sparks, sub, static_cast<float>(self.x - kSparkReach), self.y, 1, 1, 0,
                    c_white, 1);
    draw_sprite_ext(spr_fx_sparks, sub, static_cast<float>(self.x + kSparkReach), self.y + 10, -1,
                    1, 0, c_white, 1);
}

// 0, 0.5, ... 3, then 0 again.
void advance_sparks(double& sparkframe) {
    if (real_eq(sparkframe, 3))
        sparkframe = 0;
    else
        sparkframe += 0.5;
}
} // namespace

static KindRegistration<oFlatstoneRope, oMovingParent>
    reg_rope("oFlatstoneRope", [](KindBuilder<oFlatstoneRope>& k) {
        k.var("gen", &oFlatstoneRope::gen).var("sparkframe", &oFlatstoneRope::sparkframe);
    });

static KindRegistration<oFlatstone_down, oMovingParent>
    reg_down("oFlatstone_down", [](KindBuilder<oFlatstone_down>& k) {
        k.var("ylimit", &oFlatstone_down::ylimit)
            .var("emi", &oFlatstone_down::emi)
            .var("snd", &oFlatstone_down::snd)
            .var("sparkframe", &oFlatstone_down::sparkframe);
    });

void oFlatstoneRope::create() {
    oMovingParent::create();
    movespeed = 0;
    diry = 1;
    make_beside(true);
}

void oFlatstoneRope::alarm0() {
    // The alarm re-arms itself below, so this return is what ends the chain of effects once step
    // has set movespeed to 0.
    if (!(movespeed > 0)) return;
    alarm[0] = kEffectEvery;
    effect(x - kSparkReach, y, kSprFibres, -14, 1);
    effect(x + kSparkReach, y + 10, kSprFibres, -14, 1);
}

void oFlatstoneRope::step() {
    oMovingParent::step();
    const double stop_at = room_height() + kBelowRoom;
    // Past stop_at this test fails, so a gendoor that still matches cannot start the slab again.
    // If gendoor changes on the way down, nothing here resets movespeed; only the repeating of the
    // sound ends.
    if (real_eq(global.gendoor, gen) && real_lt(y, stop_at)) {
        if (real_eq(movespeed, 0)) {
            movespeed = 1;
            alarm[0] = 1;
        }
        if (!audio_is_playing(kSndMove)) audio_play_sound(kSndMove, 1, false);
    }
    // In a room 480 high stop_at is 544: at 544 the slab still moves, at 545 it stops. The
    // movespeed test makes the thud play once.
    if (y > stop_at && !real_eq(y, stop_at) && real_eq(movespeed, 1)) {
        movespeed = 0;
        audio_play_sound(kSndStop, 1, false);
    }
    advance_sparks(sparkframe);
}

void oFlatstoneRope::draw() {
    draw_self();
    draw_sprite(spr_holder, 0, x, y - 8);
    const double pieces = y / kRopePiece;
    // Comparing with the fraction rounds the count up, so the rope reaches past the room's top: at
    // y 100, 4.5 gives five pieces, the last at -15.
    for (int i = 0; i < pieces; ++i)
        draw_sprite(spr_flat_stones_rope, 0, x - 18,
                    static_cast<float>(y - 5 - kRopePiece * (i + 1)));
    if (movespeed > 0) draw_sparks(*this, sparkframe);
}

void oFlatstone_down::create() {
    oMovingParent::create();
    diry = 1;
    moveOnContact = 1;
    react = 0;
    emi = emitter_init(*this);
    make_beside(false);
}

void oFlatstone_down::destroy() {
    audio_emitter_free(emi);
}

void oFlatstone_down::room_end() {
    audio_emitter_free(emi);
}

// Leaving the room ends it, in place of the parent's stop far below the room.
void oFlatstone_down::outside_room() {
    instance_destroy();
}

void oFlatstone_down::step() {
    audio_emitter_position(emi, x, y, 0);
    // With ystart 100 and ylimit 50 the slab grinds down to 150 and drops beyond it. This stands
    // before the parent's step so that the new speed counts for the same step's move, and comes
    // first in the chain so that the sound just stopped is not started again.
    if (y > ystart + ylimit && !real_eq(y, ystart + ylimit)) {
        movespeed = kDropSpeed;
        if (audio_is_playing(snd)) audio_stop_sound(snd);
    } else if (!flag(moveOnContact) && !audio_is_playing(snd)) {
        snd = audio_play_sound_on(emi, kSndMove, false, 1);
    }
    oMovingParent::step();
    advance_sparks(sparkframe);
}

void oFlatstone_down::draw() {
    draw_self();
    if (!flag(moveOnContact) && real_lt(y, ystart + ylimit)) draw_sparks(*this, sparkframe);
}

} // namespace kv
