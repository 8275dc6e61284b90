// Rooms for the items' tests: the hero's flat test floor (its feet at y 127, its box 13 by 64
// from x - 7 to x + 5), the items placed or made in code, and what the items leave behind: the
// sounds they start, their effects in the level and on the screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "engine/sound/audio.h"
#include "hero/hero_fixture.h"

namespace kv::test {

// A placed instance with creation-code settings.
inline PlacedInstance placed_with(const std::string& kind, float x, float y,
                                  std::vector<std::pair<std::string, Value>> settings) {
    PlacedInstance p = placed(kind, x, y);
    p.settings = std::move(settings);
    return p;
}

class ItemsTest : public HeroTest {
  protected:
    // The flat floor with the hero standing at x.
    oPlayer& floor_with_hero(float x = 100, std::vector<PlacedInstance> others = {}) {
        return level(kFlat, x, kFloorY, std::move(others));
    }

    // A new world, for each case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }

    // Whether the instance is gone. Pointers to instances do not outlive a step in which they
    // may be destroyed, so tests keep ids.
    static bool gone(int id) { return instance_find(id) == nullptr; }

    template <class T> T* make(float x, float y) {
        return instance_create_layer<T>(x, y, "Instances");
    }

    // How many instances of the sound are playing (each start is one).
    static int playing(int snd) {
        int n = 0;
        for (const AudioVoiceState& v : audio_debug_playing())
            n += v.sound == snd ? 1 : 0;
        return n;
    }
    // The pitch of the newest instance of the sound, 0 when none plays.
    static double pitch_of(int snd) {
        double p = 0;
        int newest = -1;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == snd && v.instance > newest) {
                newest = v.instance;
                p = v.pitch;
            }
        return p;
    }

    // The effects of a kind showing `sprite`, oldest first.
    template <class T> std::vector<T*> effects(int sprite) {
        std::vector<T*> out;
        for (T* e : with<T>())
            if (e->sprite_index == sprite) out.push_back(e);
        std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->id < b->id; });
        return out;
    }
    std::vector<oEffect*> level_effects(int sprite) { return effects<oEffect>(sprite); }
    std::vector<oEffectHud*> hud_effects(int sprite) { return effects<oEffectHud>(sprite); }

    // The hero leaves, as when its death or victory object takes its place.
    void remove_hero() { hero()->instance_destroy(); }
};

} // namespace kv::test
