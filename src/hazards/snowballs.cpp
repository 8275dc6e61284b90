// The snowball sender and its snowballs: one every 240 steps, bouncing along the terrain as the
// small lava ball does and bursting into snow at a wall.
#include "hazards/snowballs.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "hazards/lava_ball.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kEvery = 240;
constexpr int kBurstSound = snd_break, kBounceSound = snd_stone_bounce;
constexpr int kPieces = 10;
constexpr double kSoundMargin = 64;

// Plays only while the ball is in view or within 64 pixels of it, so distant balls stay silent.
void snow_sound(const Instance& ball, int snd) {
    if (in_view(ball, kSoundMargin)) audio_play_sound(snd, 10, false);
}
} // namespace

void oSnowball::create() {
    // The sprite does not advance through its frames by itself.
    image_speed = 0;
}

void oSnowball::step() {
    // The movement is shared with the lava ball; this class supplies only the settings and two
    // callbacks, the first for the burst and the second for the bounce.
    small_ball_step(
        *this, {1.5, kCell, true, false},
        [this] {
            snow_sound(*this, kBurstSound);
            for (int i = 0; i < kPieces; ++i) {
                oFlyPart* p = instance_create_layer<oFlyPart>(x, y, "Instances");
                // Set before the next line, because image_number counts the subimages of the
                // current sprite.
                p->sprite_index = spr_snow_pieces;
                p->image_index = static_cast<float>(irandom(p->image_number()));
            }
            instance_destroy();
            effect(x, y, spr_fx_snowballs_puff, -10, 1);
        },
        [this] { snow_sound(*this, kBounceSound); });
}

// A punch breaks it without pieces.
void oSnowball::on_fist(oFist& f) {
    // When strike_once returns false the ball carries on, with no sound or puff.
    if (!f.strike_once()) return;
    snow_sound(*this, kBurstSound);
    effect(x, y, spr_fx_snowballs_puff, -10, 1);
    instance_destroy();
}

// Without this, balls that leave the room would pile up as senders add more.
void oSnowball::outside_room() {
    instance_destroy();
}

void oSnowballsender::create() {
    // The first ball comes 240 steps after creation, not at once.
    alarm[0] = kEvery;
}

void oSnowballsender::alarm0() {
    // An alarm fires once, so it is set again here: balls come at steps 240, 480, 720 and so on.
    alarm[0] = kEvery;
    effect(x, y, spr_fx_snowballs_puff, -10, 1);
    instance_create_layer<oSnowball>(x, y, "Instances");
}

static KindRegistration<oSnowball> reg_ball("oSnowball", [](KindBuilder<oSnowball>& k) {
    k.var("xspeed", &oSnowball::xspeed);
    k.var("yspeed", &oSnowball::yspeed);
    k.var("grav", &oSnowball::grav);
    k.var("dirx", &oSnowball::dirx);
    k.var("hp", &oSnowball::hp);
    k.collision<oFist>(&oSnowball::on_fist);
});
static KindRegistration<oSnowballsender> reg_sender("oSnowballsender");

} // namespace kv
