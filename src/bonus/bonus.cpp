#include "bonus/bonus.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oBonus> reg_bonus("oBonus", [](KindBuilder<oBonus>& k) {
    k.var("bonusId", &oBonus::bonusId).var("type", &oBonus::type).var("time", &oBonus::time);
    k.var("cleartime", &oBonus::cleartime).var("over", &oBonus::over).var("newBestTime", &oBonus::newBestTime);
});
static KindRegistration<oBossrushController> reg_bossrush("oBossrushController");

}  // namespace kv
