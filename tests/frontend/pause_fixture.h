// The pause menu opened in a room built in code: a level (room 10) unless a test says otherwise,
// with the room's opening iris gone, and helpers for the sounds a call plays and options.ini.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/readers/ini.h"
#include "frontend/pause.h"
#include "game/game_world.h"
#include "ids/rooms.h"

namespace kv::test {

class PauseTest : public GameWorldTest {
  protected:
    static constexpr int kLevel = rooms::Jungle2_1;

    // Enters room `r` and opens the menu once the room's opening iris is gone.
    oPause* open_in(int r = kLevel) {
        enter(r);
        steps(60);
        return open();
    }
    oPause* open() {
        instance_create_layer<oPause>(0, 0, "Instances");
        return menu();
    }
    oPause* menu() { return first<oPause>(); }

    // The sounds that `act` starts, in order.
    template <class F> std::vector<int> sounds_of(F act) {
        audio_stop_all();
        act();
        std::vector<int> out;
        for (const auto& v : audio_debug_playing())
            out.push_back(v.sound);
        return out;
    }
    // The gain a sound of the group would play at now.
    double gain_of(int snd) {
        audio_stop_all();
        audio_play_sound(snd, 1, false);
        double g = audio_debug_playing().back().gain;
        audio_stop_all();
        return g;
    }

    std::string options_text() {
        std::string s;
        read_whole_file(file_path("options.ini"), s);
        return s;
    }
    bool options_exist() { return file_exists(file_path("options.ini")); }

    // A key pressed for one step, then the steps of a cursor's pause so the next direction is
    // taken at once.
    void press(int key) {
        tap(key);
        steps(10);
    }
};

// The text of one ini line: key="value" with its line end.
inline std::string ini_line(const std::string& key, const std::string& value) {
    return key + "=\"" + value + "\"\r\n";
}

} // namespace kv::test
