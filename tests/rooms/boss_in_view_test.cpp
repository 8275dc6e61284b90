// A boss stays in view through its fight: its fight's walkthrough played, the boss's drawn box
// (the opaque pixels of every sprite and part its draw puts down) is sampled every few steps and
// must lie inside the view, but for the share of samples a boss spends coming on, leaving or
// rising out of reach as its fight has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr int kSampleSteps = 10;
constexpr double kSlack = 4;  // pixels a box may stand over the view's edge (an outline, a tip)

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return left > right; }
};

// The opaque pixels of a picture, in its own pixels (empty for a clear one).
const Box& opaque_box(int spr, int sub) {
    static std::map<std::pair<int, int>, Box> known;
    auto [it, fresh] = known.try_emplace({spr, sub});
    if (!fresh) return it->second;
    if (const Image* img = sprite_frame_image(spr, sub))
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                if (img->at(x, y).a) {
                    Box& b = it->second;
                    b = {std::min(b.left, 1.0 * x), std::min(b.top, 1.0 * y), std::max(b.right, x + 1.0), std::max(b.bottom, y + 1.0)};
                }
    return it->second;
}

// The box that the instance's draw puts its sprites in, in room pixels.
Box drawn_box(Instance& boss) {
    draw_record_clear();
    draw_record_enable(true);
    boss.draw();
    draw_record_enable(false);
    Box out;
    for (const DrawCall& call : draw_record()) {
        if (call.function.rfind("draw_sprite", 0) != 0 || call.args.size() < 4) continue;
        const int spr = static_cast<int>(call.args[0]);
        const SpriteInfo* info = sprite_find(spr);
        if (!info || !std::isfinite(call.args[1])) continue;
        const int frames = std::max(1, info->frames);
        const int sub = ((static_cast<int>(std::floor(call.args[1])) % frames) + frames) % frames;
        const Box& own = opaque_box(spr, sub);
        if (own.empty()) continue;
        const double xs = call.args.size() > 5 ? call.args[4] : 1, ys = call.args.size() > 5 ? call.args[5] : 1;
        const double x0 = call.args[2] + (own.left - info->xorig) * xs, x1 = call.args[2] + (own.right - info->xorig) * xs;
        const double y0 = call.args[3] + (own.top - info->yorig) * ys, y1 = call.args[3] + (own.bottom - info->yorig) * ys;
        out = {std::min({out.left, x0, x1}), std::min({out.top, y0, y1}), std::max({out.right, x0, x1}), std::max({out.bottom, y0, y1})};
    }
    draw_record_clear();
    return out;
}

struct Fight {
    const char* room;  // the room and its walkthrough's name
    const char* boss;  // the boss's kind
    double outside;    // the share of samples the fight keeps the boss partly out of view
};

class BossInView : public test::LevelRoomsTest, public ::testing::WithParamInterface<Fight> {};

TEST_P(BossInView, TheBossStaysInTheViewThroughItsFight) {
    const Fight& fight = GetParam();
    // The fights' rooms are sandbox rooms, which the room table does not list.
    RoomLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
    const int room = library.add_file(std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/" + fight.room + ".room", error);
    ASSERT_GE(room, 0) << error;
    rooms[room] = *library.get(room);
    std::vector<std::string> errors;
    const InputScript script =
        InputScript::load(std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + fight.room + ".txt", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    enter(room);
    const int entry = static_cast<int>(w().step_count());
    w().hooks.poll_input = [&](uint64_t step) {
        script.apply(static_cast<int>(step) - entry, input());
        input_poll();
    };
    const Kind* kind = KindRegistry::get().find(std::string(fight.boss));
    ASSERT_NE(kind, nullptr) << fight.boss;
    const int object = kind->number;
    int samples = 0, out = 0, worst_step = -1;
    double worst = 0;
    const char* worst_side = "";
    const int limit = entry + script.changes().back().step;
    while (w().room() == room && static_cast<int>(w().step_count()) < limit) {
        steps_undrawn(kSampleSteps);
        Instance* boss = nullptr;
        for (Instance* i : w().snapshot(object))
            if (i->visible) boss = i;
        if (!boss) continue;
        const Box b = drawn_box(*boss);
        if (b.empty()) continue;
        const double vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
        const double vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
        const std::pair<double, const char*> sides[] = {
            {vx - b.left, "left"}, {b.right - (vx + vw), "right"}, {vy - b.top, "top"}, {b.bottom - (vy + vh), "bottom"}};
        const auto& [over, side] = *std::max_element(std::begin(sides), std::end(sides));
        ++samples;
        if (over > kSlack) ++out;
        if (over > worst) worst = over, worst_side = side, worst_step = static_cast<int>(w().step_count()) - entry;
    }
    ASSERT_GT(samples, 10) << "the boss was hardly seen";
    EXPECT_LE(1.0 * out / samples, fight.outside) << out << " of " << samples << " samples out of view, at worst " << worst
                                                   << " pixels over the " << worst_side << " at step " << worst_step;
}

// The shares are those the fights have today, so that a look or a fight that puts a boss out of
// view longer fails. The most: the red boss's fists, drawn at the foot of their pictures, stay in
// the view but for the frames where he winds up to smash, when they rise up to 39 pixels over its
// top (his head stays in it); Bouldrek stands up to 197 over the top, Kragg and Orbwidow reach
// past the left edge; the chessmaster never leaves the view.
INSTANTIATE_TEST_SUITE_P(Fights, BossInView,
                         ::testing::Values(Fight{"Redboss", "oRedboss", 0.19}, Fight{"Bouldrek", "oBouldrek", 0.59},
                                           Fight{"Kragg", "oKragg", 0.6}, Fight{"Romama", "oRomama", 0.01},
                                           Fight{"Chess", "oChessmaster", 0.0}, Fight{"Pirates", "oPiratemama", 0.03},
                                           Fight{"Vexhollow", "oVexhollow", 0.02}, Fight{"Orbwidow", "oOrbwidow", 0.64}),
                         [](const auto& info) { return std::string(info.param.room); });

}  // namespace
}  // namespace kv
