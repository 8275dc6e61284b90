// The room creation code of the Mountain rooms: Mountain1_1 and Mountain3_1 reveal their
// achievements at every entry; Mountain4_3, entered again for the second Gloomkin fight, goes
// straight to it: no dialogue, the fight's music and the Gloomkin at its retry point. Unlike the
// first fight's room it reads no boss difficulty, and it leaves `skipPhase` as it found it.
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
    instance_create_layer<oGloomkin2>(288, 131, "Instances");
}

const RoomCodeRegistration registration{
    {rooms::Mountain1_1, [] { open_achievement(achis::MasterOfAzuridge); }},
    {rooms::Mountain3_1, [] { open_achievement(achis::HardAsARock); }},
    {rooms::Mountain4_3, retry_gloomkin_fight},
};

} // namespace
} // namespace kv
