// The foreground: its 21 looks on the draw record, the lightning with its clap, the white flash
// and the drift of look 7.
#include <set>

#include "effects_world.h"
#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "level/scenery/foreground.h"

namespace kv {
namespace {

using test::EffectsWorld;
using test::placed;

struct Scene {
    double cx = 1000, cy = 300, cw = 480, ch = 270, rh = 1000;
    double col = 90, thunderAlpha = 0.4, offset = 12, lavaAlpha = 0.7, lava_y = 800;
};

// What a look draws, in the calls the recorder keeps: function and arguments (the first copy of a
// row or column only).
using Calls = std::vector<std::pair<std::string, std::vector<double>>>;

Calls row(const Scene& s, int spr, int frame, double k, double d, double alpha, bool drift) {
    const double w = sprite_get_width(spr);
    const double x = -1.5 * s.cx - (drift ? s.offset : 0);
    return {{"draw_sprite_ext",
             {double(spr), double(frame), mod(x, w) - w, s.rh - k + (s.cy + s.ch - s.rh) / d, 1, 1,
              0, c_white, alpha}}};
}
Calls wash(const Scene& s, int r, int g, int b, double alpha) {
    return {{"draw_set_colour", {double(make_colour_rgb(r, g, b))}},
            {"draw_set_alpha", {alpha}},
            {"draw_rectangle", {s.cx, s.cy, s.cx + s.cw, s.cy + s.ch, 0}},
            {"draw_set_alpha", {1}}};
}
Calls pair(int frame, double mirror_x = 400) {
    return {{"draw_sprite_ext", {spr_fore_stage_pair, double(frame), -80, 0, 1, 1, 0, c_white, 1}},
            {"draw_sprite_ext",
             {spr_fore_stage_pair, double(frame), mirror_x, 0, -1, 1, 0, c_white, 1}}};
}
Calls columns(const Scene& s) {
    const double h = sprite_get_height(spr_fore_jungle_columns);
    const double y = mod(s.cy / -0.8, h) - h;
    return {{"draw_sprite", {spr_fore_jungle_columns, 0, s.cx, y}},
            {"draw_sprite", {spr_fore_jungle_columns, 1, s.cx + s.cw - 32, y}}};
}
Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Calls expected_look(int look, const Scene& s) {
    const int c = static_cast<int>(s.col);
    const Calls lightning = wash(s, c, c, std::clamp(c + 41, 41, 255), 0.5);
    const Calls flash = wash(s, 255, 255, 255, s.thunderAlpha);
    switch (look) {
    case 0:
        return row(s, 1100, 0, 144, -0.8, 1, false);
    case 1:
        return join(columns(s), lightning);
    case 2:
        return lightning;
    case 3:
        return wash(s, 233, 69, 67, 0.1);
    case 4:
        return wash(s, 74, 0, 99, 0.1);
    case 5:
        return row(s, 1101, 0, 144, -0.8, 1, false);
    case 6:
        return wash(s, c, c, c, 0.5);
    case 7:
        return row(s, 1102, 0, 71, -0.9, 0.75, true);
    case 8:
        return row(s, 1103, 0, 144, -0.8, 1, false);
    case 9:
        return {{"draw_sprite_ext",
                 {spr_fore_lava_band, 0, s.cx, s.lava_y, s.cw, 1, 0, c_white, s.lavaAlpha}}};
    case 10:
        return row(s, 1104, 0, 159, -0.8, 1, false);
    case 11:
        return join(pair(6), flash);
    case 12:
        return pair(0);
    case 13:
        return pair(1);
    case 14:
        return row(s, 1105, 0, 64, -0.8, 1, false);
    case 15:
        return pair(2, 464);
    case 16:
        return pair(3);
    case 17:
        return pair(4);
    case 18:
        return pair(5);
    case 19:
        return flash;
    case 20:
        return row(s, 1102, 1, 71, -0.9, 0.75, true);
    }
    return {};
}

// The recorded calls, keeping the first copy of each row and column.
Calls squeeze(const std::vector<DrawCall>& calls) {
    Calls out;
    for (const DrawCall& c : calls) {
        const bool copy = c.function == "draw_sprite" || c.function == "draw_sprite_ext";
        if (copy && !out.empty() && out.back().first == c.function &&
            out.back().second[0] == c.args[0] && out.back().second[1] == c.args[1] &&
            (c.args[0] == spr_fore_jungle_columns || c.args[0] < 1112 ||
             c.args[0] == spr_fore_tunevale_row))
            continue;
        out.push_back({c.function, c.args});
    }
    return out;
}

class ForegroundTest : public EffectsWorld {
  protected:
    oForeground* fore() { return first<oForeground>(); }
    void enter_with(double look, double thunder, std::vector<PlacedInstance> more = {}) {
        PlacedInstance f = placed("oForeground", 0, 0);
        f.settings = {{"foreId", Value(look)}, {"thunder", Value(thunder)}};
        more.insert(more.begin(), f);
        enter_room(3000, 1000, more);
    }
    std::vector<DrawCall> draw_once() {
        draw_record_clear();
        draw_record_enable(true);
        fore()->draw();
        draw_record_enable(false);
        return draw_record();
    }
    // Sound instances of the clap heard so far, collected step by step.
    std::set<int> claps;
    void note_claps() {
        for (const AudioVoiceState& v : audio_debug_playing())
            if (v.sound == snd_thunder) claps.insert(v.instance);
    }
};

TEST_F(ForegroundTest, EachLookDrawsExactlyItsOwnParts) {
    Scene s;
    enter_with(0, 0, {placed("oLava", 0, static_cast<float>(s.lava_y))});
    camera_set_view_pos(view_camera0, static_cast<float>(s.cx), static_cast<float>(s.cy));
    for (int look = 0; look < kForegroundLooks; ++look) {
        fore()->foreId = look;
        fore()->col = s.col;
        fore()->thunderAlpha = s.thunderAlpha;
        fore()->offset = s.offset;
        Calls got = squeeze(draw_once());
        Calls want = expected_look(look, s);
        ASSERT_EQ(got.size(), want.size()) << "look " << look;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].first, want[i].first) << "look " << look << " call " << i;
            ASSERT_EQ(got[i].second.size(), want[i].second.size())
                << "look " << look << " call " << i;
            for (size_t a = 0; a < want[i].second.size(); ++a)
                EXPECT_NEAR(got[i].second[a], want[i].second[a], 1e-3)
                    << "look " << look << " call " << i << " arg " << a;
        }
    }
    for (double look : {21.0, -1.0, 3.5}) {
        fore()->foreId = look;
        EXPECT_TRUE(draw_once().empty()) << look;
    }
    // At the peak of a flash the wash's blue is held at 255.
    fore()->foreId = 1;
    fore()->col = 270;
    auto calls = only(draw_once(), "draw_set_colour");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], make_colour_rgb(255, 255, 255));
}

TEST_F(ForegroundTest, TheLavaBandNeedsLava) {
    enter_with(9, 0);
    EXPECT_TRUE(draw_once().empty());
    instance_create_layer<oLava>(0, 500, "Instances");
    auto calls = draw_once();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[3], 500);
}

TEST_F(ForegroundTest, APlacedForegroundWithoutSettingsDrawsLookZero) {
    enter_room(3000, 1000, {placed("oForeground", 0, 0)});
    EXPECT_EQ(fore()->foreId, 0);
    EXPECT_EQ(fore()->thunder, 0);
    EXPECT_EQ(fore()->lavaAlpha, 0.7);
    EXPECT_FALSE(only(draw_once(), "draw_sprite_ext", spr_fore_default_row).empty());
}

// The alarm rule of the runtime: alarm 0 arms alarm 1 at the top and alarm 1 runs in the same
// step, so 270 is held for one step only and the clap comes as col has been 0 for a step.
TEST_F(ForegroundTest, LightningRisesFallsAndClapsOncePerFlash) {
    enter_with(2, 1);
    // enter_room ran 60 steps of the 120 before the first flash.
    std::vector<double> seen;
    std::vector<int> clap_steps;
    for (int i = 61; i <= 700; ++i) {
        const size_t before = claps.size();
        steps(1);
        note_claps();
        seen.push_back(fore()->col);
        if (claps.size() > before) clap_steps.push_back(i);
    }
    std::vector<double> want(59, 0); // steps 61 to 119
    for (int c = 30; c <= 270; c += 30)
        want.push_back(c);
    for (int c = 240; c >= 0; c -= 30)
        want.push_back(c);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(seen[i], want[i]) << "step " << 61 + i;
    // The clap: in the step after col came back to 0, at 137; the next flash starts 500 later.
    ASSERT_EQ(clap_steps.size(), 2u); // one for each flash
    EXPECT_EQ(clap_steps[0], 120 + 9 + 8 + 1);
    EXPECT_EQ(clap_steps[1], clap_steps[0] + 500 + 18); // the same 18 steps from its first rise
    EXPECT_EQ(seen[static_cast<size_t>(clap_steps[0] + 500 - 61)], 30);
    EXPECT_EQ(seen[static_cast<size_t>(clap_steps[0] + 499 - 61)], 0);

    enter_with(2, 0);
    for (int i = 0; i < 700; ++i) {
        steps(1);
        note_claps();
        ASSERT_EQ(fore()->col, 0);
    }
    EXPECT_EQ(claps.size(), 2u); // none from this room
}

TEST_F(ForegroundTest, AWhiteFlashRisesHoldsFadesAndClimbsBackWhenSetAgain) {
    enter_with(19, 0);
    fore()->alarm[5] = 1; // as a boss does
    std::vector<double> seen;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        seen.push_back(fore()->thunderAlpha);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(seen[i], 0.1 * (i + 1), 1e-9) << i;
    EXPECT_NEAR(seen[10], 1, 1e-9); // one step at full
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(seen[11 + i], 1 - 0.05 * (i + 1), 1e-9) << i;
    EXPECT_EQ(seen[31], 0);
    EXPECT_EQ(fore()->alarm[4], -1);

    // Set again while fading: both alarms run, 0.05 up a step, until it equals 1.
    fore()->alarm[5] = 1;
    steps(12);
    fore()->alarm[5] = 1;
    double last = fore()->thunderAlpha;
    int climbing = 0;
    for (int i = 0; i < 20 && !real_eq(fore()->thunderAlpha, 1); ++i) {
        steps(1);
        EXPECT_NEAR(fore()->thunderAlpha - last, 0.05, 1e-9);
        last = fore()->thunderAlpha;
        ++climbing;
    }
    EXPECT_TRUE(real_eq(fore()->thunderAlpha, 1));
    EXPECT_GT(climbing, 0);
    // Alarm 5 tests the value alarm 4 has just lowered: it adds once more (drawn as full), and
    // stops when alarm 4 brings it back to 1.
    for (double want : {1.05, 1.0, 0.95, 0.9}) {
        steps(1);
        EXPECT_NEAR(fore()->thunderAlpha, want, 1e-9);
    }
    steps(40);
    EXPECT_EQ(fore()->thunderAlpha, 0);
}

TEST_F(ForegroundTest, LookSevenDriftsAndWrapsPast392WhileLookTwentyStays) {
    enter_with(7, 0);
    EXPECT_EQ(fore()->offsetLimit, 392);
    fore()->visible = false;
    double last = fore()->offset;
    int wrap_at = -1;
    for (int i = 0; i < 800 && wrap_at < 0; ++i) {
        steps(1);
        if (fore()->offset < last) {
            wrap_at = i;
            EXPECT_EQ(fore()->offset, 0);
            EXPECT_EQ(last, 392); // 392 itself is drawn; 392.5 wraps
        }
        last = fore()->offset;
    }
    EXPECT_GT(wrap_at, 0);

    enter_with(20, 0);
    steps(100);
    EXPECT_EQ(fore()->offset, 0);
    EXPECT_EQ(fore()->alarm[2], -1);
}

} // namespace
} // namespace kv
