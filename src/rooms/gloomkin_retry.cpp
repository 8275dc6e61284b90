/*
 * Clears a Gloomkin room's dialogue and music before its retry code creates the boss; without a
 * controller, no fight music starts.
 */
#include "rooms/gloomkin_retry.h"

#include "core/controller.h"
#include "core/sound.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "story/dialogue.h"

namespace kv {

namespace {
constexpr int kGloomkinFightMusic = mus_gloomkin_fight;
} // namespace

void gloomkin_retry_music() {
    for (oCS_Text* text : with<oCS_Text>())
        text->instance_destroy();
    stop_all_music();
    for (GameController* game : with<GameController>()) {
        // Slot 0 still names the old track here; once overwritten, it could no longer be stopped
        // through it.
        if (audio_is_playing(game->music[0])) audio_stop_sound(game->music[0]);
        game->music[0] = kGloomkinFightMusic;
        audio_play_sound(game->music[0], 1, true);
    }
}

} // namespace kv
