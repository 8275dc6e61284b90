// The breakout autopilot: plays a breakout screen and writes the keys it held.
#include "walkthrough.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/breakout.h"
#include "engine/core/maths.h"
#include "engine/readers/files.h"

namespace walkthrough {

namespace {

constexpr double kTop = 8, kLeftWall = 8, kRightWall = 312; // the ball's walls
constexpr double kBottom = 240;                             // where a ball is lost
constexpr double kPaddleLeft = 16, kPaddleRight = 304;      // the paddle's reach
constexpr double kMeet = 16;     // the ball meets the paddle this far above its origin
constexpr double kAim = 22;      // the widest offset aimed for, within the paddle's body
constexpr int kPatience = 300;   // steps without a brick broken before the aim moves on
constexpr double kBraking = 1.2; // the paddle's slowing per step against the keys
constexpr int kLimit = 36000;    // ten minutes of play

// The keys the autopilot holds, in this order.
enum { kLeftKey, kRightKey, kJumpKey, kKeys };
using Keys = std::array<bool, kKeys>;

// One step of a ball's way, off the walls.
void step_off_walls(double& x, double& y, double& hs, double& vs) {
    x += hs;
    y += vs;
    if (y < kTop) y = kTop, vs = -vs;
    if (x < kLeftWall) x = kLeftWall, hs = -hs;
    if (x > kRightWall) x = kRightWall, hs = -hs;
}

// The first brick a ball leaving (x, y) along `direction` meets, off the walls (none when it
// meets none within its way's first few screens).
const oBreakout_brick* first_brick(double x, double y, double direction) {
    double hs = lengthdir_x(1, direction), vs = lengthdir_y(1, direction);
    for (int i = 0; i < 2000 && y <= kBottom; ++i) {
        step_off_walls(x, y, hs, vs);
        for (const oBreakout_brick* b : with<oBreakout_brick>())
            if (x >= b->bbox_left() && x <= b->bbox_right() + 1 && y >= b->bbox_top() &&
                y <= b->bbox_bottom() + 1)
                return b;
    }
    return nullptr;
}

// Where the ball comes down to the paddle's height `meet`, off the walls: its x there.
double landing_x(const oBreakout_ball& ball, double meet) {
    double bx = ball.x, by = ball.y;
    double hs = lengthdir_x(ball.speed, ball.direction),
           vs = lengthdir_y(ball.speed, ball.direction);
    for (int i = 0; i < 2000 && !(vs > 0 && by >= meet); ++i)
        step_off_walls(bx, by, hs, vs);
    return bx;
}

// The bricks that count (worn, breaking, or a switch still to hit), the lowest first, then the
// nearest to the ball's landing at `bx`.
std::vector<const oBreakout_brick*> target_bricks(double bx) {
    std::vector<const oBreakout_brick*> targets;
    for (const oBreakout_brick* b : with<oBreakout_brick>()) {
        const int frame = static_cast<int>(b->image_index);
        if (frame <= 2 || frame == 8) targets.push_back(b);
    }
    std::stable_sort(
        targets.begin(), targets.end(), [bx](const oBreakout_brick* a, const oBreakout_brick* b) {
            return a->y != b->y ? a->y > b->y : std::fabs(a->x - bx) < std::fabs(b->x - bx);
        });
    return targets;
}

// The ball's offset from the paddle's centre, where it meets the paddle at (bx, meet), that
// sends it towards a brick that counts. The paddle sends the ball off at 90 degrees less the
// offset.
double aim_offset(double bx, double meet, int stale) {
    // While none breaks for a while, the aim moves on to the next of the targets in turn.
    const std::vector<const oBreakout_brick*> targets = target_bricks(bx);
    const oBreakout_brick* target =
        targets.empty() ? nullptr
                        : targets[static_cast<size_t>(stale / kPatience) % targets.size()];
    // A straight shot may be barred (a solid brick before the target): while none breaks, the
    // aim also swings from side to side.
    const double swing = static_cast<double>((stale / kPatience) % 5) * 8 - 16;
    double offset = stale >= kPatience ? swing : 0;
    if (target) offset += 90 - point_direction(bx, meet, target->x, target->y);
    offset = std::clamp(offset, -kAim, kAim);
    // Where the brick first met on that line is not one to break, the offset nearest to it
    // whose line meets one first is taken: a way round a row of solid bricks.
    const auto meets_target = [&](double off) {
        const oBreakout_brick* hit = first_brick(bx, meet, 90 - off);
        return hit && std::find(targets.begin(), targets.end(), hit) != targets.end();
    };
    if (target && !meets_target(offset)) {
        for (double d = 1; d <= 2 * kAim; ++d) {
            if (offset - d >= -kAim && meets_target(offset - d)) return offset - d;
            if (offset + d <= kAim && meets_target(offset + d)) return offset + d;
        }
    }
    return offset;
}

// What the autopilot keeps from one step to the next.
struct Pilot {
    Keys held{};
    bool won = false;
    int stale = 0; // steps since the last brick broke
    double last_left = -1;

    // Notes the screen's win, and whether a brick has broken since the step before.
    void watch(const oBreakout* game_state) {
        if (game_state && game_state->win > 0.5) won = true;
        if (game_state && !real_eq(game_state->left + game_state->switches, last_left)) {
            last_left = game_state->left + game_state->switches;
            stale = 0;
        } else {
            ++stale;
        }
    }

    // The keys to hold in the next step: a fresh jump press while the paddle holds the ball,
    // else left or right to bring the paddle where it sends the ball off as aimed, stopping
    // there against its speed.
    Keys wanted() const {
        Keys want{};
        const oBreakout_ball* ball = first<oBreakout_ball>();
        const oBreakout_ufo* paddle = first<oBreakout_ufo>();
        const oBreakout* game_state = first<oBreakout>();
        if (!ball || !paddle || !game_state || won) return want;
        if (paddle->start > 0.5 || game_state->start > 0.5) {
            want[kJumpKey] = !held[kJumpKey]; // a fresh press each time
            return want;
        }
        const double meet = paddle->y - kMeet;
        const double bx = landing_x(*ball, meet);
        const double goal = std::clamp(bx - aim_offset(bx, meet, stale), kPaddleLeft, kPaddleRight);
        const double v = paddle->xspeed;
        const double ahead = goal - paddle->x - v * std::fabs(v) / (2 * kBraking);
        want[kLeftKey] = ahead < -1;
        want[kRightKey] = ahead > 1;
        return want;
    }
};

// Judges the run and, where it met the room's goals, writes the keys held (`text`) as the room's
// walkthrough; the exit status.
int write_walkthrough(const Room& room, const Replay& r, int entry, bool after_run,
                      const std::string& text, const std::string& out_path) {
    const Outcome o = r.outcome();
    std::vector<std::string> missing;
    const bool ok = judge(room, o, entry, missing);
    std::printf("%s\n", describe(room, o, entry).c_str());
    for (const std::string& m : missing)
        std::printf("  %s\n", m.c_str());
    if (!ok) return 1;
    const std::string from = after_run ? " as the run before it enters it" : "";
    if (!write_whole_file(out_path, "# A walkthrough of " + room.name + from +
                                        ", played by tools/walkthrough breakout.\n" + text)) {
        std::fprintf(stderr, "walkthrough: cannot write %s\n", out_path.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int play_breakout(Game& game, const std::vector<Segment>& after, const Room& room,
                  const std::string& out_path) {
    const std::unique_ptr<Replay> entered = enter_room(game, after, room, false, stdout);
    if (!entered) {
        std::fprintf(stderr, "walkthrough: the run before %s did not lead into it\n",
                     room.name.c_str());
        return 1;
    }
    Replay& r = *entered;
    const int entry = r.steps();
    const int keys[kKeys] = {static_cast<int>(global.key_left), static_cast<int>(global.key_right),
                             static_cast<int>(global.key_jump)};
    Pilot pilot;
    std::ostringstream text;
    while (r.steps() < entry + kLimit) {
        const int next = r.steps() + 1;
        pilot.watch(first<oBreakout>());
        const Keys want = pilot.wanted();
        std::vector<InputChange> changes;
        for (int k = 0; k < kKeys; ++k) {
            if (want[k] == pilot.held[k]) continue;
            changes.push_back({next,
                               want[k] ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp, 0,
                               keys[k], 0});
            text << next - entry << (want[k] ? " down " : " up ") << key_name(keys[k]) << "\n";
            pilot.held[k] = want[k];
        }
        r.run(InputScript(std::move(changes)), next);
        const Outcome o = r.outcome();
        if (o.left || o.dead || r.room() != room.number) break;
    }
    return write_walkthrough(room, r, entry, !after.empty(), text.str(), out_path);
}

} // namespace walkthrough
