// The parallax background: the 43 sets on the draw record, the boss shake, the pulse, the drifts
// and the background changer.
#include <fstream>
#include <sstream>
#include <string>

#include "common/temp_folder.h"
#include "core/globals.h"
#include "effects/background.h"
#include "effects_world.h"
#include "engine/core/maths.h"
#include "engine/drawing/sprite.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "level/scenery/background_changer.h"

namespace kv {
namespace {

using test::EffectsWorld;
using test::placed;

// The sets as their layers read, back to front: form, sprite:subimage, x, y and "opa" for a
// layer at the pulsing alpha. x: cx/f, 0, cx, -offset, -offset2, or "tower" for
// (cx + 576 - k) / 1.05. y: d (the 288 band), b16 and b32 (its offsets), d360 (the 360 band),
// cy/f, s (shake), s-8, s-24, 0, cy.
const char* const kSets[kBackgroundSets] = {
    "H1116:0 cx/1.1 d|H1116:1 cx/1.2 d|H1116:2 cx/1.3 b16|H1116:3 cx/1.4 b32",
    "H1117:0 cx/1.2 d",
    "V1118:0 cx/1.4 cy/1.2|V1118:1 cx/1.4 cy/1.4|V1118:2 cx/1.4 cy/1.6",
    "P1130:1 0 s",
    "H1132:0 cx/1.1 d|H1132:1 cx/1.2 d|H1132:2 cx/1.3 d",
    "H1133:0 cx/1.3 d|H1133:1 cx/1.2 d opa",
    "H1134:0 cx/1.3 d|E1134:1 cx cy|E1134:2 cx cy opa",
    "T1135:0 cx/1.2 cy/1.2",
    "P1136:0 0 s",
    "H1137:0 cx/1.2 d|H1137:1 cx/1.3 d|H1137:2 cx/1.2 d opa",
    "H1139:0 cx/1.2 d",
    "T1140:0 cx/1.4 cy/1.2|T1140:1 cx/1.4 cy/1.4|T1140:2 cx/1.4 cy/1.6",
    "H1141:0 cx/1.2 d|H1141:1 cx/1.3 d",
    "P1142:0 0 s-8",
    "H1141:2 cx/1.2 d|H1141:3 cx/1.3 d",
    "T1143:0 cx/1.2 cy/1.2",
    "T1143:1 cx/1.2 cy/1.2",
    "H1144:0 cx/1.2 d360",
    "H1145:0 cx/1.1 d|H1145:1 cx/1.2 d|H1145:2 cx/1.3 d|H1145:3 cx/1.4 d|H1145:4 cx/1.2 d opa",
    "H1146:2 cx/1.2 d|H1146:3 cx/1.3 d",
    "H1146:0 cx/1.2 d|H1146:1 cx/1.3 d",
    "H1149:0 cx/1.3 d",
    "H1148:0 0 s-8|H1148:3 0 s-8 opa|H1148:1 -offset2 s-24|H1148:2 -offset s-24",
    "T1151:0 cx/1.2 cy/1.2",
    "H1152:0 cx/1.3 d|H1152:1 cx/1.4 d|H1152:2 cx/1.9 d",
    "T1151:1 cx/1.2 cy/1.2",
    "H1153:0 cx/1.3 0",
    "T1151:2 cx/1.2 cy/1.2",
    "P1154:0 0 s",
    "H1158:0 cx/1.2 d",
    "T1155:0 cx/1.4 cy/1.4|T1156:0 cx/1.4 cy/1.4",
    "H1157:0 cx/1.1 d|H1157:1 cx/1.2 d|H1157:2 cx/1.3 d",
    "P1159:0 0 s",
    "H1160:0 cx/1.2 d|H1160:1 cx/1.3 d",
    "H1161:0 cx/1.2 d|H1161:2 cx/1.3 d|H1161:4 cx/1.8 d",
    "H1161:1 cx/1.2 d|H1161:3 cx/1.3 d|H1161:4 cx/1.8 d",
    "H1160:0 cx/1.2 d|P1160:2 tower d|H1160:1 cx/1.3 d",
    "H1163:0 cx/1.2 d|H1162:1 cx/1.4 d",
    "P1164:1 0 s",
    "H1168:0 cx/1.3 d",
    "H1168:2 cx/1.2 d|H1141:3 cx/1.3 d",
    "H1166:0 cx/1.3 d|H1167:1 cx/1.2 d opa",
    "H1172:0 cx/1.1 d|H1172:1 cx/1.2 d|H1172:2 cx/1.3 d",
};

struct Scene {
    double cx, cy, rh, ch, shake, opa, offset, offset2, tower_shift;
};

double backdes(const Scene& s, double offset, double height) {
    return s.rh > height ? (s.cy + offset) / ((s.rh - s.ch) / (s.rh - height)) : s.cy;
}

// The first copy a layer draws: function, sprite, subimage, x, y, alpha.
struct Copy {
    std::string function;
    double sprite, sub, x, y, alpha;
};

Copy expected_first_copy(const std::string& layer, const Scene& s) {
    std::istringstream in(layer);
    std::string what, xs, ys, alpha;
    in >> what >> xs >> ys >> alpha;
    const char form = what[0];
    const int spr = std::stoi(what.substr(1)), sub = std::stoi(what.substr(what.find(':') + 1));
    double x = 0, y = 0;
    if (xs.rfind("cx/", 0) == 0)
        x = s.cx / std::stod(xs.substr(3));
    else if (xs == "cx")
        x = s.cx;
    else if (xs == "-offset")
        x = -s.offset;
    else if (xs == "-offset2")
        x = -s.offset2;
    else if (xs == "tower")
        x = (s.cx + 576 - s.tower_shift) / 1.05;
    if (ys == "d")
        y = backdes(s, 0, 288);
    else if (ys == "b16")
        y = backdes(s, 16, 288);
    else if (ys == "b32")
        y = backdes(s, 32, 288);
    else if (ys == "d360")
        y = backdes(s, 0, 360);
    else if (ys.rfind("cy/", 0) == 0)
        y = s.cy / std::stod(ys.substr(3));
    else if (ys == "cy")
        y = s.cy;
    else if (ys[0] == 's')
        y = s.shake + (ys.size() > 1 ? std::stod(ys.substr(1)) : 0);
    const double w = sprite_get_width(spr), h = sprite_get_height(spr);
    const double a = alpha == "opa" ? s.opa : 1;
    switch (form) {
    case 'H':
        return {"draw_sprite_ext", double(spr), double(sub), mod(x, w) - w, y, a};
    case 'V':
        return {"draw_sprite", double(spr), double(sub), x, mod(y, h) - h, 1};
    case 'T':
        return {"draw_sprite_ext", double(spr), double(sub), mod(x, w) - w, mod(y, h) - h, a};
    case 'P':
        return {"draw_sprite", double(spr), double(sub), x, y, 1};
    default:
        return {"draw_sprite_ext", double(spr), double(sub), x, y, a};
    }
}

// The background's calls, one run of copies per layer: the first copy of each run.
std::vector<Copy> recorded_layers(const std::vector<DrawCall>& calls) {
    std::vector<Copy> out;
    for (const DrawCall& c : calls) {
        if (c.args.empty() || c.args[0] < 1116 || c.args[0] > 1172) continue;
        if (!out.empty() && out.back().function == c.function && out.back().sprite == c.args[0] &&
            out.back().sub == c.args[1])
            continue;
        out.push_back({c.function, c.args[0], c.args[1], c.args[2], c.args[3],
                       c.function == "draw_sprite_ext" ? c.args[8] : 1});
    }
    return out;
}

class BackgroundTest : public EffectsWorld {
  protected:
    oBackground* back() { return first<oBackground>(); }
    // Enters a room with a background of that set, its room start run with it.
    void enter_with(double set, int width = 480, int height = 270,
                    std::vector<PlacedInstance> more = {}) {
        PlacedInstance b = placed("oBackground", 0, 0);
        b.settings = {{"backId", Value(set)}};
        more.insert(more.begin(), b);
        enter_room(width, height, more);
    }
};

TEST_F(BackgroundTest, EverySetDrawsItsLayersInOrder) {
    enter_with(0, 3000, 1000);
    for (double ratio : {1.0, 0.0}) {
        global.aspectratio = ratio;
        for (int set = 0; set < kBackgroundSets; ++set) {
            oBackground* b = back();
            b->backId = set;
            b->shake = 3;
            b->opa = 0.7;
            b->offset = 10;
            b->offset2 = 5;
            camera_set_view_pos(view_camera0, 1000, 400);
            const Scene s{1000,
                          400,
                          1000,
                          camera_get_view_height(view_camera0),
                          3,
                          0.7,
                          10,
                          5,
                          ratio == 0 ? 80.0 : 0.0};
            std::vector<Copy> got = recorded_layers(recorded_step());
            std::vector<std::string> layers;
            std::string text = kSets[set];
            for (size_t p = 0; p != std::string::npos;) {
                size_t q = text.find('|', p);
                layers.push_back(text.substr(p, q == std::string::npos ? q : q - p));
                p = q == std::string::npos ? q : q + 1;
            }
            ASSERT_EQ(got.size(), layers.size()) << "set " << set;
            for (size_t i = 0; i < layers.size(); ++i) {
                Copy want = expected_first_copy(layers[i], s);
                EXPECT_EQ(got[i].function, want.function) << "set " << set << " layer " << i;
                EXPECT_EQ(got[i].sprite, want.sprite) << "set " << set << " layer " << i;
                EXPECT_EQ(got[i].sub, want.sub) << "set " << set << " layer " << i;
                EXPECT_NEAR(got[i].x, want.x, 1e-3) << "set " << set << " layer " << i;
                EXPECT_NEAR(got[i].y, want.y, 1e-3) << "set " << set << " layer " << i;
                EXPECT_NEAR(got[i].alpha, want.alpha, 1e-6) << "set " << set << " layer " << i;
            }
        }
    }
    global.aspectratio = 1;
}

TEST_F(BackgroundTest, SetsOutsideTheTableDrawNothing) {
    enter_with(3);
    for (double id : {43.0, -1.0, 0.5, 2.00002, 1e9}) {
        back()->backId = id;
        EXPECT_TRUE(recorded_layers(recorded_step()).empty()) << id;
    }
    back()->backId = 3.000001; // within the tolerance of 3
    EXPECT_EQ(recorded_layers(recorded_step()).size(), 1u);
}

// A layer the background cannot draw is refused with its line, the other rows kept; the game's
// own table is put back after.
TEST_F(BackgroundTest, ALayerTheBackgroundCannotDrawIsRefusedWithItsLine) {
    const test::TempFolder folder("kavlin_backgrounds_");
    const std::string header =
        "set\tform\tsprite\tsub\tx\tx_divisor\ty\ty_by\tband_height\talpha\n";
    const std::string good = "3\tpicture\tspr_back_wide\t1\tzero\t0\tshake\t0\t0\tfull\n";
    const struct {
        std::string row, fault;
    } cases[] = {
        {"3\tstripes\tspr_back_wide\t0\tzero\t0\tzero\t0\t0\tfull\n", "form stripes is none"},
        {"3\trow\tspr_nosuch\t0\tzero\t0\tzero\t0\t0\tfull\n", "no sprite is named spr_nosuch"},
        {"3\trow\tspr_back_wide\t0\tcamera_over\t0\tzero\t0\t0\tfull\n", "divides by x_divisor"},
        {"3\trow\tspr_back_wide\t0\tzero\t0\tcamera_over\t0\t0\tfull\n", "divides by y_by"},
        {"3\trow\tspr_back_wide\t0\tzero\t0\tsideways\t0\t0\tfull\n", "y sideways is none"},
        {"3\trow\tspr_back_wide\t0\tzero\t0\tzero\t0\t0\thalf\n", "alpha half is neither"},
        {"43\trow\tspr_back_wide\t0\tzero\t0\tzero\t0\t0\tfull\n",
         "not a whole number from 0 to 42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string path = folder.file("backgrounds.tsv");
        std::ofstream(path) << header << good << c.row;
        std::string error;
        EXPECT_FALSE(load_background_layers(path, error));
        EXPECT_NE(error.find(path + ":3: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        enter_with(3);
        EXPECT_EQ(recorded_layers(recorded_step()).size(), 1u); // the good row alone
    }
    std::string error;
    ASSERT_TRUE(load_background_layers(game_data_dir() + "/game/backgrounds.tsv", error)) << error;
}

TEST_F(BackgroundTest, ABossShakeIsDampedEveryTwoSteps) {
    enter_with(3);
    struct Case {
        double impact;
        std::vector<double> after; // shake at the end of the impact's step and each one after
    };
    for (const Case& c : {Case{8, {8, -7, -7, 6, 6, -5, -5, 4, 4, -3, -3, 2, 2, -1, -1, 0, 0}},
                          Case{4, {4, -3, -3, 2, 2, -1, -1, 0, 0}}, Case{2, {2, -1, -1, 0, 0}}}) {
        std::vector<double> seen;
        back()->shake = c.impact; // as a boss does in its step
        back()->alarm[0] = 1;
        seen.push_back(back()->shake);
        for (size_t i = 1; i < c.after.size(); ++i) {
            steps(1);
            seen.push_back(back()->shake);
        }
        EXPECT_EQ(seen, c.after) << c.impact;
        EXPECT_EQ(recorded_layers(recorded_step())[0].y, 0);
    }
}

// The alarm rule of the runtime: alarm 1 arms alarm 2 at the low end and alarm 2 runs in the same
// step, so the pulse does not rest at 0.5 and a cycle is one step shorter than two full sweeps
// with a rest at each end.
TEST_F(BackgroundTest, PulsingSetsSweepTheirAlphaWithOneRestAtTheTop) {
    struct Case {
        int set;
        double change;
        int cycle;
    };
    for (Case c : {Case{5, 0.05, 21}, Case{41, 0.05, 21}, Case{6, 0.1, 11}, Case{9, 0.01, 101},
                   Case{18, 0.01, 101}, Case{22, 0.01, 101}}) {
        enter_with(c.set);
        back()->visible = false; // its alarms run all the same; the picture is not needed
        EXPECT_DOUBLE_EQ(back()->opachange, c.change) << c.set;
        // Run until the first time it starts falling from 1, then watch one cycle.
        std::vector<double> seen;
        for (int i = 0; i < 400; ++i) {
            steps(1);
            seen.push_back(back()->opa);
        }
        size_t top = 0;
        while (!(real_eq(seen[top], 1) && real_lt(seen[top + 1], 1) && top > 0))
            ++top;
        size_t next = top + 1;
        while (!(real_eq(seen[next], 1) && real_lt(seen[next + 1], 1)))
            ++next;
        EXPECT_EQ(static_cast<int>(next - top), c.cycle) << c.set;
        EXPECT_TRUE(real_eq(seen[top - 1], 1)) << c.set; // one resting step at 1
        int lows = 0;
        double lowest = 1;
        for (size_t i = top; i < next; ++i) {
            lows += real_eq(seen[i], 0.5);
            lowest = std::min(lowest, seen[i]);
        }
        EXPECT_EQ(lows, 1) << c.set; // 0.5 is seen once, without a rest
        EXPECT_TRUE(real_eq(lowest, 0.5)) << c.set;
    }
}

TEST_F(BackgroundTest, TheFirstPulseChangeIsInTheStepAfterRoomStart) {
    RoomDesc r = test::game_room(kRoom, {placed("oBackground", 0, 0)});
    r.instances.back().settings = {{"backId", Value(5)}};
    rooms[kRoom] = r;
    start(kRoom);
    EXPECT_EQ(back()->opa, 1);
    steps(1);
    EXPECT_NEAR(back()->opa, 0.95, 1e-9);
    steps(1);
    EXPECT_NEAR(back()->opa, 0.9, 1e-9);
}

TEST_F(BackgroundTest, DriftsWrapAtTheFirstValuePastTheirLimit) {
    struct Case {
        int set;
        double oBackground::*var;
        double step, limit;
    };
    for (Case c :
         {Case{22, &oBackground::offset, 0.5, 320}, Case{22, &oBackground::offset2, 0.25, 320},
          Case{37, &oBackground::offset2, 0.25, 256}}) {
        enter_with(c.set);
        back()->visible = false;
        double last = -1, peak = 0;
        int wraps = 0;
        const int period = static_cast<int>(c.limit / c.step) + 1;
        for (int i = 0; i < 2 * period + 2; ++i) {
            steps(1);
            const double v = back()->*c.var;
            if (v < last) {
                ++wraps;
                EXPECT_EQ(v, 0) << c.set;
                EXPECT_NEAR(last, c.limit, 1e-9) << c.set; // the limit itself is drawn, not beyond
            } else if (last >= 0) {
                EXPECT_NEAR(v - last, c.step, 1e-9) << c.set;
            }
            peak = std::max(peak, v);
            last = v;
        }
        EXPECT_EQ(wraps, 2) << c.set;
        EXPECT_LE(peak, c.limit + 1e-9) << c.set;
    }
    enter_with(37);
    EXPECT_EQ(back()->offset, 0); // set 37 drifts only its second counter
    // Set 38 swings its lava counter, which no layer reads.
    enter_with(38);
    back()->visible = false;
    double lo = 0, hi = 0;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        lo = std::min(lo, back()->lavapos);
        hi = std::max(hi, back()->lavapos);
    }
    EXPECT_GT(hi, 32);
    EXPECT_LT(lo, -32);
}

TEST_F(BackgroundTest, ASetChosenAfterRoomStartArmsNothing) {
    enter_with(0);
    back()->backId = 5; // as the boss-rush controller does after the room has started
    steps(30);
    EXPECT_EQ(back()->opa, 1);
    EXPECT_EQ(back()->alarm[1], -1);
}

// ---- the background changer ----

class ChangerTest : public BackgroundTest {
  protected:
    oBackgroundChanger* changer() { return first<oBackgroundChanger>(); }
    void enter_with_hero(float hero_y) {
        enter_room(480, 1000,
                   {placed("oBackgroundChanger", 100, 500), placed("oPlayer", 60, hero_y)});
    }
    void put_hero(float y) {
        oPlayer* p = first<oPlayer>();
        p->x = 60;
        p->y = y;
        p->yspeed = 0;
    }
};

TEST_F(ChangerTest, ItStartsOnlyOnceTheHeroIsBelowIt) {
    enter_room(480, 1000, {placed("oBackgroundChanger", 100, 500)});
    steps(100);
    EXPECT_EQ(changer()->opacity, 0); // no hero: nothing ever starts
    // Drawn every step, at opacity 0 too.
    auto copies = only(recorded_step(), "draw_sprite_ext", spr_back_changer_picture);
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies[0].args[1], 2);
    EXPECT_EQ(copies[0].args[8], 0);

    instance_create_layer<oPlayer>(60, 500.000001f, "Instances");
    put_hero(500.000001f); // level with it within the tolerance
    changer()->step();
    EXPECT_EQ(changer()->opacity, 0);
    put_hero(501);
    changer()->step();
    EXPECT_DOUBLE_EQ(changer()->opacity, 0.002);
}

TEST_F(ChangerTest, TheFadeReachesFullIn499StepsAndIsNeverUndone) {
    enter_room(480, 1000, {placed("oBackgroundChanger", 100, 500)});
    instance_create_layer<oPlayer>(60, 600, "Instances");
    int trigger = -1, full = -1;
    for (int i = 1; i <= 620 && full < 0; ++i) {
        put_hero(i < 300 ? 600 : 100); // back above it half way: nothing changes
        steps(1);
        if (trigger < 0 && changer()->opacity > 0) trigger = i;
        if (real_eq(changer()->opacity, 1)) full = i;
    }
    EXPECT_EQ(full - trigger, 499);
    steps(5);
    EXPECT_TRUE(real_eq(changer()->opacity, 1));
    EXPECT_EQ(changer()->alarm[0], -1);
    auto copies = only(recorded_step(), "draw_sprite_ext", spr_back_changer_picture);
    ASSERT_FALSE(copies.empty());
    EXPECT_NEAR(copies[0].args[8], 1, 1e-5);
}

} // namespace
} // namespace kv
