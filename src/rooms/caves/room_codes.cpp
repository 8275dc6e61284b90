// The room creation code of the Caves rooms: Caves1_1 reveals the world's achievement at every
// entry; Caves3_5, entered again for the third Gloomkin fight, goes straight to it: no dialogue,
// the fight's music in the controller's first slot and the Gloomkin at its retry point.
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/globals.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "rooms/gloomkin_retry.h"
#include "save/achievements.h"

namespace kv {
namespace {

void retry_gloomkin_fight() {
    if (!real_eq(global.skipPhase, 1)) return;
    gloomkin_retry_music();
    instance_create_layer<oGloomkin3>(271, 131, "Instances");
}

const RoomCodeRegistration registration{
    {rooms::Caves1_1, [] { open_achievement(achis::MasterOfTheCavesOfKragg); }},
    {rooms::Caves3_5, retry_gloomkin_fight},
};

} // namespace
} // namespace kv
