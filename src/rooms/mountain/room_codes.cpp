// The room creation code of the Mountain rooms: Mountain1_1 and Mountain3_1 reveal their
// achievements at every entry; Mountain4_3, entered again for the second Gloomkin fight, goes
// straight to it: no dialogue, the fight's music and the Gloomkin at its retry point. Unlike the
// first fight's room it reads no boss difficulty, and it leaves `skipPhase` as it found it.
#include "engine/sound/audio.h"
#include "engine/core/maths.h"
#include "engine/runner/room_loader.h"
#include "engine/runner/world.h"
#include "bosses/gloomkin/gloomkin_bosses.h"
#include "story/dialogue.h"
#include "game/game.h"
#include "core/globals.h"
#include "core/sound.h"
#include "save/achievements.h"

namespace kv {
namespace {

constexpr int kAchiMountainStart = 2;
constexpr int kAchiMountainLevel10 = 25;
constexpr int kGloomkinFightMusic = 264;

void retry_gloomkin_fight() {
    if (!real_eq(global.skipPhase, 1)) return;
    for (oCS_Text* text : with<oCS_Text>()) text->instance_destroy();
    stop_all_music();
    for (oGame* game : with<oGame>()) {
        if (audio_is_playing(game->music[0])) audio_stop_sound(game->music[0]);
        game->music[0] = kGloomkinFightMusic;
        audio_play_sound(game->music[0], 1, true);
    }
    instance_create_layer<oGloomkin2>(288, 131, "Instances");
}

const bool registered = [] {
    register_room_code("Mountain1_1", [] { open_achievement(kAchiMountainStart); });
    register_room_code("Mountain3_1", [] { open_achievement(kAchiMountainLevel10); });
    register_room_code("Mountain4_3", retry_gloomkin_fight);
    return true;
}();

}  // namespace
}  // namespace kv
