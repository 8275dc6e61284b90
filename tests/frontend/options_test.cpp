// options.ini: defaults when it is missing or damaged, clamping, the volumes, and the window
// size that follows from the aspect ratio and the size option.
#include "engine/readers/ini.h"
#include "frontend/options.h"
#include "game/game_world.h"
#include "ids/rooms.h"
#include "ids/sounds.h"

namespace kv {
namespace {

using test::GameWorldTest;

constexpr int kEffect = 20;         // a sound of the effects group
constexpr int kMusic = mus_cake1_1; // a sound of the music group

// A test that needs an options.ini writes it before the game starts, because the file is read at
// the start; the globals, the window and the recorded resizes are compared afterwards.
class OptionsTest : public GameWorldTest {
  protected:
    void write_options(const std::string& text) {
        // A failed ASSERT only leaves this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(write_whole_file(file_path("options.ini"), text));
    }
    double gain_of(int snd) {
        // With everything stopped first, the last playing entry is the sound just started, and its
        // gain shows the volume of its group.
        audio_stop_all();
        audio_play_sound(snd, 1, false);
        return audio_debug_playing().back().gain;
    }
    // The sizes the application surface was given in the last game start, in order.
    std::vector<std::pair<double, double>> surface_sizes() {
        std::vector<std::pair<double, double>> out;
        for (const auto& c : draw_record())
            if (c.function == "surface_resize" && c.args[0] == application_surface)
                out.push_back({c.args[1], c.args[2]});
        return out;
    }
    void start_recorded() {
        // Recording covers the start alone, so surface_sizes sees neither earlier resizes nor
        // later ones.
        draw_record_clear();
        draw_record_enable(true);
        start(rooms::Startup);
        draw_record_enable(false);
    }
};

TEST_F(OptionsTest, MissingFileGivesTheDefaultsSilently) {
    start_recorded();
    EXPECT_DOUBLE_EQ(global.key_jump, 90);
    EXPECT_DOUBLE_EQ(global.joystick_action, 32776);
    EXPECT_DOUBLE_EQ(global.volume_music, 0.5);
    EXPECT_NEAR(gain_of(kEffect), 0.5, 1e-9);
    EXPECT_NEAR(gain_of(kMusic), 0.5, 1e-9);
    EXPECT_EQ(window_get_width(), 1440);
    EXPECT_EQ(window_get_height(), 810);
    // One entry only: the surface goes straight to its size, without a first size that is then
    // corrected.
    EXPECT_EQ(surface_sizes(), (std::vector<std::pair<double, double>>{{1440, 810}}));
    EXPECT_FALSE(file_exists(file_path("options.ini"))); // reading never creates it
    for (const auto& line : debug_log_lines())
        EXPECT_EQ(line.find("options.ini"), std::string::npos) << line;
}

TEST_F(OptionsTest, StoredValuesAreReadAndOptionsClamped) {
    // 7, 0.5 and -1 lie outside their ranges and end at the nearest bound: 3, 0.1 and 0. fist is
    // given for the joystick only, so key_fist keeps its default 88.
    write_options("[controls]\r\nleft=\"0\"\r\njump=\"32\"\r\n"
                  "[joystick]\r\nfist=\"32772\"\r\n"
                  "[options]\r\nscreensize=\"7\"\r\ncamera_speed=\"0.5\"\r\nvolume_music=\"-1\"\r\n"
                  "volume_effects=\"0.25\"\r\ntalk_sounds=\"1.5\"\r\nquick_respawn=\"1\"\r\n");
    start(rooms::Startup);
    EXPECT_DOUBLE_EQ(global.key_left, 0); // bindings are taken as they stand
    EXPECT_DOUBLE_EQ(global.key_jump, 32);
    EXPECT_DOUBLE_EQ(global.key_fist, 88);
    EXPECT_DOUBLE_EQ(global.joystick_fist, 32772);
    EXPECT_DOUBLE_EQ(global.screensize, 3);
    EXPECT_DOUBLE_EQ(global.camera_speed, 0.1);
    EXPECT_DOUBLE_EQ(global.volume_music, 0);
    EXPECT_DOUBLE_EQ(global.talk_sounds, 1.5); // fractions inside the range stay
    EXPECT_DOUBLE_EQ(global.quick_respawn, 1);
    EXPECT_NEAR(gain_of(kMusic), 0, 1e-9);
    EXPECT_NEAR(gain_of(kEffect), 0.25, 1e-9);
    // The clamped size 3 counts, in the default 16:9: 480 x 4 = 1920.
    EXPECT_EQ(window_get_width(), 1920);

    // The second file tries the lower bound of the camera speed, and shows that the one stored
    // ratio fills both the ratio in force and the menu's choice.
    write_options("[options]\r\ncamera_speed=\"0\"\r\naspectratio=\"0\"\r\n");
    restart_game();
    EXPECT_DOUBLE_EQ(global.camera_speed, 0.01);
    EXPECT_DOUBLE_EQ(global.aspectratio, 0);
    EXPECT_DOUBLE_EQ(global.aspectratio_OPTIONS, 0);
}

TEST_F(OptionsTest, DamagedFileKeepsTheDefaultsOfWhatCannotBeRead) {
    write_options("[options]\r\nscreensize=\"1\"\r\nthis is not an ini line\r\n\x01\x02\r\n");
    start(rooms::Startup);
    EXPECT_DOUBLE_EQ(global.key_left, 37);
    EXPECT_DOUBLE_EQ(global.camera_speed, 0.07);
    bool logged = false;
    for (const auto& line : debug_log_lines())
        logged |= line.find("options.ini") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(OptionsTest, EachValueNotOfItsKindGivesTheDefaultWithOneLogLine) {
    struct Case {
        std::string section, key, stored;
        double Globals::*global;
        double expected;
    };
    // Bindings and options differ on a number out of range: a binding falls back to its default
    // (256 gives 90), an option is clamped (7 gives 3, 1e300 gives 1). What is not a finite number
    // gives the default in both, so -inf makes screensize 2 and not 0. Bindings must also be
    // whole, hence 37.9 gives 90.
    const Case cases[] = {
        {"controls", "jump", "nan", &Globals::key_jump, 90},
        {"controls", "jump", "inf", &Globals::key_jump, 90},
        {"controls", "jump", "fast", &Globals::key_jump, 90},
        {"controls", "jump", "0x20", &Globals::key_jump, 90},
        {"controls", "jump", "", &Globals::key_jump, 90},
        {"controls", "jump", "1e300", &Globals::key_jump, 90},
        {"controls", "jump", "-5", &Globals::key_jump, 90},
        {"controls", "jump", "37.9", &Globals::key_jump, 90},
        {"controls", "jump", "256", &Globals::key_jump, 90},
        {"joystick", "fist", "32785", &Globals::joystick_fist, 32771},
        {"joystick", "fist", "-1", &Globals::joystick_fist, 32771},
        {"options", "screensize", "nan", &Globals::screensize, 2},
        {"options", "screensize", "-inf", &Globals::screensize, 2},
        {"options", "screensize", "big", &Globals::screensize, 2},
        {"options", "screensize", "0x1", &Globals::screensize, 2},
        {"options", "screensize", "", &Globals::screensize, 2},
        {"options", "screensize", "7", &Globals::screensize, 3}, // clamped, and said so
        {"options", "volume_music", "1e300", &Globals::volume_music, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.stored);
        write_options("[" + c.section + "]\r\n" + c.key + "=\"" + c.stored + "\"\r\n");
        // The file holds a single key and the log is emptied before the restart, so a line found
        // below belongs to this one value.
        debug_log_clear();
        restart_game();
        EXPECT_DOUBLE_EQ(global.*c.global, c.expected);
        std::vector<std::string> lines;
        for (const auto& line : debug_log_lines())
            if (line.find("options.ini") != std::string::npos) lines.push_back(line);
        // This has to stop the test on failure because lines[0] is read next. The line quotes the
        // entry as stored, for example [controls] jump="fast".
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[" + c.section + "] " + c.key + "=\"" + c.stored + "\""),
                  std::string::npos)
            << lines[0];
    }
}

TEST_F(OptionsTest, EveryKindOfLineEndReads) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        // Both values differ from the defaults 2 and 90, so a line end that is not recognised, the
        // lone \r included, shows up as a default.
        write_options(std::string("[options]") + end + "screensize=\"1\"" + end + "[controls]" +
                      end + "jump=\"32\"" + end);
        debug_log_clear();
        restart_game();
        EXPECT_DOUBLE_EQ(global.screensize, 1);
        EXPECT_DOUBLE_EQ(global.key_jump, 32);
        for (const auto& line : debug_log_lines())
            EXPECT_EQ(line.find("options.ini"), std::string::npos) << line;
    }
}

TEST_F(OptionsTest, WindowSizeByAspectRatioAndSize) {
    struct Case {
        double ratio, size;
        int w, h, view_w, view_h;
    };
    // The window is the view times size plus one: 320 x 240 at size 2 is 960 x 720.
    const Case cases[] = {
        {0, 0, 320, 240, 320, 240},   {0, 1, 640, 480, 320, 240},
        {0, 2, 960, 720, 320, 240},   {0, 3, 1280, 960, 320, 240},
        {1, 0, 480, 270, 480, 270},   {1, 1, 960, 540, 480, 270},
        {1, 2, 1440, 810, 480, 270},  {1, 3, 1920, 1080, 480, 270},
        {1, 1.5, 320, 240, 480, 270}, // no size step: the smallest window, the view still 16:9
        {0.5, 2, 320, 240, 123, 77},  // no ratio: the view is left as it was
    };
    start(rooms::Startup);
    for (const auto& c : cases) {
        // 123 x 77 belongs to no ratio, so it is still there afterwards only if the function left
        // the view alone.
        camera_set_view_size(view_camera0, 123, 77);
        global.aspectratio = c.ratio;
        global.screensize = c.size;
        window_set_size_correctly();
        EXPECT_EQ(window_get_width(), c.w) << c.ratio << " " << c.size;
        EXPECT_EQ(window_get_height(), c.h) << c.ratio << " " << c.size;
        EXPECT_EQ(camera_get_view_width(view_camera0), c.view_w) << c.ratio << " " << c.size;
        EXPECT_EQ(camera_get_view_height(view_camera0), c.view_h) << c.ratio << " " << c.size;
    }
}

TEST_F(OptionsTest, TheRunsFixedScaleWinsOverTheStoredSize) {
    write_options("[options]\r\naspectratio=\"1\"\r\nscreensize=\"0\"\r\n");
    // A fixed scale is the factor itself, not a size step: 3 gives 480 x 3 = 1440, while the
    // stored size 0 would give 480. It is set before the start so that the first sizing already
    // uses it.
    options_fix_window_scale(3);
    start_recorded();
    EXPECT_EQ(window_get_width(), 1440);
    EXPECT_EQ(window_get_height(), 810);
    EXPECT_EQ(surface_sizes(), (std::vector<std::pair<double, double>>{{1440, 810}}));
    EXPECT_DOUBLE_EQ(global.screensize, 0) << "the stored choice is kept";
    // In 4:3 it scales the other view; without a size step it still holds.
    global.aspectratio = 0;
    // 1.5 is no size step and would give the 320 x 240 window; the fixed scale makes it 320 x 3 =
    // 960 by 720. Once the scale is 0 again, 320 returns.
    global.screensize = 1.5;
    window_set_size_correctly();
    EXPECT_EQ(window_get_width(), 960);
    EXPECT_EQ(window_get_height(), 720);
    options_fix_window_scale(0);
    window_set_size_correctly();
    EXPECT_EQ(window_get_width(), 320) << "back to the stored choice";
}

TEST_F(OptionsTest, AWindowTooLargeForTheDisplayTakesTheLargestScaleThatFits) {
    // The area has to be known before the start sizes the window. 1440 x 810 is too wide for 1280;
    // twice the view, 960 x 540, fits.
    window_set_usable_area(1280, 960);
    start_recorded(); // screensize 2 of 16:9: 1440 x 810
    window_set_usable_area(0, 0);
    EXPECT_EQ(window_get_width(), 960);
    EXPECT_EQ(window_get_height(), 540);
    EXPECT_EQ(surface_sizes(), (std::vector<std::pair<double, double>>{{960, 540}}));
    int lines = 0;
    for (const auto& line : debug_log_lines())
        lines += line.find("does not fit") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(OptionsTest, FullScreenStartSizesTheSurfaceToFourTimesTheView) {
    write_options("[options]\r\nfullscreen=\"1\"\r\naspectratio=\"0\"\r\nscreensize=\"1\"\r\n");
    start_recorded();
    EXPECT_TRUE(window_get_fullscreen());
    // The window keeps the size of its step, 320 x 2 = 640, while the surface gets 320 x 4 by 240
    // x 4 whatever the step.
    EXPECT_EQ(window_get_width(), 640);
    EXPECT_EQ(surface_sizes(), (std::vector<std::pair<double, double>>{{1280, 960}}));
    EXPECT_EQ(camera_get_view_width(view_camera0), 320);
}

} // namespace
} // namespace kv
