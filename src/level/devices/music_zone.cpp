/*
 * On contact the zone compares its settings with slot 2 of every GameController, acts on the sound
 * there, and destroys itself.
 */
#include "level/devices/music_zone.h"

#include "core/controller.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"

namespace kv {

namespace {
constexpr int kZoneSlot = 2;
} // namespace

void oMusic::on_player(oPlayer&) {
    for (GameController* g : with<GameController>()) {
        int& slot = g->music[kZoneSlot];
        const bool playing = slot != 0 && audio_is_playing(slot);
        // With loop 1 a track still playing in the slot runs on, whichever it is. With loop 0, or
        // a silent slot, the zone's own track starts.
        if (real_eq(music, 0)) {
            if (playing) audio_stop_sound(slot);
        } else if (!(playing && real_eq(loop, 1))) {
            if (playing) audio_stop_sound(slot);
            slot = static_cast<int>(music);
            audio_play_sound(slot, 1, real_eq(loop, 1));
        }
    }
    instance_destroy();
}

namespace {
KindRegistration<oMusic> reg("oMusic", [](KindBuilder<oMusic>& k) {
    k.var("music", &oMusic::music, SettingName::sound).var("loop", &oMusic::loop);
    k.collision<oPlayer>(&oMusic::on_player);
});
} // namespace

} // namespace kv
