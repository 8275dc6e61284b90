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

// A rectangle's corners are whole pixels, both included, as collision_rectangle counts them. The
// box (`width` and `height` as bbox_right - bbox_left and bbox_bottom - bbox_top) is centred on
// the crossing.
inline std::vector<ZoneEdge> zone_edges(const HurtRect& z, int width, int height, Across at) {
    const int x1 = static_cast<int>(z.x1), y1 = static_cast<int>(z.y1);
    const int x2 = static_cast<int>(z.x2), y2 = static_cast<int>(z.y2);
    const int mx = static_cast<int>(std::floor(at.x)) - width / 2;
    const int my = static_cast<int>(std::floor(at.y)) - height / 2;
    return {{kBelow, "head at the zone's bottom", mx, y2, true},
            {kBelow, "head below the zone", mx, y2 + 1, false},
            {kAbove, "feet at the zone's top", mx, y1 - height, true},
            {kAbove, "feet above the zone", mx, y1 - height - 1, false},
            {kLeftOf, "right side at the zone's left", x1 - width, my, true},
            {kLeftOf, "right side left of the zone", x1 - width - 1, my, false},
            {kRightOf, "left side at the zone's right", x2, my, true},
            {kRightOf, "left side right of the zone", x2 + 1, my, false}};
}

// A circle meets the box when the box's nearest point, its far edges counted a pixel out, lies
// within the radius. A centre on a whole pixel puts the inside case exactly at the radius, so a
// kind whose centre comes out of sines and cosines is best placed half a pixel off.
inline std::vector<ZoneEdge> zone_edges(const HurtCircle& c, int width, int height, Across at) {
    const int right = static_cast<int>(std::floor(c.x + c.r));
    const int left = static_cast<int>(std::ceil(c.x - c.r)) - 1;
    const int below = static_cast<int>(std::floor(c.y + c.r));
    const int above = static_cast<int>(std::ceil(c.y - c.r)) - 1;
    const int mx = static_cast<int>(std::floor(at.x)) - width / 2;
    const int my = static_cast<int>(std::floor(at.y)) - height / 2;
    return {{kBelow, "head at the circle's foot", mx, below, true},
            {kBelow, "head below the circle", mx, below + 1, false},
            {kAbove, "feet at the circle's top", mx, above - height, true},
            {kAbove, "feet above the circle", mx, above - height - 1, false},
            {kLeftOf, "right side at the circle's left", left - width, my, true},
            {kLeftOf, "right side left of the circle", left - width - 1, my, false},
            {kRightOf, "left side at the circle's right", right, my, true},
            {kRightOf, "left side right of the circle", right + 1, my, false}};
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
