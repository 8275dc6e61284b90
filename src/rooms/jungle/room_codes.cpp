// The room creation code of the Jungle rooms: Jungle1_1 and Jungle4_1 reveal their world's
// achievements at every entry; Jungle1_4, entered again for the first Gloomkin fight, goes
// straight to the fight's music.
//
// Of Jungle1_4's retry this file holds what the kinds the game has built allow: removing the
// dialogue, sending the fairy up, the big power and the Gloomkin itself join it with their kinds.
#include "engine/audio.h"
#include "engine/maths.h"
#include "engine/room_loader.h"
#include "engine/world.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/sound.h"
#include "save/achievements.h"

namespace kv {
namespace {

constexpr int kAchiJungleStart = 0;
constexpr int kAchiJungleLevel4 = 24;
constexpr int kGloomkinFightMusic = 264;

void retry_gloomkin_fight() {
    if (!real_eq(global.skipPhase, 1)) return;
    stop_all_music();
    for (oGame* game : with<oGame>()) {
        if (audio_is_playing(game->music[0])) audio_stop_sound(game->music[0]);
        game->music[0] = kGloomkinFightMusic;
        audio_play_sound(game->music[0], 1, true);
    }
}

const bool registered = [] {
    register_room_code("Jungle1_1", [] { open_achievement(kAchiJungleStart); });
    register_room_code("Jungle1_4", retry_gloomkin_fight);
    register_room_code("Jungle4_1", [] { open_achievement(kAchiJungleLevel4); });
    return true;
}();

}  // namespace
}  // namespace kv
