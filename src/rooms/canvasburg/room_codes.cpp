// The room creation code of the Canvasburg rooms. Canvasburg1_1 reveals the world's achievement
// at every entry. Canvasburg2_3 and Canvasburg3_3 claim the theatre for their own level when no
// level holds it yet; this runs after the instance codes, so the exit sign of that visit has
// already chosen its way by the claim as it was. The three theatres put their track in every
// controller's zone slot: the waiting track until the announcer's show starts, the show's own
// once it has started. Entered again after a death during the show (`skipPhase` 1) a theatre
// starts the show at once, without the announcer: the performers, the darkness and the curtains
// get the same alarms as at the end of the announcer's lines.
#include "bosses/bouldrek/curtains.h"
#include "bosses/pirates/pirate_ship.h"
#include "bosses/theatre/theatre_bosses.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/sound.h"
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

constexpr double kClaimLevel13 = 1, kClaimLevel14 = 2;
constexpr size_t kTheatreSlot = 2;
constexpr int kWaitingTrack = mus_theatre_waiting, kShowTrack = mus_theatre_show,
              kLastShowTrack = mus_theatre_last_show;
constexpr int kPropsStart = 150; // the darkness fades and the curtains open this many steps in
constexpr int kShipStart = 350, kHorseStart = 350, kRomamaStart = 500, kMachineStart = 400;

void claim_theatre(double claim) {
    if (real_eq(global.mamaUnlockWhich, 0)) global.mamaUnlockWhich = claim;
}

void play_theatre_track(int track) {
    for (GameController* game : with<GameController>()) {
        stop_all_music();
        game->music[kTheatreSlot] = track;
        audio_play_sound(track, 1, true);
    }
}

template <class T> void set_alarm(size_t alarm, int steps) {
    for (T* t : with<T>())
        t->alarm[alarm] = steps;
}

// The theatre's entry: waiting for the announcer, or on a retry the show started from here.
void theatre(int show_track, void (*start_performers)()) {
    if (!real_eq(global.skipPhase, 1)) {
        play_theatre_track(kWaitingTrack);
        return;
    }
    play_theatre_track(show_track);
    for (oCS_Text* text : with<oCS_Text>())
        text->instance_destroy();
    start_performers();
    set_alarm<oCurtainDarkness>(0, kPropsStart);
    set_alarm<oCurtain>(1, kPropsStart);
}

const RoomCodeRegistration registration{
    {rooms::Canvasburg1_1, [] { open_achievement(achis::MasterOfCanvasburg); }},
    {rooms::Canvasburg2_3, [] { claim_theatre(kClaimLevel13); }},
    {rooms::Canvasburg3_3, [] { claim_theatre(kClaimLevel14); }},
    {rooms::Canvasburg1_4,
     [] { theatre(kShowTrack, [] { set_alarm<oPirateship>(0, kShipStart); }); }},
    {rooms::Canvasburg3_4,
     [] {
         theatre(kShowTrack, [] {
             set_alarm<oWoodhorse>(0, kHorseStart);
             set_alarm<oRomama>(0, kRomamaStart);
         });
     }},
    {rooms::Canvasburg4_4,
     [] { theatre(kLastShowTrack, [] { set_alarm<oWashingmachine>(0, kMachineStart); }); }},
};

} // namespace
} // namespace kv
