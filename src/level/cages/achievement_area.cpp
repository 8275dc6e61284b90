#include "level/cages/achievement_area.h"

#include "engine/core/kind.h"
#include "hero/player.h"
#include "save/achievements.h"

namespace kv {

// The number is passed on as it stands: unlock_achievement refuses one outside its table.
void oAchiArea::collide_player(oPlayer& /*hero*/) {
    if (touched > 0.5) return;
    touched = 1;
    unlock_achievement(whichAchi);
}

static KindRegistration<oAchiArea> reg("oAchiArea", [](KindBuilder<oAchiArea>& k) {
    k.var("touched", &oAchiArea::touched).var("whichAchi", &oAchiArea::whichAchi);
    k.collision<oPlayer>(&oAchiArea::collide_player);
});

} // namespace kv
