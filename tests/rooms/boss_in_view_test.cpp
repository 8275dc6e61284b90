// A boss stays in view through its fight: its fight's walkthrough played, the boss's drawn box
// (the opaque pixels of every sprite and part its draw puts down) is sampled every few steps and
// must lie inside the view, but in the moments its fight sends it out (a jump out of the top, a
// walk off the side), each named below with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "animation/pose_parts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/drawing/draw.h"
#include "engine/input/input_script.h"
#include "engine/runner/room_loader.h"
#include "rooms/level_rooms.h"

namespace kv {
namespace {

constexpr int kSampleSteps = 10;
constexpr double kSlack = 4; // pixels a box may stand over the view's edge (an outline, a tip)

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool empty() const { return left > right; }
};

// The opaque pixels of a picture, in its frame's pixels (empty for a clear one).
const Box& opaque_box(int spr, int sub) {
    static std::map<std::pair<int, int>, Box> known;
    auto [it, fresh] = known.try_emplace({spr, sub});
    if (!fresh) return it->second;
    if (const Image* img = sprite_frame_image(spr, sub))
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                if (img->at(x, y).a) {
                    Box& b = it->second;
                    const double fx = img->left() + x, fy = img->top() + y;
                    b = {std::min(b.left, fx), std::min(b.top, fy), std::max(b.right, fx + 1),
                         std::max(b.bottom, fy + 1)};
                }
    return it->second;
}

// The part that a picture drawn from a pose sheet stands for in the boss's frame: its subimage
// of the part sheet, the sheet named like the pose sheet with "_parts" in place of "_poses", of
// which pose_parts.tsv draws it there in that picture; else the picture's own subimage.
int part_drawn(const Instance& boss, int spr, int sub) {
    const SpriteInfo* pose = sprite_find(spr);
    const SpriteInfo* state = sprite_find(boss.sprite_index);
    const size_t at = pose ? pose->name.rfind("_poses") : std::string::npos;
    if (at == std::string::npos || !state || state->name.rfind("spr_", 0) != 0) return sub;
    static std::map<int, int> sheets; // each pose sheet's part sheet
    auto [it, fresh] = sheets.try_emplace(spr, -1);
    if (fresh) {
        const std::string name = std::string(pose->name).replace(at, 6, "_parts");
        for (int n = 0; n < kSpriteNumberLimit && it->second < 0; ++n)
            if (const SpriteInfo* s = sprite_find(n); s && s->name == name) it->second = n;
    }
    const SpriteInfo* sheet = sprite_find(it->second);
    if (!sheet) return sub;
    // A state sprite spr_X paces the animation anim_X, one frame to a subimage.
    const std::string anim = "anim_" + state->name.substr(4);
    const auto frame = static_cast<long long>(std::floor(boss.image_index));
    for (int part = 0; part < sheet->frames; ++part)
        if (const auto p = pose_part(anim, it->second, frame, part);
            p && p->sheet == spr && p->sub == sub)
            return part;
    return sub;
}

// One sprite or part that the instance's draw puts down, and its opaque box in room pixels; a
// part drawn in a pose picture is named by its subimage of the part sheet.
struct Drawn {
    int sprite = 0, subimage = 0;
    Box box;
};

std::vector<Drawn> drawn_parts(Instance& boss) {
    draw_record_clear();
    draw_record_enable(true);
    boss.draw();
    draw_record_enable(false);
    std::vector<Drawn> out;
    for (const DrawCall& call : draw_record()) {
        if (call.function.rfind("draw_sprite", 0) != 0 || call.args.size() < 4) continue;
        const int spr = static_cast<int>(call.args[0]);
        const SpriteInfo* info = sprite_find(spr);
        if (!info || !std::isfinite(call.args[1])) continue;
        const int frames = std::max(1, info->frames);
        const int sub = ((static_cast<int>(std::floor(call.args[1])) % frames) + frames) % frames;
        const Box& own = opaque_box(spr, sub);
        if (own.empty()) continue;
        const double xs = call.args.size() > 5 ? call.args[4] : 1,
                     ys = call.args.size() > 5 ? call.args[5] : 1;
        const double x0 = call.args[2] + (own.left - info->xorig) * xs,
                     x1 = call.args[2] + (own.right - info->xorig) * xs;
        const double y0 = call.args[3] + (own.top - info->yorig) * ys,
                     y1 = call.args[3] + (own.bottom - info->yorig) * ys;
        out.push_back({spr,
                       part_drawn(boss, spr, sub),
                       {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}});
    }
    draw_record_clear();
    return out;
}

enum Side { Left, Right, Top, Bottom };
constexpr const char* kSideNames[] = {"left", "right", "top", "bottom"};

// A moment in which the fight takes the boss, or some parts of him, over edges of the view: while
// his state is one of `states` (empty: any), the subimages `parts` of his sheet (empty: all of
// him) may stand over the sides listed by up to `most` pixels.
struct Moment {
    const char* name;
    std::vector<int> states;
    std::vector<Side> sides;
    std::vector<int> parts = {};
    double most = 1e9;
};

bool holds(const std::vector<int>& list, int value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

struct Fight {
    const char* room; // the room and its walkthrough's name
    const char* boss; // the boss's kind
    std::vector<Moment> moments;
    // An arena narrower than the view stands in the frame pair of its foreground, which hides
    // whatever lies beyond the room's sides: there the room's sides bound the view.
    bool framed = false;
};

void PrintTo(const Fight& fight, std::ostream* os) {
    *os << fight.room;
}

class BossInView : public test::LevelRoomsTest, public ::testing::WithParamInterface<Fight> {};

TEST_P(BossInView, TheBossStaysInTheViewThroughItsFight) {
    const Fight& fight = GetParam();
    // The fights' rooms are sandbox rooms, which the room table does not list.
    RoomLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(KAVLIN_DATA_DIR, error)) << error;
    const int room = library.add_file(
        std::string(KAVLIN_DATA_DIR) + "/rooms/sandbox/" + fight.room + ".room", error);
    ASSERT_GE(room, 0) << error;
    rooms[room] = *library.get(room);
    std::vector<std::string> errors;
    const InputScript script = InputScript::load(
        std::string(KAVLIN_DATA_DIR) + "/../tests/walkthroughs/" + fight.room + ".txt", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    w().hooks.instance_code.set(run_instance_code); // the instances' codes, as the game runs them
    enter(room);
    const int entry = static_cast<int>(w().step_count());
    w().hooks.poll_input.replace([&](uint64_t step) {
        script.apply(static_cast<int>(step) - entry, input());
        input_poll();
    });
    const Kind* kind = KindRegistry::get().find(std::string(fight.boss));
    ASSERT_NE(kind, nullptr) << fight.boss;
    int samples = 0;
    double most = 0;
    std::string worst_out;
    std::vector<int> seen(fight.moments.size(), 0);
    std::vector<std::string> outs;
    const int limit = entry + script.changes().back().step;
    while (w().room() == room && static_cast<int>(w().step_count()) < limit) {
        steps_undrawn(kSampleSteps);
        Instance* boss = nullptr;
        for (Instance* i : w().snapshot(kind->number))
            if (i->visible) boss = i;
        if (!boss) continue;
        const std::vector<Drawn> parts = drawn_parts(*boss);
        if (parts.empty()) continue;
        ++samples;
        const int state = boss->sprite_index;
        double vx = camera_get_view_x(view_camera0), vw = camera_get_view_width(view_camera0);
        const double vy = camera_get_view_y(view_camera0),
                     vh = camera_get_view_height(view_camera0);
        if (fight.framed) {
            const double right = std::min(vx + vw, static_cast<double>(room_width()));
            vx = std::max(vx, 0.0), vw = right - vx;
        }
        double worst = kSlack;
        std::string what;
        for (const Drawn& d : parts) {
            const double over[] = {vx - d.box.left, d.box.right - (vx + vw), vy - d.box.top,
                                   d.box.bottom - (vy + vh)};
            for (int side = Left; side <= Bottom; ++side) {
                if (over[side] <= kSlack) continue;
                bool allowed = false;
                for (size_t m = 0; m < fight.moments.size() && !allowed; ++m) {
                    const Moment& mo = fight.moments[m];
                    allowed = holds(mo.states, state) &&
                              std::find(mo.sides.begin(), mo.sides.end(), side) != mo.sides.end() &&
                              holds(mo.parts, d.subimage) && over[side] <= mo.most;
                    if (allowed) ++seen[m];
                }
                if (!allowed && over[side] > worst)
                    worst = over[side], what = std::to_string(static_cast<int>(over[side])) +
                                               " px over the " + kSideNames[side] + " (sprite " +
                                               std::to_string(d.sprite) + " subimage " +
                                               std::to_string(d.subimage) + ")";
            }
        }
        if (what.empty()) continue;
        outs.push_back("step " + std::to_string(static_cast<int>(w().step_count()) - entry) +
                       ", state " + std::to_string(state) + " frame " +
                       std::to_string(static_cast<int>(boss->image_index)) + ": " + what);
        if (worst > most) most = worst, worst_out = outs.back();
    }
    ASSERT_GT(samples, 10) << "the boss was hardly seen";
    EXPECT_TRUE(outs.empty()) << outs.size() << " of " << samples
                              << " samples out of view, the first: " << outs.front()
                              << "; the worst: " << worst_out;
    for (size_t m = 0; m < fight.moments.size(); ++m)
        EXPECT_GT(seen[m], 0) << "the moment \"" << fight.moments[m].name
                              << "\" never took the boss out of view";
}

// The moments each fight takes its boss, or a part of him, out of the view, and why.
const Fight kFights[] = {
    {"Redboss",
     "oRedboss",
     {// The hand path of a slam's raise lifts the hand's centre up to 243 pixels over his feet and
      // its hurting circle to 275, in an arena whose view ends 223 over them: the fist, drawn in
      // that circle, and the arm under it stand up to 52 pixels over the top.
      {"a slam's raised fist", {286, 288, 290}, {Top}, {12, 13}, 52},
      // Walking he holds his fists up over his head, their tops up to 239 pixels over his feet;
      // their pictures are drawn at the foot of their frames, as low as a look can put them.
      {"the fists held up in a walk", {292, 293}, {Top}, {12}, 16}}},
    {"Bouldrek",
     "oBouldrek",
     {// His jump lifts off at 10 pixels a step under a gravity of 0.2: he flies some 250 pixels
      // up, out of the top, and comes down on the other side of the arena.
      {"the jump across the arena", {352, 353}, {Top}},
      // At the left wall the fight sets him 40 pixels from the arena's edge: his stone arms (the
      // sheet's hands and upper arms) swing further behind him than that as he runs, stands and
      // whistles; his turn there is drawn 15 pixels nearer the wall than he stands; the pile's
      // stones knock him back.
      {"the arms swung behind him at the left wall",
       {},
       {Left},
       {20, 21, 22, 23, 25, 26, 27, 29, 31, 32, 33, 34, 35,
        36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48},
       48},
      {"the turn at the left wall", {355}, {Left}, {}, 30},
      {"knocked back at the left wall", {361}, {Left}, {}, 80}}},
    {"Kragg",
     "oKragg",
     {// After each stomp he walks off past the left edge to x -160, waits at x 480 off the right
      // while his tail strikes, and walks back in to his place.
      {"the walk off the left and back in from the right", {541}, {Left, Right}},
      // His place in this arena is x 400, 80 pixels from its right edge: standing there he is
      // whole in the view, but as he throws, shoots, stomps and is hurt the back of his body and
      // his tail curled over it reach up to 126 pixels behind him.
      {"the back and tail behind him at his place",
       {540, 542, 543, 544, 545, 546, 547, 548},
       {Right},
       {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 35, 36},
       46}}},
    // Defeated, she flies straight up out of the room, held on her hurt animation's last frame.
    {"Romama", "oRomama", {{"the defeated flight off the top", {445}, {Top}}}},
    {"Chess", "oChessmaster", {}},
    {"Pirates",
     "oPiratemama",
     {// After the fourth hit she rises out of the top of the room for good. (A hit while she
      // hovers near the top hops her up, but her hurt is drawn low enough to stay in view.)
      {"the last rise out of the room", {433, 434}, {Top}}}},
    {"Vexhollow", "oVexhollow", {}},
    // She jumps and spins out of the top, hangs above it, drops from y -16, sweeps the stage from
    // x -112 to 432 on her pot passes, and waits at (-64, -64) while the washing machine fights.
    {"Orbwidow",
     "oOrbwidow",
     {{"the jumps, spins, drops and pot passes", {473, 474, 476}, {Left, Right, Top}}}},
    {"Fusion1Pestmama", "oPestmama", {}},
    {"SecretBoss", "oSecretBoss", {}},
    {"Tentacleman", "oTentacleman", {}},
    {"Gloomkin2",
     "oGloomkin2",
     {// Its stops lie along y 48, at the top of the arena, and the side stops 48 pixels from its
      // edges: the top of its hooded figure stands over the view's top while it shoots or throws
      // there, and its throwing arm over the side.
      {"on the stops along the top", {180, 181, 182, 183, 184, 185, 186, 187, 188}, {Top}, {}, 18},
      {"the stone throw at a side stop", {186}, {Left, Right}, {}, 12}}},
    {"Gloomkin3",
     "oGloomkin3",
     {// It hovers along y 48, at the top of the arena, its whole figure under the view's top;
      // its ball sweep rolls on until x 4 heading left or x 476 heading right.
      {"the ball's sweep to the arena's edges", {190}, {Left, Right}, {}, 16}}},
    {"Badcake",
     "oBadcake",
     {// It drifts under the hero, to x 40 when he stands at the arena's left end, and its eyes are
      // drawn 40 pixels either side of it: the left eye's half stands over the edge there.
      {"the left eye over the hero at the left end", {694, 696}, {Left}, {}, 16}}},
    {"Brassolo",
     "oBrassolo",
     {// He snaps to x 40 at the arena's left wall, the room's edge: his back and the horn's bell
      // reach further behind him as he turns, blows, is hurt and jumps off there.
      {"his back at the left wall", {316, 317, 318, 319, 321}, {Left}, {}, 76},
      // His jumps take off at 7 pixels a step and carry him high over the hero, out of the top.
      {"the jumps across the arena", {321}, {Top}},
      // His figure stands nearly as tall as the view over his feet: on the ledge at y 160, where
      // a stomp steered at the hero lands him, his head stands over the top.
      {"his head on the ledge", {316, 320}, {Top}, {}, 94}}},
    {"DarkChimeraRush",
     "oDarkChimera",
     {// It swells to several times its size where it calls each boss: at (160, -32), over the
      // top of the arena, for the Vimbo mamas and the honker, and at (160, 192) for the pest mama;
      // a beaten boss brings it back where it fell, above the room after a flight out of it.
      {"swelling at the calls over the top and low down", {5700}, {Top, Bottom}}}},
    {"DarkVimbo",
     "oDarkVimbo",
     {// After its fifth and tenth hit it leaves the screen, to x 608 on the right and -288 on the
      // left, for the volleys, and flies back in to x 384, where a shot may hurt it on the way.
      {"the flights off the sides and back", {104, 105}, {Left, Right}},
      // It follows the hero's height, 16 pixels over him, up to the view's top and down to its
      // foot as he flies there.
      {"following the hero to the top and the foot", {104, 105, 107}, {Top, Bottom}, {}, 50}}},
    {"Fusion0Stonekragg",
     "oStonekragg",
     // Its place is (256, 224), 64 pixels from the arena's right edge: hit at its back, it reels
     // drawn over its box, inside the view.
     {}},
    {"Fusion2Vimbomama",
     "oVimbomama",
     {// The pair is called at y -32, over the arena's top, and floats down after the hero's
      // height, to the floor as he stands on it.
      {"floating down from over the top", {729}, {Top}},
      {"hurt down at the hero's height", {728}, {Bottom}, {}, 10}}},
    {"Fusion3Kraggnat",
     "oKraggnat",
     {// It backs out past a side to start its dashes, dashes in from x -112 or 432, and comes
      // back to its post from x -96 or 416.
      {"backing out, the dashes and the returns", {737, 739}, {Left, Right}},
      // A fist hit in a dash sends it up out of the top, whence it returns to its post.
      {"the flight up out of the room", {739}, {Top}},
      // Its post is where it is called, (64, 32), high at the arena's left: hurt there, it
      // bursts its tail out up to 65 px past the arena's side; it shoots from there whole in it.
      {"hurt at its post", {738}, {Left, Top}, {}, 70},
      // A dash runs at y 176 or 208, low over the floor: hurt there, its hanging tail and legs
      // reach under the view's foot.
      {"hurt in a low dash", {738, 739}, {Bottom}, {}, 110}},
     true},
    {"Fusion4Saxstone",
     "oSaxstone",
     {// Its place is (48, 224), near the arena's left edge: the horn swings out behind it as it
      // blows.
      {"the horn swung behind it at its place", {742}, {Left}, {10}, 26}}},
    {"Fusion5Honker",
     "oHonker",
     {// It is called at (160, 0) and falls into the arena from the top, and its jumps' arcs carry
      // it back up there.
      {"falling in from the top and the jumps", {733}, {Top}}}},
    {"Pest",
     "oThePest",
     {// Its flights bounce between y 16 and 176 and stop at the side walls: where one stops high
      // it clings to the wall with its head over the view's top, and jumps off it.
      {"clinging high on a side wall", {599, 600}, {Top}, {}, 35}}},
    {"Spidermaster",
     "oSpidermaster",
     {// It comes out of a spawner above the view and sinks in on its thread; beaten, it climbs
      // back up out of it.
      {"the descent on its thread and the climb away", {}, {Top}}}},
    {"Vexhollow2",
     "oVexhollow2",
     {// Its laser volleys glide it over the hero, to x 40 when he stands at the arena's left.
      {"over the hero at the left for a laser", {665, 671}, {Left}, {}, 8}}},
};

INSTANTIATE_TEST_SUITE_P(Fights, BossInView, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.room); });

} // namespace
} // namespace kv
