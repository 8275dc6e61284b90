// Rooms for the cutscene tests: a flat level with the hero standing on it, dialogue boxes placed
// with their rows and bonus, the actors placed or created in code, and the confirm press.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/sound/audio.h"
#include "hero/hero_fixture.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv::test {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A placed box with its rows and bonus, as a room's creation code gives them.
inline PlacedInstance box_at(float x, float y, const Rows& rows, double bonus = 0) {
    PlacedInstance p = placed("oCS_Text", x, y);
    for (size_t i = 0; i < rows.size(); ++i) {
        p.settings.emplace_back("text[" + std::to_string(i) + ",0]", Value(rows[i].first));
        p.settings.emplace_back("text[" + std::to_string(i) + ",1]", Value(rows[i].second));
    }
    p.settings.emplace_back("bonus", Value(bonus));
    return p;
}

class CutsceneTest : public HeroTest {
  protected:
    static constexpr float kHeroX = 100;

    // A flat level with the hero at (kHeroX, the floor) and `others`; the room's opening iris is
    // removed at once unless `iris` is asked for.
    oPlayer& scene(std::vector<PlacedInstance> others, int number = kRoom, bool iris = false) {
        oPlayer& h = level(kFlat, kHeroX, kFloorY, std::move(others), number);
        if (!iris) clear_iris();
        return h;
    }
    // A level `tiles` rows high with the floor in its last two rows and the hero standing on it.
    oPlayer& tall_scene(int tiles, std::vector<PlacedInstance> others, int number) {
        std::vector<std::string> rows(static_cast<size_t>(tiles - 2), std::string(30, '.'));
        rows.insert(rows.end(), 2, std::string(30, '#'));
        oPlayer& h = level(rows, kHeroX, static_cast<float>((tiles - 2) * 16 - 1),
                           std::move(others), number);
        clear_iris();
        return h;
    }
    // A new world for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }
    void clear_iris() {
        for (auto* i : with<oTransitionOut>())
            i->instance_destroy();
    }
    // A box where the hero stands, 16 pixels left of and above it, as creators make them.
    PlacedInstance box_on_hero(const Rows& rows, double bonus = 0) {
        return box_at(kHeroX - 16, kFloorY - 16, rows, bonus);
    }
    oCS_Text* box() { return first<oCS_Text>(); }
    void press() { tap(vk_space); }
    // The sounds playing now, by number.
    static std::vector<int> playing() {
        std::vector<int> out;
        for (const auto& v : audio_debug_playing())
            out.push_back(v.sound);
        return out;
    }
    static bool is_playing(int snd) { return audio_is_playing(snd); }
};

} // namespace kv::test
