// Left and right on the sound, view and other-settings pages and on the lists of page 9.
#include "engine/drawing/font.h"
#include "frontend/menu_scripts.h"
#include "frontend/options.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "pause_fixture.h"

namespace kv {
namespace {

using test::PauseTest;

constexpr int kEffect = 20;         // a sound of the effects group
constexpr int kMusic = mus_cake1_1; // a sound of the music group

// Presses go straight to menu_options_leftright, without key input or cursor movement. Call
// open_in before change, which works on the menu that menu() returns; d is -1 for left and 1 for
// right.
class OptionChangesTest : public PauseTest {
  protected:
    // One press on item `row` of `page`: the sounds it plays.
    std::vector<int> change(int page, int row, double d) {
        menu()->menutype = page;
        menu()->menupos = row;
        return sounds_of([&] { menu_options_leftright(*menu(), d); });
    }
};

TEST_F(OptionChangesTest, EveryItemStepsCyclesOrSwitchesWithItsSound) {
    open_in();
    struct Case {
        int page, row;
        double Globals::*value;
        double before, d, after;
        std::vector<int> sounds;
    };
    // The step differs by option: 0.05 for the volumes (0.5 to 0.55), 0.01 for the camera speed
    // (0.07 to 0.06), 1 for the window size and the timer decimals. A cycle of five such as the
    // ting style goes from 4 to 0 and from 0 to 4.
    const Case cases[] = {
        // Steps stop at both ends of their range and still sound.
        {4, 0, &Globals::volume_music, 0, -1, 0, {snd_fist_powerups_pickup}},
        {4, 0, &Globals::volume_music, 1, 1, 1, {snd_fist_powerups_pickup}},
        {4, 0, &Globals::volume_music, 0.5, 1, 0.55, {snd_fist_powerups_pickup}},
        {4, 1, &Globals::volume_effects, 0, -1, 0, {snd_fist_powerups_pickup}},
        {4, 1, &Globals::volume_effects, 0.95, 1, 1, {snd_fist_powerups_pickup}},
        {5, 0, &Globals::camera_speed, 0.1, 1, 0.1, {snd_fist_powerups_pickup}},
        {5, 0, &Globals::camera_speed, 0.01, -1, 0.01, {snd_fist_powerups_pickup}},
        {5, 0, &Globals::camera_speed, 0.07, -1, 0.06, {snd_fist_powerups_pickup}},
        {5, 3, &Globals::screensize, 3, 1, 3, {snd_fist_powerups_pickup}},
        {5, 3, &Globals::screensize, 0, -1, 0, {snd_fist_powerups_pickup}},
        {5, 3, &Globals::screensize, 1, 1, 2, {snd_fist_powerups_pickup}},
        {7, 7, &Globals::timer_decimals, 2, 1, 2, {snd_fist_powerups_pickup}},
        {7, 7, &Globals::timer_decimals, 0, -1, 0, {snd_fist_powerups_pickup}},
        {7, 7, &Globals::timer_decimals, 0, 1, 1, {snd_fist_powerups_pickup}},
        // Cycles wrap both ways; the ting style sounds only its new sample.
        {4, 2, &Globals::ting_sound, 4, 1, 0, {snd_ting0}},
        {4, 2, &Globals::ting_sound, 0, -1, 4, {snd_ting4}},
        {4, 2, &Globals::ting_sound, 1, 1, 2, {snd_ting2}},
        {4, 3, &Globals::talk_sounds, 2, 1, 0, {snd_fist_powerups_pickup}},
        {4, 3, &Globals::talk_sounds, 0, -1, 2, {snd_fist_powerups_pickup}},
        {4, 3, &Globals::talk_sounds, 1, -1, 0, {snd_fist_powerups_pickup}},
        // Switches flip from either press, and a stored fraction is not 0.
        {4, 4, &Globals::win_sound, 0, -1, 1, {snd_fist_powerups_pickup}},
        {4, 5, &Globals::fist_sound, 1, 1, 0, {snd_fist_powerups_pickup}},
        {4, 6, &Globals::skid_sound, 0.5, 1, 0, {snd_fist_powerups_pickup}},
        {5, 1, &Globals::camera_type, 0, 1, 1, {snd_confirm}},
        {5, 2, &Globals::aspectratio_OPTIONS, 1, -1, 0, {snd_confirm}},
        {5, 5, &Globals::viewbob, 0, 1, 1, {snd_confirm}},
        {7, 0, &Globals::style_heli, 0, -1, 1, {snd_confirm}},
        {7, 1, &Globals::style_run, 1, 1, 0, {snd_confirm}},
        {7, 3, &Globals::quick_respawn, 0, 1, 1, {snd_confirm}},
        {7, 4, &Globals::autosave, 1, -1, 0, {snd_confirm}},
        {7, 5, &Globals::skin_effects, 0.5, -1, 0, {snd_confirm}},
        {7, 6, &Globals::timer_mode, 0, 1, 1, {snd_confirm}},
        {7, 8, &Globals::animated_menus, 1, 1, 0, {snd_confirm}},
        {7, 9, &Globals::shop_bonuses, 0, -1, 1, {snd_confirm}},
    };
    for (const auto& c : cases) {
        // Each case stores its own start value, so it does not depend on what an earlier one left.
        // The comparison allows 1e-9 because steps such as 0.05 have no exact binary form.
        global.*c.value = c.before;
        EXPECT_EQ(change(c.page, c.row, c.d), c.sounds) << "page " << c.page << " row " << c.row;
        EXPECT_NEAR(global.*c.value, c.after, 1e-9)
            << "page " << c.page << " row " << c.row << " from " << c.before;
    }
}

TEST_F(OptionChangesTest, CameraSpeedTakesNineStepsDownAndStops) {
    open_in();
    global.camera_speed = 0.1;
    // 0.1 less nine steps of 0.01 is 0.01, the lower end. Rounding adds up over the nine
    // subtractions and must not cost a step; the tenth press below then has to stay put.
    for (int i = 0; i < 9; ++i)
        change(5, 0, -1);
    EXPECT_NEAR(global.camera_speed, 0.01, 1e-9);
    change(5, 0, -1);
    EXPECT_NEAR(global.camera_speed, 0.01, 1e-9);
}

TEST_F(OptionChangesTest, VolumesTakeEffectAtOnce) {
    open_in();
    global.volume_music = 0.5;
    change(4, 0, -1);
    EXPECT_NEAR(gain_of(kMusic), 0.45, 1e-9);
    global.volume_music = 0;
    // volume_music is already 0 and cannot go lower, so the group's gain is moved to 0.3 behind
    // it. It returns to 0 only if the press writes the gain even when the value stays the same.
    audio_group_set_gain(1, 0.3, 0);
    change(4, 0, -1);
    EXPECT_NEAR(gain_of(kMusic), 0, 1e-9) << "set again at the end of the range";
    global.volume_effects = 0.5;
    change(4, 1, 1);
    EXPECT_NEAR(gain_of(kEffect), 0.55, 1e-9);
    EXPECT_NEAR(gain_of(kMusic), 0, 1e-9);
}

TEST_F(OptionChangesTest, ResolutionAndFullScreenSizeTheWindowInTheRatioInForce) {
    open_in();
    // aspectratio is the ratio in force, aspectratio_OPTIONS the one chosen in the menu; the sizes
    // below follow the first.
    global.aspectratio = 1;
    global.screensize = 2;
    // Size 2 becomes 1, and the window is the 480 x 270 view times size plus one: 960 x 540.
    change(5, 3, -1);
    EXPECT_EQ(window_get_width(), 960);
    EXPECT_EQ(window_get_height(), 540);
    // Switching the chosen ratio changes nothing now.
    change(5, 2, 1);
    EXPECT_DOUBLE_EQ(global.aspectratio_OPTIONS, 0);
    change(5, 3, 1);
    // Size 2 in 16:9 is 480 x 3 = 1440; had the new choice of 4:3 counted, it would be 320 x 3 =
    // 960.
    EXPECT_EQ(window_get_width(), 1440);
    EXPECT_EQ(camera_get_view_width(view_camera0), 480);

    // A size picked in the menu replaces the command line's scale.
    options_fix_window_scale(1);
    // With the scale still fixed at 1 the window would be 480 wide; 960 is the picked size 1.
    change(5, 3, -1);
    EXPECT_EQ(window_get_width(), 960);
    options_fix_window_scale(0);

    draw_record_clear();
    draw_record_enable(true);
    change(5, 4, 1);
    draw_record_enable(false);
    EXPECT_TRUE(window_get_fullscreen());
    EXPECT_DOUBLE_EQ(global.fullscreen, 1);
    std::vector<double> last_resize;
    for (const auto& c : draw_record())
        if (c.function == "surface_resize") last_resize = c.args;
    // Four times the 480 x 270 view, although screensize is 1 at this point and stands for a 960 x
    // 540 window.
    EXPECT_EQ(last_resize, (std::vector<double>{double(application_surface), 1920, 1080}));
    change(5, 4, -1);
    EXPECT_FALSE(window_get_fullscreen());
}

TEST_F(OptionChangesTest, FontStyleRebuildsTheSmallFont) {
    open_in();
    const int plain = font_add_sprite(spr_font_small, 33, true, -4),
              other = font_add_sprite(spr_font_small_alt, 33, true, -4);
    // An id does not tell which sprite a font was built from, so fonts are compared by the picture
    // behind one glyph.
    auto picture = [](int font) { return font_get(font).glyph('A').image; };
    // If both sprites gave the same picture, the comparisons below could not tell the styles
    // apart, so the test stops here.
    ASSERT_NE(picture(plain), picture(other));
    const int before = global.font_small;
    change(7, 2, 1);
    EXPECT_NE(global.font_small, before);
    EXPECT_EQ(picture(global.font_small), picture(other));
    change(7, 2, 1);
    EXPECT_EQ(picture(global.font_small), picture(plain));
}

TEST_F(OptionChangesTest, ListEntriesStopAtTheEndsOfEachList) {
    open_in();
    menu()->menutype = 9;
    // The second number is the index of the last entry, so list 0 holds 24 entries and list 1
    // holds 5.
    const std::pair<int, int> lists[] = {{0, 23}, {1, 4}, {2, 12}, {3, 37}};
    for (const auto& [list, last] : lists) {
        menu()->skinmenu = list;
        menu()->skinselection = 0;
        EXPECT_EQ(sounds_of([&] { menu_options_leftright(*menu(), -1); }), std::vector<int>{26});
        EXPECT_DOUBLE_EQ(menu()->skinselection, 0);
        menu_options_leftright(*menu(), 1);
        EXPECT_DOUBLE_EQ(menu()->skinselection, 1);
        menu()->skinselection = last;
        menu_options_leftright(*menu(), 1);
        EXPECT_DOUBLE_EQ(menu()->skinselection, last) << "list " << list;
    }
    menu()->skinmenu = 4;
    menu()->skinselection = 2;
    // With skinmenu at 4 the press is ignored. Selection 2 lies away from the lower end, so a step
    // would show.
    EXPECT_TRUE(sounds_of([&] { menu_options_leftright(*menu(), 1); }).empty());
    EXPECT_DOUBLE_EQ(menu()->skinselection, 2);
}

TEST_F(OptionChangesTest, OtherPagesAndRowsAreSilent) {
    open_in();
    const Globals before = global;
    // Several rows lie just past the last one that reacts: 7 on page 4, 6 on page 5 and 10 on page
    // 7.
    const std::pair<int, int> quiet[] = {{0, 0}, {0, 3}, {1, 2}, {2, 0},  {3, 4},  {4, 7}, {4, 8},
                                         {5, 6}, {5, 7}, {6, 1}, {7, 10}, {7, 11}, {8, 0}, {10, 0}};
    for (const auto& [page, row] : quiet) {
        EXPECT_TRUE(change(page, row, 1).empty()) << page << " " << row;
        EXPECT_TRUE(change(page, row, -1).empty()) << page << " " << row;
    }
    // Silence alone would not prove that nothing changed, so values from pages 4, 5 and 7 are held
    // against the copy taken at the start.
    EXPECT_DOUBLE_EQ(global.volume_music, before.volume_music);
    EXPECT_DOUBLE_EQ(global.style_heli, before.style_heli);
    EXPECT_DOUBLE_EQ(global.camera_speed, before.camera_speed);
    EXPECT_DOUBLE_EQ(global.screensize, before.screensize);
}

} // namespace
} // namespace kv
