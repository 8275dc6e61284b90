// The dialogue box: its start on contact, the typewriter and the voices, wrapping, the confirm
// press, the holds, the direct start of the ending room and the drawing.
#include <algorithm>

#include "core/globals.h"
#include "cutscene_fixture.h"
#include "engine/drawing/draw.h"
#include "engine/runner/room_loader.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"

namespace kv {
namespace {

using test::box_at;
using test::CutsceneTest;
using test::kFloorY;
using test::Rows;

const Rows kTwoRows = {{"FENNORA", "ABCDEF"}, {"GLOOMKIN", "GHI"}};

class DialogueTest : public CutsceneTest {};

TEST_F(DialogueTest, StartsOnceAndHoldsTheHeroUntilTheLastRow) {
    oPlayer& hero = scene({box_on_hero(kTwoRows, 12)});
    hero.xspeed = 2;
    steps(1);
    ASSERT_NE(box(), nullptr);
    EXPECT_DOUBLE_EQ(box()->active, 1);
    EXPECT_DOUBLE_EQ(hero.freeze, 1);
    EXPECT_DOUBLE_EQ(hero.xspeed, 0);
    EXPECT_EQ(box()->textTemp, "ABCDEF");

    // Standing on the box does not start it again: typing goes on from where it was.
    steps(9);
    EXPECT_EQ(box()->textFinal, "ABCDE");
    EXPECT_DOUBLE_EQ(box()->currentLine, 0);

    press(); // the rest of the line
    EXPECT_EQ(box()->textFinal, "ABCDEF");
    press(); // the next row, typed from its first character
    EXPECT_DOUBLE_EQ(box()->currentLine, 1);
    EXPECT_EQ(box()->textFinal, "");
    EXPECT_DOUBLE_EQ(box()->char_, 1);
    steps(1);
    EXPECT_EQ(box()->textFinal, "G");
    EXPECT_DOUBLE_EQ(hero.freeze, 1);
    press();
    press();
    // The hero is released, then the ending runs: bonus 12 holds the hero again for the shop.
    EXPECT_EQ(box(), nullptr);
    EXPECT_DOUBLE_EQ(hero.freeze, 1);
}

TEST_F(DialogueTest, EndingWithoutConsequenceReleasesTheHero) {
    for (double bonus : {0.0, 8.0, 15.0}) {
        SCOPED_TRACE(bonus);
        fresh();
        oPlayer& hero = scene({box_on_hero({{"SIGN", ""}}, bonus)});
        steps(1);
        EXPECT_DOUBLE_EQ(hero.freeze, 1);
        press(); // an empty line: nothing to type, the press ends the dialogue
        EXPECT_EQ(box(), nullptr);
        EXPECT_DOUBLE_EQ(hero.freeze, 0);
    }
}

TEST_F(DialogueTest, TypesOneCharacterEveryTwoStepsLineBreaksIncluded) {
    scene({box_on_hero({{"SIGN", "AB"}})});
    steps(1); // the start
    box()->textTemp = "A\nB";
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        steps(1);
        seen.push_back(box()->textFinal);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A", "A\n", "A\n", "A\nB", "A\nB"}));
    steps(1);
    EXPECT_EQ(box()->alarm[0], -1); // the whole line is shown: typing stops
}

TEST_F(DialogueTest, SpeakerColourAndVoiceByTalkSounds) {
    struct Case {
        const char* key;
        double talk_sounds;
        int room;
        double colour;
        std::vector<int> voices; // one of these plays; empty: none
    };
    const Case cases[] = {
        {"FENNORA", 0, 10, 7, {297, 298, 299}},
        {"FENNORA", 1, 10, 7, {343}},
        {"FENNORA", 2, 10, 7, {}},
        {"MR. KRAGG", 0, 10, 2, {362, 363, 364}},
        {"SIGN", 0, 10, 4, {}},
        {"MYSTERIOUS VOICES", 0, 10, 16, {}},
        {"VEXHOLLOW", 0, 126, 14, {344, 345, 346}},
        {"VEXHOLLOW", 0, 10, 14, {316, 317, 318}},
        {"NOBODY", 0, 10, 0, {}},
        {"name", 0, 10, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.talk_sounds << " room " << c.room);
        fresh();
        scene({box_on_hero({{c.key, "HELLO THERE"}})}, c.room);
        global.talk_sounds = c.talk_sounds;
        steps(2); // the start, then the first character
        EXPECT_DOUBLE_EQ(box()->nameColour, c.colour);
        std::vector<int> now = playing();
        std::erase_if(now, [](int s) { return s < 297 || s > 364; });
        if (c.voices.empty()) {
            EXPECT_TRUE(now.empty());
        } else {
            ASSERT_EQ(now.size(), 1u);
            EXPECT_NE(std::find(c.voices.begin(), c.voices.end(), now[0]), c.voices.end())
                << now[0];
        }
    }
    global.talk_sounds = 0;
}

TEST_F(DialogueTest, AVoiceIsNotRestartedWhileOneOfItsSoundsPlays) {
    for (double talk : {0.0, 1.0}) {
        SCOPED_TRACE(talk);
        fresh();
        scene({box_on_hero({{"FENNORA", "HELLO THERE"}})});
        global.talk_sounds = talk;
        auto voices = [] {
            std::vector<int> out;
            for (const auto& v : audio_debug_playing())
                if (v.sound >= 297 && v.sound <= 364) out.push_back(v.instance);
            return out;
        };
        steps(2);
        const std::vector<int> first_voice = voices();
        ASSERT_EQ(first_voice.size(), 1u);
        steps(2); // the next character, while the voice still plays
        EXPECT_EQ(voices(), first_voice);
    }
    global.talk_sounds = 0;
}

TEST_F(DialogueTest, WrapBreaksAfterTheSpaceThatEndsAFullLine) {
    scene({});
    draw_set_font(global.font_small);
    const double fit = string_width("AAA BBB");
    struct Case {
        const char* line;
        double limit;
        const char* wrapped;
    };
    const Case cases[] = {
        {"", 100, ""},
        {"AAA BBB CCC", fit, "AAA \nBBB CCC"},     // exactly the limit does not fit
        {"AAA BBB CCC", fit + 1, "AAA BBB \nCCC"}, // the closing space may reach past it
        {"AAA BBBBBBBBBBBB CC", fit, "AAA \nBBBBBBBBBBBB \nCC"}, // a long word stays whole
        {"BBBBBBBBBBBB CC", fit, "\nBBBBBBBBBBBB \nCC"},         // a first word too wide
        {"AAABBB", fit, "AAABBB"},               // no spaces, narrower than the limit
        {"AAABBBCCCDDD", fit, "\nAAABBBCCCDDD"}, // no spaces: never broken inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(dialogue_wrap(c.line, c.limit), c.wrapped);
    }
}

TEST_F(DialogueTest, WrapLimitIsTheViewWidthLessSixteen) {
    // A line that fits the wide view but not the narrow one.
    std::string line;
    scene({box_on_hero({{"SIGN", "X"}})});
    draw_set_font(global.font_small);
    while (string_width(line + "WORD ") < 400)
        line += "WORD ";
    line += "END";
    for (auto [width, height, breaks] : {std::tuple{480, 270, false}, std::tuple{320, 240, true}}) {
        SCOPED_TRACE(width);
        camera_set_view_size(view_camera0, static_cast<float>(width), static_cast<float>(height));
        box()->text.set(0, 1, line);
        dialogue_init(*box());
        EXPECT_EQ(box()->textTemp.find('\n') != std::string::npos, breaks);
        EXPECT_EQ(draw_get_font(), global.font_small);
    }
}

TEST_F(DialogueTest, StandsStillWhileTheOpeningIrisPlaysOrWaitIsSet) {
    scene({box_on_hero(kTwoRows)}, kRoom, true);
    ASSERT_TRUE(instance_exists<oTransitionOut>());
    steps(1);
    ASSERT_DOUBLE_EQ(box()->active, 1);
    draw_record_enable(true);
    press();
    steps(10);
    EXPECT_EQ(box()->textFinal, "");
    EXPECT_DOUBLE_EQ(box()->currentLine, 0);
    auto drew_text = [] {
        return std::any_of(draw_record().begin(), draw_record().end(), [](const DrawCall& c) {
            return c.function == "draw_text" && c.text == "FENNORA";
        });
    };
    EXPECT_FALSE(drew_text());
    steps(60); // the iris is gone: typing resumes
    EXPECT_FALSE(instance_exists<oTransitionOut>());
    EXPECT_EQ(box()->textFinal, "ABCDEF");

    box()->wait = 1;
    draw_record_clear();
    press();
    press();
    EXPECT_DOUBLE_EQ(box()->currentLine, 0);
    EXPECT_FALSE(drew_text());
    box()->wait = 0;
    press();
    EXPECT_DOUBLE_EQ(box()->currentLine, 1);
}

TEST_F(DialogueTest, TheRiderStartsTheBoxWithoutFreezing) {
    PlacedInstance rider = test::placed("oPlayer_vimbo", kHeroX + 200, kFloorY);
    scene({rider, box_at(kHeroX + 200 - 16, kFloorY - 16, kTwoRows, 1)});
    auto* r = first<oPlayer_vimbo>();
    ASSERT_NE(r, nullptr);
    r->mask_index = mask_player; // the hero's standing mask; the ride gives the rider its own
    oCS_Text* b = nullptr;
    for (auto* t : with<oCS_Text>())
        b = t;
    steps(1);
    EXPECT_DOUBLE_EQ(b->active, 1);
    EXPECT_EQ(b->textTemp, "ABCDEF");
    EXPECT_DOUBLE_EQ(r->freeze, 0);
    EXPECT_DOUBLE_EQ(hero()->freeze, 0);
}

TEST_F(DialogueTest, EndingRoomStartsItsBoxDirectlyFromTheRoomFile) {
    RoomLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.load(game_data_dir(), error)) << error;
    // The library's rooms in place of the fixture's.
    w().hooks.room_source.replace([&lib](int n) { return lib.get(n); });
    w().hooks.instance_code.set(run_instance_code);
    start(177);
    oCS_Text* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->active, 1);
    EXPECT_DOUBLE_EQ(b->bonus, 40);
    EXPECT_EQ(b->textTemp, "..."); // wrapped by its code
    EXPECT_GT(b->alarm[0], 0);
    steps(60); // after the opening iris the first line types out
    EXPECT_EQ(b->textFinal, "...");
    for (int i = 0; i < 20 && box(); ++i)
        press();
    EXPECT_EQ(box(), nullptr);
    steps(1);
    EXPECT_EQ(game()->alarm[10], -1); // the ending's alarm 10 has fired: the closing sound
    EXPECT_GT(game()->alarm[11], 0);
}

TEST_F(DialogueTest, DrawsTheNamePlateInTheSpeakersColourAndThePanelAcrossTheView) {
    scene({box_on_hero({{"GLOOMKIN", "HELLO"}})});
    steps(4);
    draw_record_enable(true);
    steps(1);
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    std::vector<DrawCall> calls;
    for (const auto& c : draw_record())
        if (c.function == "draw_rectangle" || c.function == "draw_text" ||
            c.function == "shader_set_uniform_f")
            calls.push_back(c);
    // The box draws after the heads-up display: its calls are around its name.
    size_t name = 0;
    while (name < calls.size() && calls[name].text != "GLOOMKIN")
        ++name;
    ASSERT_GE(name, 3u);
    ASSERT_LT(name + 2, calls.size());
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(name - 3));
    draw_set_font(global.font_small);
    const auto& plate = calls[0];
    EXPECT_EQ(plate.function, "draw_rectangle");
    EXPECT_FLOAT_EQ(plate.args[0], vx);
    EXPECT_FLOAT_EQ(plate.args[1], vy + vh - 67);
    EXPECT_FLOAT_EQ(plate.args[2], vx + string_width("GLOOMKIN") + 16);
    EXPECT_FLOAT_EQ(plate.args[3], vy + vh - 51);
    const auto& panel = calls[1];
    EXPECT_FLOAT_EQ(panel.args[0], vx);
    EXPECT_FLOAT_EQ(panel.args[1], vy + vh - 50);
    EXPECT_FLOAT_EQ(panel.args[2], vx + vw);
    EXPECT_FLOAT_EQ(panel.args[3], vy + vh);
    EXPECT_EQ(calls[2].function, "shader_set_uniform_f");
    EXPECT_FLOAT_EQ(calls[2].args[1], 15.0f / 256);
    EXPECT_EQ(calls[3].text, "GLOOMKIN");
    EXPECT_FLOAT_EQ(calls[3].args[0], vx + 8);
    EXPECT_FLOAT_EQ(calls[4].args[1], 0);
    EXPECT_EQ(calls[5].text, "HE"); // typed at the second and fourth steps
    EXPECT_FLOAT_EQ(calls[5].args[1], vy + vh - 50);
}

} // namespace
} // namespace kv
