// The front-end screens in their rooms built in code: the title room as the game lays it out
// (the menu, its fade, the two logo halves and the figure), with helpers for presses and for
// the draw record.
#pragma once

#include <string>
#include <vector>

#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "game/game_world.h"
#include "ids/rooms.h"

namespace kv::test {

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;
constexpr int kFace1 = 32769, kFace2 = 32770;

class FrontEndTest : public GameWorldTest {
  protected:
    // The title room: the coded half rises from below with subimage 1, the other comes down.
    void title_room() {
        PlacedInstance rising = placed("oMenu_logo_part", 160, 200);
        rising.settings = {{"dir", Value(-1)}, {"image_index", Value(1)}};
        rising.code = 0;
        rooms[rooms::Menu] = game_room(
            rooms::Menu, {placed("oMenu", 0, 0), placed("oMenuTransition", 0, 0), rising,
                          placed("oMenu_logo_part", 160, 0), placed("oMenu_Body", 256, 40)});
    }
    void enter_title() {
        title_room();
        enter(rooms::Menu);
    }
    // The title menu with its opening skipped and the room's iris gone.
    oMenu* title_ready() {
        enter_title();
        press(kEnter);
        steps(60);
        return first<oMenu>();
    }
    // A key down for one step, then up.
    void press(int key) { tap(key); }
    void pad_press(int button) {
        input().button_down(0, button);
        steps(1);
        input().button_up(0, button);
    }
    void connect_pad() {
        input().pad_connect(0);
        steps(1);
    }
    // A key typed: pressed together with its character.
    void type(int key, char32_t ch) {
        input().key_down(key);
        input().char_typed(ch);
        steps(1);
        input().key_up(key);
    }

    // The texts drawn in the next frame with the palette offset in force for each.
    struct Text {
        float x, y;
        std::string text;
        double offset;
    };
    std::vector<Text> texts_of_next_step() {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        std::vector<Text> out;
        double offset = 0;
        for (const DrawCall& c : draw_record()) {
            if (c.function == "shader_set_uniform_f") offset = c.args.back();
            if (c.function == "draw_text")
                out.push_back({float(c.args[0]), float(c.args[1]), c.text, offset});
        }
        return out;
    }
    std::vector<DrawCall> calls_of_next_step(const std::string& function) {
        draw_record_clear();
        draw_record_enable(true);
        steps(1);
        draw_record_enable(false);
        std::vector<DrawCall> out;
        for (const DrawCall& c : draw_record())
            if (c.function == function) out.push_back(c);
        return out;
    }
};

} // namespace kv::test
