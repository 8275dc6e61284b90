// What the pirate play's kinds share: the harder mode, the fist's spark and return, the bar's
// health and the victory that ends the play.
#pragma once

#include "bosses/boss_sheet.h"
#include "core/globals.h"
#include "engine/core/value.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

class oFist;

namespace pirates {

constexpr int kLevel = rooms::Jungle2_3; // the play completes this level
constexpr int kSheetMama = spr_piratemama_parts, kSheetMamaHard = spr_piratemama_parts2;
constexpr int kSheetPirate1 = spr_pirate1_parts, kSheetPirate2 = spr_pirate2_parts;
constexpr double kSparkDepth = -11;
constexpr int kSndHit = snd_hit, kSndDeath = snd_enemy_death, kSndBounce = snd_fist_bounce,
              kSndOuch = snd_ouch;
constexpr int kVictoryMusic = mus_after_fight;
constexpr double kLeaveSteps = 600; // the controller leaves the room this long after the victory

// Figures of the pirate mama, in every kind that shows her.
constexpr int kMamaIdle = spr_piratemama_idle, kMamaShoot = spr_piratemama_shoot,
              kMamaJump1 = spr_piratemama_jump1, kMamaJump2 = spr_piratemama_jump2;
constexpr int kMamaFly = spr_piratemama_fly, kMamaLanding = spr_piratemama_landing,
              kMamaDrop = spr_piratemama_drop, kMamaHurt = spr_piratemama_hurt;

inline double mama_sheet() {
    return boss_sheet(kSheetMama, kSheetMamaHard);
}

// A sound at priority 1, not looping.
void sound(int snd);
// The spark at the fist, which flies back and strikes nothing more on this throw (every fist).
void spend_fist(const oFist& fist);
// Every boss bar's health set to `hp`, or lowered by one.
void bar_set(double hp);
void bar_lose_point();
// The first bar's health; none: 1, not beaten.
double bar_hp();
// The end of the play: the victory music after all music, the hero's pose, the room left 600
// steps later, the pirate mama knocked off from (fx, fy), level 12 completed with its time.
// `ship_sound` (or -1) is played after the music.
void victory(double fx, double fy, int ship_sound);

} // namespace pirates
} // namespace kv
