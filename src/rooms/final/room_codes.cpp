// The room creation code of the final rooms: Final5, entered again after a death in the final
// fight, skips the opening: the fight's music from the controller's boss slot, the villain's
// final form at its post, no starter left to freeze the hero or speak.
#include "bosses/boss_steps.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/globals.h"
#include "core/sound.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"

namespace kv {
namespace {

constexpr int kFinalFightMusic = mus_final_fight;

void resume_final_fight() {
    if (!real_eq(global.skipPhase, 1)) return;
    stop_all_music();
    play_boss_music(kFinalFightMusic);
    instance_create_layer<oVexhollow2>(160, 85, "Instances");
    for (oVexhollow2_start* starter : with<oVexhollow2_start>())
        starter->instance_destroy();
    for (oPlayer* hero : with<oPlayer>())
        hero->freeze = 0;
}

const RoomCodeRegistration registration{
    {rooms::Final5, resume_final_fight},
};

} // namespace
} // namespace kv
