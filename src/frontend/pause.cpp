#include "frontend/pause.h"

#include "engine/kind.h"
#include "engine/world.h"
#include "game/game.h"

namespace kv {

void oPause::create() {
    instance_deactivate_all(*this);
    instance_activate_object(kind_of<oGame>());
    // The background belongs to the level's scenery and may not be built yet.
    if (const Kind* background = KindRegistry::get().find(std::string("oBackground"));
        background && background->number >= 0)
        instance_activate_object(background->number);
}

static KindRegistration<oPause> reg("oPause");

}  // namespace kv
