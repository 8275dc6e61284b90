// Rooms for the tests of the bonus games: the level fixture's rooms with a bonus controller or
// the rush's lobby in them, sounds counted as they start, and the texts a draw made.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "bonus/bonus.h"
#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "level/level_fixture.h"
#include "story/transition.h"

namespace kv::test {

class BonusTest : public LevelTest {
  protected:
    // A bonus level on the flat floor as room `number`: the controller with its room's settings,
    // the hero at the left and `others`.
    oBonus& bonus_room(int number, double type, double time, double bonusId,
                       std::vector<PlacedInstance> others = {}) {
        PlacedInstance b = placed("oBonus", 0, 0);
        b.settings = {{"type", Value(type)}, {"time", Value(time)}, {"bonusId", Value(bonusId)}};
        others.insert(others.begin(), b);
        flat_room(number, 40, kFloorY, std::move(others));
        return *first<oBonus>();
    }
    // Steps until the countdown has released the hero (the first step with the clocks running).
    void release() { steps(125); }

    // Instances of the sound that started since the last call for it.
    int new_plays(int snd) {
        int n = 0;
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == snd && seen_.insert(v.instance).second) ++n;
        return n;
    }
    // The room the closing iris leads to, or -1 when none closes.
    int destination() {
        const oTransitionIn* t = first<oTransitionIn>();
        return t ? t->destination : -1;
    }
    // The texts drawn in one step, in order.
    std::vector<std::string> drawn_texts() {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        std::vector<std::string> out;
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_text") out.push_back(c.text);
        return out;
    }
    const DrawCall* drawn_text(const std::string& text) {
        for (const DrawCall& c : draw_record())
            if (c.function == "draw_text" && c.text == text) return &c;
        return nullptr;
    }

  private:
    std::set<int> seen_;
};

} // namespace kv::test
