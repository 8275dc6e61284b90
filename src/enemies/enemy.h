// The parent of the enemies: descendants of oEnemy are what spawners hand their direction to and
// what the fist and the hazards treat as enemies. It has no events of its own.
#pragma once

#include "engine/core/instance.h"

namespace kv {

class oFist;

class oEnemy : public Instance {};

// The start of a fist hit on an enemy: false for a spent fist, which passes. Otherwise the spark
// where the fist is, the fist sent back and spent, `hp` lowered by the fist's damage, and
// `hit_sound` while `hp` stays above 0. The kind then adds its own reactions.
bool enemy_take_hit(double& hp, oFist& fist, int hit_sound);

// The same without the sound, for a kind that plays its hit sound itself.
bool enemy_take_fist(double& hp, oFist& fist);

} // namespace kv
