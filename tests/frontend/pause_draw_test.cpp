// The pause menu's draw event, read from the draw recorder: the texts of the first half with
// their places (relative to the menu's origin), fonts, alignments and palette rows, and the
// sprites of the second half, page by page, each in 16:9 and in 4:3.
#include <sstream>

#include "core/menu_keys.h"
#include "engine/drawing/draw.h"
#include "ids/sprites.h"
#include "pause_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Each TEST_P runs twice, with 1.0 and 0.0 as the ratio. A test opens the menu with open_at, sets
// fields of the menu and of global, and calls draw; texts and sprites then turn the recorded calls
// into lines. They describe the latest draw, so a changed field needs a new draw before they are
// read again.
class PauseDrawTest : public test::PauseTest, public ::testing::WithParamInterface<double> {
  protected:
    // Neither is 0 and they differ, so a draw that forgets the view position or swaps x and y
    // lands in the wrong place.
    static constexpr float kViewX = 100, kViewY = 40;

    // The ratio goes in after the menu is open. xx() reads it from global on each use, so a test
    // may set another one, but must not change it between the draw and the reading of its lines.
    oPause* open_at(int r = kLevel) {
        oPause* m = open_in(r);
        camera_set_view_pos(view_camera0, kViewX, kViewY);
        global.aspectratio = GetParam();
        return m;
    }
    // The menu origin for the ratio in force.
    float xx() const { return kViewX + (global.aspectratio > 0.5 ? 80 : 0); }

    // Runs the draw event alone and splits its calls at the shader's reset.
    void draw(oPause* m) {
        draw_record_clear();
        draw_record_enable(true);
        m->draw();
        draw_record_enable(false);
        calls_ = draw_record();
    }

    std::string font_name(double f) const {
        if (f == global.font_small) return "small";
        if (f == global.font_medium) return "medium";
        if (f == global.font_hud) return "hud";
        return "font " + std::to_string(static_cast<int>(f));
    }

    // Every text as "x,y font align palette: TEXT", the place relative to the origin.
    Lines texts() const {
        Lines out;
        // The recorder lists calls, not state, so the loop replays them: colour row, font and
        // alignment stay in force until the next call that changes them. -1 stands for not set.
        double palette = -1, font = -1, align = -1;
        for (const auto& c : calls_) {
            // The uniform carries the row divided by 256, so row 11 arrives as 11/256 and is
            // turned back into 11. After shader_reset there is no row and the line leaves it out,
            // as in "106,172 hud left: 0".
            if (c.function == "shader_set_uniform_f") palette = c.args[1] * 256;
            if (c.function == "shader_reset") palette = -1;
            if (c.function == "draw_set_font") font = c.args[0];
            if (c.function == "draw_set_halign") align = c.args[0];
            if (c.function != "draw_text") continue;
            std::ostringstream s;
            // A title at x 340 in 16:9 (origin 100 + 80) and at 260 in 4:3 (origin 100) both read
            // 160, which lets one expected list serve both ratios.
            s << c.args[0] - xx() << "," << c.args[1] - kViewY << " " << font_name(font) << " "
              << (align == fa_left    ? "left"
                  : align == fa_right ? "right"
                                      : "centre");
            if (palette >= 0) s << " " << palette;
            s << ": " << c.text;
            out.push_back(s.str());
        }
        return out;
    }
    // The texts whose line starts with `prefix` (a place, "x,y").
    Lines texts_at(const std::string& prefix) const {
        Lines out;
        // rfind from position 0 matches only at the start of the line. A prefix may stop at the
        // comma: "288," collects the whole value column.
        for (const auto& t : texts())
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }

    // The sprites after the shader's reset as "sprite/frame x,y" plus " a<alpha>" when faded and
    // " mirrored" when mirrored.
    Lines sprites() const {
        Lines out;
        bool second = false;
        for (const auto& c : calls_) {
            if (c.function == "shader_reset") second = true;
            if (!second || (c.function != "draw_sprite" && c.function != "draw_sprite_ext"))
                continue;
            std::ostringstream s;
            s << c.args[0] << "/" << c.args[1] << " " << c.args[2] - xx() << ","
              << c.args[3] - kViewY;
            // draw_sprite_ext has its x scale in args[4] and its alpha in args[8]; plain
            // draw_sprite has neither, hence the test on the name before they are read.
            if (c.function == "draw_sprite_ext") {
                if (c.args[8] < 1) s << " a" << c.args[8];
                if (c.args[4] < 0) s << " mirrored";
            }
            out.push_back(s.str());
        }
        return out;
    }
    const std::vector<DrawCall>& calls() const { return calls_; }

  private:
    std::vector<DrawCall> calls_;
};

TEST_P(PauseDrawTest, FrameSetUpAndThePausePage) {
    const double ratio = GetParam();
    oPause* m = open_at();
    global.currentlevel = 3;
    global.levelcolour[3] = 11;
    m->rotate = 30;
    draw(m);
    // The backdrop covers the view: at its corner in 16:9, 80 pixels left of it in 4:3.
    const auto& c = calls();
    ASSERT_GE(c.size(), 8u);
    EXPECT_EQ(c[0].function, "draw_set_colour");
    EXPECT_EQ(c[1].function, "draw_sprite");
    // Seen from the origin the backdrop is at -80 in both ratios: 180 - 80 = 100, and 100 - 80 =
    // 20.
    EXPECT_EQ(c[1].args, (std::vector<double>{1123, 0, kViewX + (ratio > 0 ? 0 : -80), kViewY}));
    EXPECT_EQ(c[2].function, "draw_sprite_ext");
    // 1.1f widened to double is not the same number as 1.1, and the vectors are compared exactly,
    // so the float suffix matters.
    EXPECT_EQ(c[2].args,
              (std::vector<double>{1127, 0, xx() + 160, kViewY + 135, 1.1f, 1.1f, 30, c_white, 1}));
    EXPECT_EQ(c[3].function, "shader_set");
    EXPECT_EQ(c[4].function, "texture_set_stage");
    EXPECT_EQ(c[4].args,
              (std::vector<double>{0, static_cast<double>(sprite_get_texture(spr_palette, 0))}));
    EXPECT_EQ(texts(), (Lines{
                           "160,8 medium centre 0: GAME PAUSED",
                           "160,44 small centre 0: RESUME GAME",
                           "160,68 small centre 0: OPTIONS",
                           "160,92 small centre 0: EXTRAS",
                           "160,116 small centre 0: EXIT LEVEL",
                           "160,176 small centre 11: " + global.levelname[3],
                       }))
        << ratio;
}

TEST_P(PauseDrawTest, SaveItemColoursAndTheExitWarningsOnTheMapAndInALevel) {
    oPause* m = open_at(rooms::Map);
    draw(m);
    EXPECT_EQ(texts_at("160,116"), (Lines{"160,116 small centre 5: SAVE GAME"}));
    // Only the text changes between the two draws, so the move from colour row 5 to 7 depends on
    // the label itself.
    m->menu[0][4] = "GAME SAVED";
    draw(m);
    EXPECT_EQ(texts_at("160,116"), (Lines{"160,116 small centre 7: GAME SAVED"}));
    EXPECT_EQ(texts_at("160,176"), Lines{}) << "no level name for currentlevel -1";

    m->menutype = 6;
    draw(m);
    EXPECT_EQ(texts(), (Lines{
                           "160,8 medium centre 0: EXIT TO MAIN MENU?",
                           "160,44 small centre 0: NO",
                           "160,68 small centre 0: YES",
                           "160,184 small centre 2: ALL UNSAVED PROGRESS WILL BE LOST!",
                           "160,200 small centre 7: DON'T FORGET TO SAVE!",
                       }));
    // The map's menu is destroyed and a step run before a second menu opens in a level. m must be
    // assigned again, since it still points to the destroyed one.
    m->instance_destroy();
    steps(1);
    m = open_at();
    m->menutype = 6;
    draw(m);
    EXPECT_EQ(texts_at("160,184"), (Lines{"160,184 small centre 7: YOU WILL STILL KEEP ALL "
                                          "UNLOCKED CAGES\nAND FOUND COLLECTIBLES."}));
}

TEST_P(PauseDrawTest, CursorStandsOnItsRowOfEachPage) {
    struct Case {
        int page;
        int row;
        std::string cursor; // "" for none
    };
    // Counted from 52, rows are 24 apart on pages 0, 1 and 6 and 16 apart on pages 2, 3, 5 and 7:
    // row 5 of page 1 is at 52 + 5 x 24 = 172, row 9 of page 7 at 52 + 9 x 16 = 196.
    const Case cases[] = {
        {0, 2, "59/1 93,100"}, {1, 5, "59/1 93,172"},  {6, 1, "59/1 93,76"}, {8, 0, "59/1 93,52"},
        {2, 3, "59/1 16,100"}, {3, 11, "59/1 16,228"}, {4, 0, "59/1 16,52"}, {5, 7, "59/1 16,164"},
        {7, 9, "59/1 16,196"}, {9, 0, "59/1 110,184"}, {10, 0, ""},
    };
    oPause* m = open_at();
    global.fistType = 1.7; // the fraction is dropped
    for (const auto& c : cases) {
        m->menutype = c.page;
        m->menupos = c.row;
        draw(m);
        Lines cursor;
        for (const auto& s : sprites())
            if (s.rfind("59/", 0) == 0) cursor.push_back(s);
        EXPECT_EQ(cursor, c.cursor.empty() ? Lines{} : Lines{c.cursor}) << "page " << c.page;
    }
}

TEST_P(PauseDrawTest, KeyboardPageShowsKeyNamesAndThePromptOnlyOnTheCapturedRow) {
    oPause* m = open_at();
    m->menutype = 2;
    m->menupos = 4;
    draw(m);
    Lines t = texts();
    // One title, 12 items, then 10 key names: entry 0, entries 1 to 12, entries 13 to 22. The name
    // for row k is at 13 + k, so row 4 is entry 17, at 44 + 4 x 16 = 108.
    ASSERT_EQ(t.size(), 1u + 12 + 10);
    EXPECT_EQ(t[1], "32,44 small left 0: LEFT");
    EXPECT_EQ(t[12], "32,220 small left 0: BACK");
    EXPECT_EQ(t[13], "288,44 small right 12: " + keycode_get_name(global.key_left));
    EXPECT_EQ(t[17], "288,108 small right 12: " + keycode_get_name(global.key_jump));

    m->selecting = 1;
    draw(m);
    t = texts();
    EXPECT_EQ(t[17], "288,108 small right 10: PRESS NEW JUMP KEY");
    for (int k = 0; k < 10; ++k)
        if (k != 4) {
            EXPECT_EQ(t[13 + static_cast<size_t>(k)].find("PRESS"), std::string::npos) << k;
        }
}

TEST_P(PauseDrawTest, GamepadPageIconsAndTheCaptureThatHidesOneOfThem) {
    oPause* m = open_at();
    m->menutype = 3;
    auto icons = [&] {
        Lines out;
        for (const auto& s : sprites())
            if (s.rfind("59/", 0) != 0) out.push_back(s);
        return out;
    };
    global.gamepad_index = 3;
    global.joystick_fist = 32771;
    draw(m);
    const std::string fist = "1061/" + real_text(gamepad_get_name(32771)) + " 288,133";
    Lines all = icons();
    // The upper rows show two icons, at 288 and 256, which puts fist, row 5, at entry 9: eight
    // icons for rows 0 to 3, then one for row 4.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ((Lines(all.begin(), all.begin() + 4)),
              (Lines{"1061/8 288,52", "1061/12 256,52", "1061/9 288,68", "1061/13 256,68"}));
    EXPECT_EQ(all[7], "1061/15 256,100");
    EXPECT_EQ(all[9], fist);
    EXPECT_EQ(texts_at("288,"), Lines{});

    m->selecting = 1;
    m->menupos = 5;
    draw(m);
    Lines less = icons();
    // One icon fewer than before; the count of the fist line then tells that the captured row's
    // icon is the one that went.
    EXPECT_EQ(less.size(), 13u);
    EXPECT_EQ(std::count(less.begin(), less.end(), fist), 0);
    EXPECT_EQ(texts_at("288,"), (Lines{"288,124 small right 10: PRESS NEW FIST BUTTON"}));

    m->menupos = 10; // "RESET TO DEFAULT": nothing waits there
    draw(m);
    EXPECT_EQ(icons().size(), 14u);
    global.gamepad_index = 4;
    draw(m);
    EXPECT_EQ(icons()[0], "1062/8 288,52");
}

TEST_P(PauseDrawTest, SoundPageValuesAndSlidersAtSeveralVolumes) {
    oPause* m = open_at();
    m->menutype = 4;
    global.ting_sound = 3;
    global.talk_sounds = 1;
    global.win_sound = 1;
    global.fist_sound = 0;
    global.skid_sound = 0;
    draw(m);
    // Items 0 and 1 have sliders and no text, so the column starts with item 2, at 44 + 2 x 16 =
    // 76.
    EXPECT_EQ(texts_at("288,"), (Lines{
                                    "288,76 small right 12: JAGUAR",
                                    "288,92 small right 12: BEEP",
                                    "288,108 small right 12: CLASSIC",
                                    "288,124 small right 12: NEW",
                                    "288,140 small right 12: OFF",
                                }));
    struct Case {
        double music, effects;
        int music_frame, effects_frame;
    };
    // The slider frame is the volume times 20, rounded: 0.55 gives 11, and 0.34 gives 6.8 and so
    // frame 7, where cutting off would give 6.
    for (const Case& c : {Case{0.5, 0.5, 10, 10}, Case{0, 1, 0, 20}, Case{0.55, 0.34, 11, 7}}) {
        global.volume_music = c.music;
        global.volume_effects = c.effects;
        draw(m);
        const Lines s = sprites();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[1], "1063/" + std::to_string(c.music_frame) + " 288,54");
        EXPECT_EQ(s[2], "1063/" + std::to_string(c.effects_frame) + " 288,70");
    }
}

TEST_P(PauseDrawTest, ViewPageResolutionFollowsTheRatioInForceAndTheNoticeTheCursor) {
    struct Case {
        double ratio, chosen, size;
        Lines values;
    };
    // The ratio shown is the chosen one, while the resolution follows the one in force: in the
    // second case 16:9 stands above 320X240. Size 4 has no resolution, so its line is missing.
    const Case cases[] = {
        {1,
         1,
         2,
         {"288,60 small right 12: NEW", "288,76 small right 12: 16:9",
          "288,92 small right 10: 1440X810"}},
        {0,
         1,
         0,
         {"288,60 small right 12: NEW", "288,76 small right 12: 16:9",
          "288,92 small right 10: 320X240"}},
        {0,
         0,
         3,
         {"288,60 small right 12: NEW", "288,76 small right 12: 4:3",
          "288,92 small right 10: 1280X960"}},
        {1, 1, 4, {"288,60 small right 12: NEW", "288,76 small right 12: 16:9"}},
    };
    for (const auto& c : cases) {
        oPause* m = open_at();
        global.aspectratio = c.ratio;
        global.aspectratio_OPTIONS = c.chosen;
        global.screensize = c.size;
        m->menutype = 5;
        draw(m);
        Lines v = texts_at("288,");
        // Values that read OFF are removed to leave the ones compared here; this needs the page's
        // other switches to be off.
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](const std::string& s) { return s.find("OFF") != s.npos; }),
                v.end());
        EXPECT_EQ(v, c.values) << c.ratio << " " << c.size;
        m->instance_destroy();
        steps(1);
    }
    oPause* m = open_at();
    m->menutype = 5;
    global.camera_speed = 0.07;
    draw(m);
    EXPECT_EQ(texts_at("160,192"), Lines{});
    // Entry 0 is the cursor. The camera speed times 100 is the slider's frame, 0.07 giving 7.
    EXPECT_EQ(sprites()[1], "1064/7 288,54");
    m->menupos = 2;
    draw(m);
    EXPECT_EQ(texts_at("160,192"), (Lines{"160,192 small centre 9: YOU MUST RESTART THE GAME "
                                          "FOR\nASPECT RATIO CHANGES TO TAKE EFFECT."}));
}

TEST_P(PauseDrawTest, OtherSettingsValues) {
    oPause* m = open_at();
    m->menutype = 7;
    global.style_heli = 1;
    global.font_style = 1;
    global.timer_decimals = 2;
    global.shop_bonuses = 0;
    draw(m);
    // The decimals come last although 156 lies between 140 and 172: the list is in drawing order,
    // not from top to bottom.
    EXPECT_EQ(texts_at("288,"), (Lines{
                                    "288,44 small right 12: TOGGLE",
                                    "288,60 small right 12: HOLD",
                                    "288,76 small right 12: CLEAR",
                                    "288,92 small right 12: OFF",
                                    "288,108 small right 12: ON",
                                    "288,124 small right 12: ON",
                                    "288,140 small right 12: OFF",
                                    "288,172 small right 12: ON",
                                    "288,188 small right 12: OFF",
                                    "288,156 small right 12: 2",
                                }));
}

TEST_P(PauseDrawTest, LevelPanelFadesWhatALevelDoesNotHold) {
    struct Case {
        int level;
        int cages;
        Lines panel;
    };
    // The frame of 1175 is the number of cages. 1035 beside a picture has frame 1 when that part
    // is complete and 0 when not, so 4 cages give 0 and 6 give 1. What the level does not hold is
    // drawn with alpha 0.2 and gets no 1035.
    const Case cases[] = {
        {0,
         4,
         {"1065/0 88,216", "1035/1 96,224", "1175/4 136,216", "1035/0 144,224", "1010/0 184,216",
          "1035/1 192,224", "1016/0 232,226", "1035/1 240,224"}},
        {0,
         6,
         {"1065/0 88,216", "1035/1 96,224", "1175/6 136,216", "1035/1 144,224", "1010/0 184,216",
          "1035/1 192,224", "1016/0 232,226", "1035/1 240,224"}},
        {28,
         0,
         {"1065/0 88,216", "1035/1 96,224", "1175/0 136,216 a0.2", "1010/0 184,216 a0.2",
          "1016/0 232,226 a0.2"}},
        {29,
         0,
         {"1065/0 88,216", "1035/1 96,224", "1175/0 136,216 a0.2", "1010/0 184,216",
          "1035/1 192,224", "1016/0 232,226", "1035/1 240,224"}},
        {36,
         0,
         {"1065/0 88,216", "1035/1 96,224", "1175/0 136,216 a0.2", "1010/0 184,216",
          "1035/1 192,224", "1016/0 232,226", "1035/1 240,224"}},
        {32,
         0,
         {"1065/0 88,216", "1035/1 96,224", "1175/0 136,216 a0.2", "1010/0 184,216",
          "1035/1 192,224", "1016/0 232,226 a0.2"}},
    };
    oPause* m = open_at();
    for (const auto& c : cases) {
        global.currentlevel = c.level;
        // The flags are set even for what a level does not hold, so fading has to follow from the
        // level's number and not from an empty flag.
        global.levelcompleted[static_cast<size_t>(c.level)] = 1;
        global.token[static_cast<size_t>(c.level)] = 1;
        global.present[static_cast<size_t>(c.level)] = 1;
        // The first c.cages slots are filled and the rest cleared, so a case does not inherit
        // cages from the one before.
        if (c.level < kRegularLevels)
            for (int i = 0; i < kCagesPerLevel; ++i)
                global.cage[static_cast<size_t>(c.level)][static_cast<size_t>(i)] = i < c.cages;
        draw(m);
        Lines s = sprites();
        s.erase(s.begin()); // the cursor
        EXPECT_EQ(s, c.panel) << "level " << c.level;
    }
}

TEST_P(PauseDrawTest, WorldSummaryWithNothingAndWithEverything) {
    oPause* m = open_at();
    // With -1 the page shows the summary of the worlds in place of the level panel. 37 further
    // down does the same, while the panel test goes up to level 36.
    global.currentlevel = -1;
    draw(m);
    Lines s = sprites();
    EXPECT_EQ(s, (Lines{"59/0 93,52", "1020/0 48,216", "1021/0 80,216", "1022/0 112,216",
                        "1023/0 144,216", "1024/0 176,216", "1025/0 208,216", "1026/0 240,216",
                        "1027/0 272,216", "1068/0 72,184", "1010/0 200,184", "1069/0 96,184",
                        "1069/0 224,184"}));
    EXPECT_EQ(texts_at("106,172"), (Lines{"106,172 hud left: 0"}));
    EXPECT_EQ(texts_at("234,172"), (Lines{"234,172 hud left: 0"}));

    for (auto& l : global.cage)
        l.fill(1);
    global.present.fill(1);
    global.token.fill(1);
    global.currentlevel = 37;
    draw(m);
    s = sprites();
    EXPECT_EQ(s[1], "1020/4 48,216");
    EXPECT_EQ(s[7], "1026/4 240,216");
    EXPECT_EQ(s[8], "1027/2 272,216");
    EXPECT_EQ(texts_at("106,172"), (Lines{"106,172 hud left: 168"}));
    EXPECT_EQ(texts_at("234,172"), (Lines{"234,172 hud left: 40"})) << "token 28 is not counted";
}

TEST_P(PauseDrawTest, SkinListsLockedAndUnlockedWithTheirPreviews) {
    oPause* m = open_at();
    m->menutype = 9;
    m->cooldown = 3;
    struct Case {
        int list, entry;
        double unlock;
        std::string line;
        Lines preview;
    };
    const Case cases[] = {
        {0,
         2,
         1,
         "3. " + m->skinname[2],
         {"S/86 158,101", "S/65 154,111", "S/2 150,84", "S/23 157,68", "S/45 153,59",
          "S/81 146,113", "S/90 145,102"}},
        {0, 2, 0.5, "3. ???", {"1036/0 160,100"}},
        {1,
         1,
         1,
         "2. " + m->skinname_vimbo[1],
         {"S/33 178,103", "S/49 136,90", "S/1 139,72", "S/11 125,101", "S/58 161,85",
          "S/76 180,111", "S/75 174,108", "S/74 167,101", "S/57 146,90", "S/31 138,110"}},
        {1, 1, 0, "2. ???", {"1036/0 160,100"}},
        {2, 12, 1, "13. " + m->skinname_save[12], {"965/12 160,120"}},
        {2, 12, 2, "13. ???", {"1036/0 160,100"}},
    };
    for (const auto& c : cases) {
        m->open_list(c.list, c.entry);
        const int sheet = c.list == 0   ? global.skins[static_cast<size_t>(c.entry)]
                          : c.list == 1 ? global.skinsgnat[static_cast<size_t>(c.entry)]
                                        : -1;
        (c.list == 0   ? global.unlock_skin[static_cast<size_t>(c.entry)]
         : c.list == 1 ? global.unlock_gnatrix[static_cast<size_t>(c.entry)]
                       : global.unlock_checkpoint[static_cast<size_t>(c.entry)]) = c.unlock;
        // The assignment above picks its target from three arrays with a conditional expression,
        // which yields the element itself and not a copy; that works because the elements have the
        // same type.
        draw(m);
        EXPECT_EQ(texts(),
                  (Lines{"160,8 medium centre 0: SKIN SELECTION",
                         "160,144 small centre 4: " + c.line, "160,176 small centre 0: CONFIRM"}));
        Lines want = {"59/0 110,184", "1034/0 61,96", "1034/0 259,96 mirrored"};
        // p is a copy because the S is replaced in it: "S/86" becomes the sheet's number followed
        // by "/86". List 2 has no sheet, and its lines contain no S.
        for (std::string p : c.preview) {
            if (p[0] == 'S') p = std::to_string(sheet) + p.substr(1);
            want.push_back(p);
        }
        EXPECT_EQ(sprites(), want) << c.list << " " << c.unlock;
    }
}

TEST_P(PauseDrawTest, AchievementsInTheirThreeStates) {
    oPause* m = open_at();
    m->menutype = 9;
    m->open_list(3, 20);
    struct Case {
        double state;
        Lines lines;
        Lines pictures;
    };
    // State 0 hides name and description, 1 shows both but keeps the second picture on top, 2
    // drops that picture and moves the title from colour row 2 to 7.
    const Case cases[] = {
        {0,
         {"160,120 small centre 2: 21. ???",
          "160,136 small centre 16: PLAY THE GAME TO FIND OUT\nHOW TO UNLOCK THIS ACHIEVEMENT."},
         {"1071/0 160,76", "1071/1 160,76"}},
        {1,
         {"160,120 small centre 2: 21. " + global.achi[20],
          "160,136 small centre 10: " + m->achi_des[20]},
         {"1071/0 160,76", "1071/1 160,76"}},
        {2,
         {"160,120 small centre 7: 21. " + global.achi[20],
          "160,136 small centre 10: " + m->achi_des[20]},
         {"1071/0 160,76"}},
    };
    for (const auto& c : cases) {
        global.achievement[20] = c.state;
        draw(m);
        Lines want = {"160,8 medium centre 0: ACHIEVEMENTS"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.push_back("160,176 small centre 0: CONFIRM");
        EXPECT_EQ(texts(), want) << c.state;
        Lines s = sprites();
        EXPECT_EQ(Lines(s.begin() + 3, s.end()), c.pictures) << c.state;
    }
}

TEST_P(PauseDrawTest, CodePageBlinksTheEditedSlotAndColoursTheResult) {
    oPause* m = open_at();
    m->menutype = 10;
    m->code = {"A", "B", "-", "-", "-", "-", "-", "-"};
    m->codeindex = 2;
    // Letters count from 0, so 25 is Z. It is drawn in slot 2, at 48 + 2 x 32 = 112, in place of
    // the stored dash.
    m->letterindex = 25;
    m->cancode = 1;
    m->flash = 1;
    m->coderesult = "RESULT";
    draw(m);
    Lines slots = texts_at("48,120");
    Lines t = texts();
    ASSERT_EQ(t.size(), 1u + 8 + 1);
    EXPECT_EQ(t[1], "48,120 medium centre 0: A");
    EXPECT_EQ(t[3], "112,120 medium centre 10: Z");
    EXPECT_EQ(t[4], "144,120 medium centre 0: -");
    EXPECT_TRUE(sprites().empty()) << "no cursor on the code page";
    // During editing, flash 0 leaves the slot undrawn. With cancode at 0 flash no longer matters,
    // and the stored dash is back in colour row 0.
    m->flash = 0;
    draw(m);
    EXPECT_EQ(texts_at("112,120"), Lines{});
    m->cancode = 0;
    draw(m);
    EXPECT_EQ(texts_at("112,120"), (Lines{"112,120 medium centre 0: -"}));

    struct Case {
        double mode, correct;
        int row;
    };
    // In mode 0 the colour row tells a correct code (7) from a wrong one (2); in mode 2 it is 14
    // either way. The result is the last text drawn, hence back().
    for (const Case& c : {Case{0, 1, 7}, Case{0, 0, 2}, Case{2, 1, 14}, Case{2, 0, 14}}) {
        global.gamemode = c.mode;
        m->codecorrect = c.correct;
        draw(m);
        EXPECT_EQ(texts().back(), "160,152 small centre " + std::to_string(c.row) + ": RESULT");
    }
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the ratios get
// words instead of 1.0 and 0.0.
INSTANTIATE_TEST_SUITE_P(Ratios, PauseDrawTest, ::testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param > 0.5 ? "Wide" : "Narrow"; });

} // namespace
} // namespace kv
