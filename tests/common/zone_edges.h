// The edges of a zone that hurts the hero: his box put just inside each edge of it, where it
// must hurt him, and a pixel further out, where it must not. A test gives the zone with its
// numbers written out (not taken from the kind), so that a zone moved in the code fails it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/hurt_zone.h"
#include "hero/player.h"

namespace kv::test {

// The sides of a zone the hero's box is put against, where a neighbouring zone or the kind's own
// mask would meet a box put against the others.
enum ZoneSide { kBelow = 1, kAbove = 2, kLeftOf = 4, kRightOf = 8, kEverySide = 15 };

struct ZoneEdge {
    ZoneSide side;
    std::string where;
    int left, top; // the hero's box's top left corner
    bool hurt;
};

// Where the box crosses the zone's side: at `x` above and below it, at `y` beside it.
struct Across {
    double x, y;
};

// The box (`width` and `height` as bbox_right - bbox_left and bbox_bottom - bbox_top) put on each
// side of the bounds the hero's box meets (`left` to `right`, `top` to `bottom`, the last pixels
// that still meet it), centred on the crossing: against them, and a pixel further out. `what`
// names the zone, `foot` its bottom, in the cases' words.
inline std::vector<ZoneEdge> edges_at(int left, int top, int right, int bottom, int width,
                                      int height, Across at, const std::string& what,
                                      const std::string& foot) {
    const int mx = static_cast<int>(std::floor(at.x)) - width / 2;
    const int my = static_cast<int>(std::floor(at.y)) - height / 2;
    return {{kBelow, "head at the " + what + "'s " + foot, mx, bottom, true},
            {kBelow, "head below the " + what, mx, bottom + 1, false},
            {kAbove, "feet at the " + what + "'s top", mx, top - height, true},
            {kAbove, "feet above the " + what, mx, top - height - 1, false},
            {kLeftOf, "right side at the " + what + "'s left", left - width, my, true},
            {kLeftOf, "right side left of the " + what, left - width - 1, my, false},
            {kRightOf, "left side at the " + what + "'s right", right, my, true},
            {kRightOf, "left side right of the " + what, right + 1, my, false}};
}

// A rectangle's corners are whole pixels, both included, as collision_rectangle counts them.
inline std::vector<ZoneEdge> zone_edges(const HurtRect& z, int width, int height, Across at) {
    return edges_at(static_cast<int>(z.x1), static_cast<int>(z.y1), static_cast<int>(z.x2),
                    static_cast<int>(z.y2), width, height, at, "zone", "bottom");
}

// A circle meets the box when the box's nearest point, its far edges counted a pixel out, lies
// within the radius. A centre on a whole pixel puts the inside case exactly at the radius, so a
// kind whose centre comes out of sines and cosines is best placed half a pixel off.
inline std::vector<ZoneEdge> zone_edges(const HurtCircle& c, int width, int height, Across at) {
    return edges_at(static_cast<int>(std::ceil(c.x - c.r)) - 1,
                    static_cast<int>(std::ceil(c.y - c.r)) - 1,
                    static_cast<int>(std::floor(c.x + c.r)),
                    static_cast<int>(std::floor(c.y + c.r)), width, height, at, "circle", "foot");
}

inline Across centre_of(const HurtRect& z) {
    return {(z.x1 + z.x2) / 2, (z.y1 + z.y2) / 2};
}
inline Across centre_of(const HurtCircle& c) {
    return {c.x, c.y};
}

// Puts the hero's box at each edge of `zone` on the `sides` asked, his invincibility spent and
// his health as it was, runs `step` (the kind's own step, or whatever turn of the world tests
// the zone) and asks whether he was hurt. The box is measured afresh at each edge, as a hurt may
// change his mask.
template <class Zone>
void expect_zone_edges(oPlayer& hero, const Zone& zone, const std::function<void()>& step,
                       int sides = kEverySide, std::optional<Across> across = {}) {
    const Across at = across.value_or(centre_of(zone));
    const double health = global.healthCurrent;
    const size_t n = zone_edges(zone, 0, 0, at).size();
    for (size_t i = 0; i < n; ++i) {
        const int width = hero.bbox_right() - hero.bbox_left();
        const int height = hero.bbox_bottom() - hero.bbox_top();
        const ZoneEdge e = zone_edges(zone, width, height, at)[i];
        if (!(sides & e.side)) continue;
        SCOPED_TRACE(e.where);
        hero.x += static_cast<float>(e.left - hero.bbox_left());
        hero.y += static_cast<float>(e.top - hero.bbox_top());
        hero.inviTimer = 0;
        global.healthCurrent = health;
        step();
        EXPECT_EQ(hero.inviTimer > 0, e.hurt)
            << "box " << hero.bbox_left() << "," << hero.bbox_top() << " to " << hero.bbox_right()
            << "," << hero.bbox_bottom();
    }
}

} // namespace kv::test
