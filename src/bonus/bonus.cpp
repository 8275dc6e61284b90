#include "bonus/bonus.h"

#include "engine/kind.h"

namespace kv {

static KindRegistration<oBonus> reg_bonus("oBonus");
static KindRegistration<oBossrushController> reg_bossrush("oBossrushController");

}  // namespace kv
