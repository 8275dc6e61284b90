// The room creation code of the Jungle rooms: Jungle1_1 and Jungle4_1 reveal their world's
// achievements at every entry; Jungle1_4, entered again for the first Gloomkin fight, goes
// straight to the fight: no dialogue, the fight's music, the fairy flying off (and, unless the
// harder boss values are chosen, a big power in her place) and the Gloomkin itself.
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "cutscenes/fennora.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "rooms/gloomkin_retry.h"
#include "save/achievements.h"

namespace kv {
namespace {

void retry_gloomkin_fight() {
    if (!real_eq(global.skipPhase, 1)) return;
    gloomkin_retry_music();
    for (oCS_Fennora* fairy : with<oCS_Fennora>()) {
        sprite_set_framed(*fairy, spr_fennora_idle, 0);
        fairy->vspeed = -1;
    }
    if (!harder_fight()) {
        for (oCS_Fennora* fairy : with<oCS_Fennora>())
            fairy->instance_destroy();
        instance_create_layer<oBigpower>(272, 192, "Instances");
    }
    instance_create_layer<oGloomkin1>(162, 134, "Instances");
}

const RoomCodeRegistration registration{
    {rooms::Jungle1_1, [] { open_achievement(achis::MasterOfTheVerdantJungle); }},
    {rooms::Jungle1_4, retry_gloomkin_fight},
    {rooms::Jungle4_1, [] { open_achievement(achis::BadTings); }},
};

} // namespace
} // namespace kv
