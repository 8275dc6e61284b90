/*
 * Places an oLocator on a cage when alarm 0 fires, provided the first quilbo_item entry is 1 and
 * the cage is not recorded as opened.
 */
#include "level/cage.h"

#include "engine/kind.h"
#include "engine/value.h"
#include "engine/world.h"
#include "game/globals.h"
#include "level/locator.h"

namespace kv {

void oCage::create() {
    cageId = 0;
    level = 0;
    depth = -15;
    // The wait lets numbers given after creation replace the zeros set above.
    alarm[0] = 1;
}

void oCage::alarm0() {
    if (cageId == -1 || global.quilbo_item[0] != 1) return;
    const int l = static_cast<int>(level), c = static_cast<int>(cageId);
    // Must come before the lookup, which would otherwise read outside the table.
    if (l < 0 || l >= kRegularLevels || c < 0 || c >= kCagesPerLevel) return; // not a recorded cage
    if (real_eq(global.cage[l][c], 1)) return;
    instance_create_layer<oLocator>(x, y, "Instances")->target = id;
}

static KindRegistration<oCage> reg("oCage", [](KindBuilder<oCage>& k) {
    k.var("cageId", &oCage::cageId).var("level", &oCage::level);
});

} // namespace kv
