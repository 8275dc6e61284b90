// The room creation code of the Cake rooms: Cake1_1 and Cake4_2 reveal their achievements at
// every entry; Cake4_5, the villain's lair, entered again after a death goes straight to the
// fight that was reached: the dark chimera (skipPhase 1) or the villain himself (skipPhase 2),
// without the opening scene and with that fight's music in the controller's fight slot.
#include "bosses/chimera/dark_chimera.h"
#include "bosses/chimera/glass_painting.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/controller.h"
#include "core/globals.h"
#include "cutscenes/vexhollow_actor.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "save/achievements.h"
#include "story/dialogue.h"

namespace kv {
namespace {

constexpr size_t kFightSlot = 2;
constexpr int kChimeraMusic = mus_chimera_fight;
constexpr int kVillainMusic = mus_villain_fight;
constexpr int kChimeraWait = 120; // steps until the chimera starts its fight

// Every controller's fight slot stopped if it plays, then set to `track`, played looping.
void restart_fight_music(int track) {
    for (GameController* g : with<GameController>()) {
        int& slot = g->music[kFightSlot];
        if (audio_is_playing(slot)) audio_stop_sound(slot);
        slot = track;
        audio_play_sound(slot, 1, true);
    }
}

void remove_opening() {
    for (oCS_Text* text : with<oCS_Text>())
        text->instance_destroy();
    for (oCS_Vexhollow3* actor : with<oCS_Vexhollow3>())
        actor->instance_destroy();
}

// The villain's create event starts his track itself; it is started again here, from its
// beginning, as the fight reached through the opening has it.
void resume_lair_fight() {
    if (real_eq(global.skipPhase, 1)) {
        remove_opening();
        instance_create_layer<oDarkChimera>(160, 96, "Instances")->alarm[0] = kChimeraWait;
        restart_fight_music(kChimeraMusic);
    } else if (real_eq(global.skipPhase, 2)) {
        remove_opening();
        for (oGlasspainting* painting : with<oGlasspainting>())
            painting->instance_destroy();
        instance_create_layer<oVexhollow>(160, 134, "Instances");
        restart_fight_music(kVillainMusic);
    }
}

const RoomCodeRegistration registration{
    {rooms::Cake1_1,
     [] {
         open_achievement(achis::MasterOfRudurEdadoza);
         open_achievement(achis::MasterOfTheValley);
     }},
    {rooms::Cake4_2, [] { open_achievement(achis::RightBackAtYa); }},
    {rooms::Cake4_5, resume_lair_fight},
};

} // namespace
} // namespace kv
