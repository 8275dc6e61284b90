#include "bonus/bonus.h"

#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "items/token_bell.h"

namespace kv {

void oBonus::room_start() { bellsMax = instance_number<oBell>(); }

static KindRegistration<oBonus> reg_bonus("oBonus", [](KindBuilder<oBonus>& k) {
    k.var("bonusId", &oBonus::bonusId).var("type", &oBonus::type).var("time", &oBonus::time);
    k.var("cleartime", &oBonus::cleartime).var("over", &oBonus::over).var("newBestTime", &oBonus::newBestTime);
    k.var("bells", &oBonus::bells).var("bellsMax", &oBonus::bellsMax);
});
static KindRegistration<oBossrushController> reg_bossrush("oBossrushController", [](KindBuilder<oBossrushController>& k) {
    k.var("currentBoss", &oBossrushController::currentBoss);
});

}  // namespace kv
