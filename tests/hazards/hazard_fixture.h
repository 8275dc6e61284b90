// Rooms for the hazards' tests: the platforms' level fixture (a collision grid drawn as text,
// the hero and the draw recorder), hazards made in code with their creators' settings, fists
// thrown by hand and the sounds that play.
#pragma once

#include <string>
#include <vector>

#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/bad_eyes.h"
#include "hazards/lava_ball.h"
#include "platforms/platform_fixture.h"

namespace kv::test {

class HazardTest : public PlatformTest {
  protected:
    template <class T> T& make(float x, float y) {
        return *instance_create_layer<T>(x, y, "Instances");
    }
    // An unspent fist at (x, y) flying in `dir`, thrown with `storepower`.
    oFist& fist_at(float x, float y, double dir = 1, double storepower = 10) {
        oFist& f = make<oFist>(x, y);
        f.dir = dir;
        f.storepower = storepower;
        return f;
    }
    // Sound instances of that sound now playing.
    int playing(int snd) {
        int n = 0;
        for (const AudioVoiceState& v : audio_debug_playing())
            n += v.sound == snd;
        return n;
    }
    bool alive(int id) { return instance_exists(id); }
    // Open air over a floor along rows 13 and 14 (its top at y 208), `cols` cells wide.
    static std::vector<std::string> open_room(int cols = 40) {
        std::vector<std::string> g(13, std::string(static_cast<size_t>(cols), '.'));
        g.resize(15, std::string(static_cast<size_t>(cols), '#'));
        return g;
    }
    // Writes tile characters into a grid from (col, row) rightwards.
    static void put(std::vector<std::string>& g, int col, int row, const std::string& tiles) {
        g[static_cast<size_t>(row)].replace(static_cast<size_t>(col), tiles.size(), tiles);
    }
};

} // namespace kv::test
