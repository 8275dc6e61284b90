// The villain's flames. The dark flame flies to the floor line, lands there burning and pushes
// the hero away on every step of contact, invincible or not; a flame marked `move` crawls
// towards the middle once the room's first flame has landed, rests and sways for good. The
// falling flame rises out of the room, comes back down once at a column more than 16 pixels
// from the last one, and bursts on a solid tile or on the hero. Both pass through terrain.
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

using namespace vexhollow;

namespace {
constexpr int kTrailEvery = 3;
constexpr double kLandY = 224;
constexpr double kMiddle = 160;
constexpr double kPush = 3;
constexpr double kCrawl = 0.5, kSwayPull = 0.01;
constexpr int kCrawlSteps = 200, kRestSteps = 60;
constexpr double kTopOut = -8; // above this the falling flame takes its column
constexpr double kColumnLeft = 8, kColumnRight = 312;
constexpr double kColumnGap = 16; // strictly closer to the last column is drawn again

// The trail it leaves on its flight and the flame it lands as.
void flame_pictures() {
    sprite_art_make(kSprFlameTrail);
    sprite_art_make(kSprLandedFlame);
}

KindRegistration<oDarkballFlame> reg_flame("oDarkballFlame", [](KindBuilder<oDarkballFlame>& k) {
    k.pictures(flame_pictures);
    k.var("flame", &oDarkballFlame::flame);
    k.var("ready", &oDarkballFlame::ready);
    k.var("move", &oDarkballFlame::move);
    k.var("sway", &oDarkballFlame::sway);
    k.var("xx", &oDarkballFlame::xx);
});
KindRegistration<oFlamefall> reg_fall("oFlamefall", [](KindBuilder<oFlamefall>& k) {
    k.var("jumped", &oFlamefall::jumped);
});

// A column away from the boss's last one, which then becomes this one.
template <class Boss> void keep_apart(Instance& self) {
    Boss* boss = first<Boss>();
    if (!boss) return;
    while (self.x > boss->previousFlame - kColumnGap && self.x < boss->previousFlame + kColumnGap)
        self.x = static_cast<float>(irandom_range(kColumnLeft, kColumnRight));
    for (Boss* b : with<Boss>())
        b->previousFlame = self.x;
}

void burst(const Instance& self) {
    effect(self.x, self.y, kSprBlast, -10, 1);
}
} // namespace

// ---- the dark flame ----

void oDarkballFlame::create() {
    image_speed = 1;
    image_index = 0;
    alarm[0] = kTrailEvery;
    xx = xstart;
}

void oDarkballFlame::alarm0() {
    if (flag(flame)) return;
    effect(x, y, kSprFlameTrail, -11, 1);
    alarm[0] = kTrailEvery;
}

void oDarkballFlame::step() {
    if (const oPlayer* hero = first<oPlayer>(); hero && place_meeting<oPlayer>(x, y)) {
        const double push = hero->x < x ? -kPush : kPush;
        for (oPlayer* p : with<oPlayer>()) {
            p->onIce = 1;
            p->xspeed = push;
        }
        hurtplayer();
    }
    if (y >= kLandY && !flag(flame)) {
        flame = 1;
        burst(*this);
        audio_play_sound(kSndLand, 1, false);
        speed = 0;
        y = static_cast<float>(kLandY);
        sprite_set_framed(*this, kSprLandedFlame, 0);
        mask_index = kLandedMask;
        ready = 1;
    }
    const oDarkballFlame* firstFlame = first<oDarkballFlame>();
    if (flag(move) && flag(ready) && flag(firstFlame->ready) && !flag(sway)) {
        if (!audio_is_playing(kSndCrawl)) audio_play_sound(kSndCrawl, 1, false);
        move = 0;
        // Written after the landing's speed 0 in the same step: the coupled motion keeps it.
        hspeed = static_cast<float>(x <= kMiddle ? kCrawl : -kCrawl);
        alarm[1] = kCrawlSteps;
    }
    if (flag(sway)) hspeed += static_cast<float>(x < xx ? kSwayPull : -kSwayPull);
}

void oDarkballFlame::alarm1() {
    hspeed = 0;
    xx = x;
    alarm[2] = kRestSteps;
}

void oDarkballFlame::alarm2() {
    sway = 1;
    hspeed = 1;
}

// ---- the falling flame ----

void oFlamefall::create() {
    image_speed = 1;
    image_index = 0;
    alarm[0] = kTrailEvery;
    vspeed = -4;
    gravity = 0.1f;
}

void oFlamefall::alarm0() {
    effect(x, y, kSprTrail, -11, 1);
    alarm[0] = kTrailEvery;
}

// Both bursts are tested every step: a destroyed flame still finishes its step, so one that
// meets the hero over a solid tile bursts twice.
void oFlamefall::step() {
    if (const oPlayer* hero = first<oPlayer>();
        hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) {
        hurtplayer();
        audio_play_sound(kSndPop, 1, false);
        burst(*this);
        instance_destroy();
    }
    if (y < kTopOut && !flag(jumped)) {
        jumped = 1;
        x = static_cast<float>(irandom_range(kColumnLeft, kColumnRight));
        keep_apart<oVexhollow>(*this);
        keep_apart<oVexhollow2>(*this);
    }
    if (tile_at(x, y, TileCategory::solid)) {
        burst(*this);
        sound_here(kSndPop, x, y, false, 1);
        instance_destroy();
    }
}

// Gone below the room; one that left by the top comes back down.
void oFlamefall::outside_room() {
    if (y > room_height()) instance_destroy();
}

} // namespace kv
