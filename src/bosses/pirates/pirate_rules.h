// What the pirate play's kinds share: the harder mode, the fist's spark and return, the bar's
// health and the victory that ends the play.
#pragma once

#include "core/globals.h"
#include "engine/core/value.h"
#include "terrain/tiles.h"

namespace kv {

class oFist;

namespace pirates {

constexpr int kLevel = 12; // the play completes this level
constexpr int kSheetMama = 405, kSheetMamaHard = 406;
constexpr int kSheetPirate1 = 403, kSheetPirate2 = 404;
constexpr double kSparkDepth = -11;
constexpr int kSndHit = 38, kSndDeath = 39, kSndBounce = 45, kSndOuch = 79;
constexpr int kVictoryMusic = 275;
constexpr double kLeaveSteps = 600; // the controller leaves the room this long after the victory

// Figures of the pirate mama, in every kind that shows her.
constexpr int kMamaIdle = 430, kMamaShoot = 431, kMamaJump1 = 432, kMamaJump2 = 433;
constexpr int kMamaFly = 434, kMamaLanding = 435, kMamaDrop = 436, kMamaHurt = 437;

inline bool hard() {
    return real_eq(global.bossdifficulty, 1);
}
inline double mama_sheet() {
    return hard() ? kSheetMamaHard : kSheetMama;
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
