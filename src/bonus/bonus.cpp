#include "bonus/bonus.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oBonus> reg_bonus("oBonus", [](KindBuilder<oBonus>& k) {
    k.var("bonusId", &oBonus::bonusId).var("type", &oBonus::type).var("time", &oBonus::time);
});
static KindRegistration<oBossrushController> reg_bossrush("oBossrushController");

}  // namespace kv
