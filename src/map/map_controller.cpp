/*
 * Readies the world map on entry and runs its milestone announcements before the save.
 * room_start() picks the map's state from gamecompleted and chaosevent, then sets alarm 0. From
 * there alarm0() and step() take turns: the alarm shows one message, the player's accept key sets
 * the alarm again, and when no message is left the alarm passes control to oMapSaver.
 */
#include "map/map_controller.h"
#include "map/map_land.h"

#include "core/controller.h"
#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/sound.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "map/map_dots.h"
#include "map/map_saver.h"
#include "map/map_vexhollow.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kFirstAnnouncement = 10;
constexpr int kDarkMapMusic = mus_dark_map;
constexpr int kDarkMusicSlot = 2;
constexpr size_t kFinalWorldEntry = 8;
constexpr const char* kFinalWorldName = "FINAL SHOWDOWN";
constexpr float kVillainX = 336, kVillainY = 95;

} // namespace

// Clears what a level may have left set, the two cheats and achiTracker included, each time the
// controller is made.
void oMapController::create() {
    // Node numbers 0 and 1; node 1 enters itself again at room start.
    if (global.map_coord.size() < 2) global.map_coord.resize(2, 0);
    global.map_coord[0] = 0;
    global.map_coord[1] = 0;
    global.cheat[kCheatHugeParts] = 0;
    global.cheat[kCheatInvincible] = 0;
    global.achiTracker = 0;
}

void oMapController::room_start() {
    make_map_land();
    sprite_art_make(spr_map_dots_dot); // the paths' dots, drawn from the first frame
    // The banner of the world the closing iris takes the hero into, once he enters a level.
    sprite_art_ask_later([] { sprite_art_make(spr_world_banner); });
    global.currentlevel = -1;
    global.levelTimer = 0;
    global.savepos = {0, 0};

    // Tested first, because a finished game also has chaosevent set; the event branches are for
    // unfinished games.
    if (real_eq(global.gamecompleted, 1)) {
        global.worldname[kFinalWorldEntry] = kFinalWorldName;
    } else if (real_eq(global.chaosevent, 1)) {
        global.worldname[kFinalWorldEntry] = kFinalWorldName;
        stop_all_music();
        instance_create_layer<oMap_vexhollow>(kVillainX, kVillainY, "Instances");
    } else if (real_eq(global.chaosevent, 2)) {
        global.worldname[kFinalWorldEntry] = kFinalWorldName;
        // Must come before the dark music starts, or it would silence that too.
        stop_all_music();
        for (GameController* game : with<GameController>()) {
            game->music[kDarkMusicSlot] = kDarkMapMusic;
            audio_play_sound(game->music[kDarkMusicSlot], 1, true);
        }
        // Made fully opaque here; the ending's room fades its own layer of the same name out
        // again.
        layer_background_alpha(layer_background_get_id(layer_get_id("Background2")), 1);
    }

    milestone_checks();
    // The first announcement waits 10 steps; milestone_checks() has run by then.
    alarm[0] = kFirstAnnouncement;
}

void oMapController::alarm0() {
    if (real_eq(global.chaosevent, 1)) {
        alarm[0] = 1; // held until the villain's event ends
        return;
    }
    // One message for each run of the alarm; with two waiting, the second comes after the first is
    // accepted, and the save after the second.
    if (const char* message = announce_next_milestone()) {
        showMilestone = 1;
        for (oMapSaver* saver : with<oMapSaver>())
            saver->milestoneText = message;
    } else {
        showMilestone = 0;
        // Alarm 1 comes after alarm 0 in the same step: the save happens now.
        for (oMapSaver* saver : with<oMapSaver>())
            saver->alarm[1] = 1;
    }
    // Lets the accept key count again for the message now shown.
    pressed = 0;
}

void oMapController::step() {
    // pressed blocks a second accept, and a second sound, in the step before alarm 0 answers the
    // first.
    if (flag(showMilestone) && key_menu_accept() && !flag(pressed)) {
        pressed = 1;
        audio_play_sound(snd_confirm, 1, false);
        alarm[0] = 1;
    }
}

void oMapController::draw() {
    for (const auto& [from, to] : kMapPaths)
        map_dots(from, to);
}

static KindRegistration<oMapController> reg("oMapController", [](KindBuilder<oMapController>& k) {
    k.var("showMilestone", &oMapController::showMilestone).var("pressed", &oMapController::pressed);
});

} // namespace kv
