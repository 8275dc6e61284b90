/*
 * Turns the current frame of the boss's blow into notes. Both entry points are called in each step
 * of the blow pose and read his shootTime, facing and position without changing them. The volley
 * looks up its rows in a table on one frame, while the stream makes notes over a span of frames;
 * both hand bad notes and bombs to the same helpers. Frames are matched by equality, so a play
 * speed has to land on 26, 30 and 35, as 1 and 0.5 do.
 */
#include "bosses/brassolo/brassolo_volleys.h"

#include <array>
#include <cmath>

#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "engine/runner/world.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr double kHornAhead = 32, kVolleyRise = 64, kStreamRise = 72;
constexpr double kStreamFirst = 25, kStreamLast = 35, kStreamBomb = 30, kVolleyFrame = 26;
constexpr double kMiniSpeed = 4, kMiniSpread = 1, kMiniJitter = 4;
constexpr double kStreamShake = 4;
constexpr int kBlinkEvery = 10;

// One note of a volley: blown when shootTime is one of `times` (0: no second value), and only
// in the harder fight when `hard_only`. A bad note, or a bomb with its speed (hspeed a multiple
// of the facing; vspeed NaN keeps the bomb's own) and the one alarm that arms it (0 burst after
// `count` steps, 1 blink).
struct Note {
    std::array<int, 2> times;
    bool hard_only;
    bool bad;
    double h = 0, v = NAN;
    int alarm = 0, count = 0;
};
constexpr Note bad(int t1, int t2, bool hard_only) {
    return {{t1, t2}, hard_only, true};
}
constexpr Note bomb(int t1, int t2, bool hard_only, double h, int alarm, int count,
                    double v = NAN) {
    return {{t1, t2}, hard_only, false, h, v, alarm, count};
}
constexpr bool kHard = true, kAlways = false;

// In blowing order: a volley's own notes, then its harder fight's extra.
const std::array<Note, 16> kVolleys{{
    bad(1, 0, kAlways),
    bomb(1, 0, kHard, 1, 0, 60),
    bomb(2, 12, kAlways, 1, 0, 60),
    bomb(2, 12, kHard, 2, 1, kBlinkEvery, -4.5),
    bomb(3, 0, kAlways, 1, 0, 60),
    bomb(3, 0, kAlways, 2, 0, 80, -5),
    bomb(4, 0, kAlways, 1.5, 1, kBlinkEvery),
    bomb(4, 0, kHard, 1, 1, kBlinkEvery, -5),
    bad(8, 11, kAlways),
    bomb(8, 11, kHard, 1, 0, 30),
    bomb(9, 0, kAlways, 1.5, 1, kBlinkEvery),
    bomb(9, 0, kAlways, 2, 1, kBlinkEvery, -3.5),
    bomb(9, 0, kAlways, 1, 1, kBlinkEvery, -4.5),
    bomb(10, 0, kAlways, 1, 0, 60),
    bomb(10, 0, kAlways, 2, 0, 80, -5),
    bomb(10, 0, kAlways, 2, 0, 40, -3),
}};
constexpr Note kStreamBombNote = bomb(0, 0, kHard, 1, 1, kBlinkEvery);

void throw_bomb(double x, double y, double xs, const Note& n) {
    auto* b = instance_create_layer<oBadNoteBomb>(static_cast<float>(x), static_cast<float>(y),
                                                  "Instances");
    // The facing gives the sign: a row with 1.5 thrown by a boss facing left, xs -1, flies at
    // -1.5.
    b->hspeed = static_cast<float>(n.h * xs);
    // NaN equals nothing, itself included, so only isnan can tell that a row gives no vspeed.
    if (!std::isnan(n.v)) b->vspeed = static_cast<float>(n.v);
    b->alarm[static_cast<size_t>(n.alarm)] = n.count;
}

void blow(double x, double y, double xs, const Note& n) {
    if (n.bad)
        blow_bad_note(x, y, xs);
    else
        throw_bomb(x, y, xs, n);
}

bool blown_at(const Note& n, double shootTime) {
    // A 0 in times is filler and is skipped, so it can't match a shootTime of 0.
    for (int t : n.times)
        if (t != 0 && real_eq(shootTime, t)) return true;
    return false;
}

} // namespace

void blow_volley(oBrassolo& self) {
    if (!at_frame(self, kVolleyFrame)) return;
    // The horn sounds even when no row matches, as in the stream blows 5 to 7. At shootTime 12 the
    // two rows for 2 and 12 apply: one bomb, and a second in the harder fight.
    sound(kSndBlow);
    const double xs = self.image_xscale, hx = self.x + kHornAhead * xs, hy = self.y - kVolleyRise;
    for (const Note& n : kVolleys)
        if (blown_at(n, self.shootTime) && (!n.hard_only || harder_fight())) blow(hx, hy, xs, n);
}

void blow_stream(oBrassolo& self) {
    const double f = self.image_index;
    // The last frame is included: at half speed the indices 25, 25.5 and so on to 35 make 21 mini
    // notes, at full speed 11.
    if (!(real_ge(f, kStreamFirst) && real_le(f, kStreamLast))) return;
    if (!(real_ge(self.shootTime, 5) && real_lt(self.shootTime, 8))) return;
    const double xs = self.image_xscale, hx = self.x + kHornAhead * xs;
    // The start height varies between 68 and 76 pixels above his origin.
    const double jitter = irandom_range(-kMiniJitter, kMiniJitter);
    auto* mini = instance_create_layer<oBadNoteMini>(
        static_cast<float>(hx), static_cast<float>(self.y - kStreamRise + jitter), "Instances");
    mini->hspeed = static_cast<float>(kMiniSpeed * xs);
    mini->vspeed = static_cast<float>(random_range(-kMiniSpread, kMiniSpread));
    // The stream closes with one bad note that the fist can send back, and a jolt of the
    // background.
    if (real_eq(f, kStreamLast)) {
        blow_bad_note(hx, self.y - kStreamRise, xs);
        shake_background(kStreamShake);
    }
    if (harder_fight() && real_eq(f, kStreamBomb))
        throw_bomb(hx, self.y - kVolleyRise, xs, kStreamBombNote);
}

} // namespace kv
