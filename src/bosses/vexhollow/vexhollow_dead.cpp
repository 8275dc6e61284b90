// The villain beaten in the first fight: he reels, speaks his last words (none in a boss rush),
// calls the orb back and absorbs it, curls into the dark ball and flies up out of the room.
// Leaving the room completes the Cake world's fourth level, once, and starts the world map's
// villain event; the controller changes room 200 steps later.
#include <array>

#include "bonus/bonus.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "bosses/vexhollow/vexhollow_rules.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "save/best_times.h"
#include "story/dialogue.h"

namespace kv {

using namespace vexhollow;

namespace {
constexpr int kWords = 60, kRumbleEvery = 30;
constexpr double kReelLoop = 9; // the reel repeats frames 0 to 9
constexpr float kCallLoop = 10; // the call repeats from frame 10
constexpr double kAbsorbAbove = 32, kAbsorbReach = 16;
constexpr double kBallRise = 32;
constexpr float kFlight = -6;
constexpr int kLeaveAfter = 200;
constexpr double kWordsBonus = 29;

constexpr std::array<DialogueLine, 4> kLastWords{{
    {"VEXHOLLOW", "NO...!"},
    {"VEXHOLLOW", "IT CANNOT END LIKE THIS...! NOT YET!"},
    {"VEXHOLLOW", "I... NEED... MORE TIME...!"},
    {"VEXHOLLOW", "SAY GOODBYE... TO YOUR PRECIOUS WORLD... KAVLIN...!"},
}};

KindRegistration<oVexhollow_dead> reg("oVexhollow_dead", [](KindBuilder<oVexhollow_dead>& k) {
    k.var("over", &oVexhollow_dead::over);
    k.var("feet", &oVexhollow_dead::feet);
    k.var("partSet", &oVexhollow_dead::partSet, SpriteSort::part_sheet);
});
} // namespace

void oVexhollow_dead::create() {
    image_xscale = -1;
    alarm[0] = kWords;
    alarm[1] = kRumbleEvery;
    stop_all_music();
    partSet = part_sheet();
}

// In a rush the words are left out and the call comes at once (alarm 2 fires in this very
// step, being served after alarm 0). Without a hero and outside a rush nothing calls the orb.
void oVexhollow_dead::alarm0() {
    if (instance_exists<oBossrushController>())
        alarm[2] = 1;
    else if (instance_exists<oPlayer>())
        hand_dialogue(kLastWords, kWordsBonus);
}

void oVexhollow_dead::alarm1() {
    audio_play_sound(kSndThunder, 1, false);
    alarm[1] = kRumbleEvery;
}

void oVexhollow_dead::alarm2() {
    sprite_set_framed(*this, kShoot, 0);
    audio_play_sound(kSndCrawl, 1, false);
    audio_play_sound(kSndCall, 1, false);
}

void oVexhollow_dead::step() {
    if (sprite_index != kBall) {
        const double dx = random_range(-32, 32);
        auto* e = instance_create_layer<oEffect>(static_cast<float>(x + dx), y - 8, "Instances");
        e->vspeed = static_cast<float>(random_range(1, 2));
        e->sprite_index = kSprDust;
        e->depth = -10;
    } else {
        const double dx = irandom_range(-8, 8);
        const double dy = irandom_range(-8, 8);
        effect(x + dx, y + dy, kSprDust, -11, 1);
    }
    if (sprite_index == kHurt && real_eq(image_index, kReelLoop)) image_index = 0;
    const oCorelit* orb = first<oCorelit>();
    if (orb && orb->donefor > 0.5 &&
        point_distance(x, y - kAbsorbAbove, orb->x, orb->y) < kAbsorbReach) {
        for (oCorelit* c : with<oCorelit>())
            c->instance_destroy();
        sprite_set_framed(*this, kOut, 0);
    }
}

void oVexhollow_dead::animation_end() {
    if (sprite_index == kShoot) {
        image_index = kCallLoop;
        for (oCorelit* c : with<oCorelit>())
            c->donefor = 1;
    }
    if (sprite_index == kOut) {
        sound_here(kSndBall, x, y, false, 1);
        y -= kBallRise;
        sprite_set_framed(*this, kBall, 0);
        vspeed = kFlight;
    }
}

void oVexhollow_dead::outside_room() {
    if (over > 0.5) return;
    over = 1;
    for (GameController* g : with<GameController>())
        g->alarm[2] = kLeaveAfter;
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
    if (!(global.gamecompleted > 0.5) && real_eq(global.chaosevent, 0)) global.chaosevent = 1;
}

} // namespace kv
