/*
 * Returns the boss health bar's kind for the hero's side.
 */
#include "hero/hero_needs.h"

#include "bosses/boss_stats.h"
#include "engine/core/kind_of.h"

namespace kv {

int boss_bar_kind() {
    return kind_of<oBossStats>();
}

} // namespace kv
