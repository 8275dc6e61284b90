// The collision functions of the world and of the calling instance: each asks the kind's list
// of the world through its collision index (World::oldest_meeting), or its boxes one by one.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/collision/bbox.h"
#include "engine/runner/box_index.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
// What distance_to_object gives when there is no other instance to measure to.
constexpr double kNoDistance = 1e12;
} // namespace

void Instance::instance_destroy() {
    world().destroy(*this);
}

bool Instance::has_mask() const {
    return mask_of(*this) != nullptr;
}
int Instance::bbox_left() const {
    return box_at(*this, x, y).l;
}
int Instance::bbox_top() const {
    return box_at(*this, x, y).t;
}
int Instance::bbox_right() const {
    return box_at(*this, x, y).r;
}
int Instance::bbox_bottom() const {
    return box_at(*this, x, y).b;
}

namespace {
// A box that every pixel box meeting the area from (x1, y1) to (x2, y2) meets (the area's edges
// are counted either way); every box when the area is not a number.
Box region_around(double x1, double y1, double x2, double y2) {
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    auto low = [](double v) {
        return clamped_whole_number<int>(std::max(std::floor(v) - 1, -3e9));
    };
    auto high = [](double v) { return clamped_whole_number<int>(std::min(std::ceil(v) + 1, 3e9)); };
    return {low(std::min(x1, x2)), low(std::min(y1, y2)), high(std::max(x1, x2)),
            high(std::max(y1, y2))};
}

template <class Test>
Instance* oldest_meeting(int kind, const Box& region, const Instance* notme, Test test) {
    return world().oldest_meeting(kind, region, notme, test);
}
} // namespace

Instance* Instance::instance_place(float px, float py, int kind) const {
    if (!has_mask()) return nullptr;
    Box me = box_at(*this, px, py);
    return oldest_meeting(kind, me, this, [&](const Box& b) { return overlap(me, b); });
}

bool Instance::place_meeting(float px, float py, int kind) const {
    return instance_place(px, py, kind) != nullptr;
}

double Instance::distance_to_point(double px, double py) const {
    Box b = box_at(*this, x, y);
    double dx = std::max({static_cast<double>(b.l) - px, 0.0, px - (b.r + 1)});
    double dy = std::max({static_cast<double>(b.t) - py, 0.0, py - (b.b + 1)});
    return std::hypot(dx, dy);
}

double Instance::distance_to_object(int kind) const {
    Box a = box_at(*this, x, y);
    double best = kNoDistance;
    world().each(kind, [&](Instance* o) {
        if (o == this) return;
        Box b = box_at(*o, o->x, o->y);
        double dx = std::max(
            {static_cast<double>(b.l - (a.r + 1)), 0.0, static_cast<double>(a.l - (b.r + 1))});
        double dy = std::max(
            {static_cast<double>(b.t - (a.b + 1)), 0.0, static_cast<double>(a.t - (b.b + 1))});
        best = std::min(best, std::hypot(dx, dy));
    });
    return best;
}

namespace {
bool rect_meets(double x1, double y1, double x2, double y2, const Box& b) {
    double minx = std::min(x1, x2), maxx = std::max(x1, x2);
    double miny = std::min(y1, y2), maxy = std::max(y1, y2);
    return minx < b.r + 1 && maxx >= b.l && miny < b.b + 1 && maxy >= b.t;
}

} // namespace

Instance* collision_rectangle(double x1, double y1, double x2, double y2, int kind,
                              const Instance* notme) {
    return oldest_meeting(kind, region_around(x1, y1, x2, y2), notme,
                          [&](const Box& b) { return rect_meets(x1, y1, x2, y2, b); });
}

Instance* instance_position(double px, double py, int kind) {
    return oldest_meeting(kind, region_around(px, py, px, py), nullptr, [&](const Box& b) {
        return px >= b.l && px < b.r + 1 && py >= b.t && py < b.b + 1;
    });
}

bool position_meeting(double px, double py, int kind) {
    if (Instance* i = instance_find(kind)) { // an instance id
        if (!i->has_mask()) return false;
        Box b = box_at(*i, i->x, i->y);
        return px >= b.l && px < b.r + 1 && py >= b.t && py < b.b + 1;
    }
    return instance_position(px, py, kind) != nullptr;
}

Instance* collision_circle(double cx, double cy, double r, int kind, const Instance* notme) {
    const double reach = std::abs(r);
    return oldest_meeting(
        kind, region_around(cx - reach, cy - reach, cx + reach, cy + reach), notme,
        [&](const Box& b) {
            double nx = std::clamp(cx, static_cast<double>(b.l), static_cast<double>(b.r + 1));
            double ny = std::clamp(cy, static_cast<double>(b.t), static_cast<double>(b.b + 1));
            return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) <= r * r;
        });
}

Instance* collision_line(double x1, double y1, double x2, double y2, int kind,
                         const Instance* notme) {
    return oldest_meeting(kind, region_around(x1, y1, x2, y2), notme, [&](const Box& b) {
        // Liang-Barsky clip of the closed segment against the box [l, r+1) x [t, b+1), as the
        // rectangle test counts pixels: the near edges belong to the box, the far ones do not,
        // so a bound taken from a far edge is open and a segment that only reaches it misses.
        double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
        bool open0 = false, open1 = false;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x1 - b.l, (b.r + 1) - x1, y1 - b.t, (b.b + 1) - y1};
        for (int k = 0; k < 4; ++k) {
            const bool far_edge = k == 1 || k == 3;
            if (p[k] == 0) {
                if (q[k] < 0 || (q[k] == 0 && far_edge)) return false;
                continue;
            }
            double t = q[k] / p[k];
            if (p[k] < 0) {
                if (t > t0)
                    t0 = t, open0 = far_edge;
                else if (t == t0)
                    open0 = open0 || far_edge;
            } else {
                if (t < t1)
                    t1 = t, open1 = far_edge;
                else if (t == t1)
                    open1 = open1 || far_edge;
            }
        }
        return t0 < t1 || (t0 == t1 && !open0 && !open1);
    });
}

void move_bounce_all(Instance& self) {
    // Reverse the speed along the axes on which the next position would meet a solid instance.
    if (!self.has_mask()) return;
    auto solid_at = [&](float px, float py) {
        Box me = box_at(self, px, py);
        bool hit = false;
        world().each(all, [&](Instance* o) {
            if (!hit && o != &self && o->solid && o->has_mask())
                hit = overlap(me, box_at(*o, o->x, o->y));
        });
        return hit;
    };
    float nx = self.x + self.hspeed, ny = self.y + self.vspeed;
    if (!solid_at(nx, ny)) return;
    bool hx = solid_at(nx, self.y), hy = solid_at(self.x, ny);
    if (hx) self.hspeed = -self.hspeed;
    if (hy) self.vspeed = -self.vspeed;
    if (!hx && !hy) {
        self.hspeed = -self.hspeed;
        self.vspeed = -self.vspeed;
    }
}

} // namespace kv
