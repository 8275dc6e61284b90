// Rooms for the shop tests: a 320 by 240 hub room (the floor at y 208) with the controller, the
// hero standing at (160, 207) and the instances a test places; the sounds just played and the
// texts one drawn frame shows.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/sound/audio.h"
#include "hero/hero_fixture.h"

namespace kv::test {

class ShopTest : public HeroTest {
  protected:
    static constexpr int kShopRoom = 963;
    static constexpr float kHeroX = 160, kFloorY = 207;

    void shop_room(std::vector<PlacedInstance> others, int number = kShopRoom) {
        std::vector<std::string> rows(13, "#" + std::string(18, '.') + "#");
        rows.insert(rows.end(), 2, std::string(20, '#'));
        level(rows, kHeroX, kFloorY, std::move(others), number);
    }
    // A new world for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }
    // Forgets what plays, so that played() tells what the next steps play.
    static void quiet() { audio_stop_all(); }
    static bool played(int snd) { return audio_is_playing(snd); }

    // The texts and the calls of one drawn frame.
    std::vector<DrawCall> drawn_frame() {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        return draw_record();
    }
    // The calls and the texts of `screen`'s draw (the heads-up display's are not among them).
    static std::vector<DrawCall> calls_of(Instance& screen) {
        draw_record_clear();
        draw_record_enable(true);
        screen.draw();
        draw_record_enable(false);
        return draw_record();
    }
    static std::vector<std::string> texts_of(Instance& screen) {
        std::vector<std::string> out;
        for (const DrawCall& c : calls_of(screen))
            if (c.function == "draw_text") out.push_back(c.text);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

} // namespace kv::test
