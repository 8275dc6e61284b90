#include <algorithm>
#include <cmath>
#include <span>

#include "engine/collision/bbox.h"
#include "engine/collision/box_index.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/world.h"

namespace kv {

namespace {
// What distance_to_object gives when there is no other instance to measure to.
constexpr double kNoDistance = 1e12;
} // namespace

void Instance::run_alarm(int n) {
    switch (n) {
    case 0:
        alarm0();
        break;
    case 1:
        alarm1();
        break;
    case 2:
        alarm2();
        break;
    case 3:
        alarm3();
        break;
    case 4:
        alarm4();
        break;
    case 5:
        alarm5();
        break;
    case 6:
        alarm6();
        break;
    case 7:
        alarm7();
        break;
    case 8:
        alarm8();
        break;
    case 9:
        alarm9();
        break;
    case 10:
        alarm10();
        break;
    case 11:
        alarm11();
        break;
    default:
        break;
    }
}

void Instance::draw() {
    draw_self();
}

void Instance::draw_self() {
    if (sprite_index < 0) return; // an instance without a sprite shows nothing
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x, y, image_xscale,
                    image_yscale, image_angle, image_blend, image_alpha, image_index);
}

void Instance::instance_destroy() {
    world().destroy(*this);
}

int Instance::image_number() const {
    return sprite_get_number(sprite_index);
}
int Instance::sprite_width() const {
    return static_cast<int>(sprite_get_width(sprite_index) * image_xscale);
}
int Instance::sprite_height() const {
    return static_cast<int>(sprite_get_height(sprite_index) * image_yscale);
}
int Instance::sprite_xoffset() const {
    return static_cast<int>(sprite_get_xoffset(sprite_index) * image_xscale);
}
int Instance::sprite_yoffset() const {
    return static_cast<int>(sprite_get_yoffset(sprite_index) * image_yscale);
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

void detail::first_box_move(BoxFields& f) {
    f.box_filing_.moved_ = true;
    if (f.box_filing_.moved_list_) f.box_filing_.moved_list_->push_back(&f);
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

void MotionFields::components_written() {
    speed.v_ = static_cast<float>(std::hypot(hspeed.v_, vspeed.v_));
    // A standstill has no direction of its own: the last one stays.
    if (hspeed.v_ != 0 || vspeed.v_ != 0)
        direction.v_ = static_cast<float>(point_direction(0, 0, hspeed.v_, vspeed.v_));
}

void MotionFields::polar_written() {
    direction.v_ = static_cast<float>(
        std::fmod(std::fmod(static_cast<double>(direction.v_), 360.0) + 360.0, 360.0));
    hspeed.v_ = static_cast<float>(lengthdir_x(speed.v_, direction.v_));
    vspeed.v_ = static_cast<float>(lengthdir_y(speed.v_, direction.v_));
}

void Instance::motion_set(double dir, double spd) {
    set_motion(static_cast<float>(lengthdir_x(spd, dir)), static_cast<float>(lengthdir_y(spd, dir)),
               static_cast<float>(spd), static_cast<float>(dir));
}

void Instance::move_towards_point(double px, double py, double spd) {
    motion_set(point_direction(x, y, px, py), spd);
}

// Keeps the engine's coupling of a sprite change with image_index after code has run:
// image_index goes back to 0 when a new sprite has fewer frames than the index's whole part.
// When the same code also wrote image_index, that write is taken to come after the sprite
// change (sprite first, then its frame, as the game writes them): the frame it chose is kept,
// even one equal to the frame count, which the next advance then wraps.
void Instance::sync() {
    if (sprite_index != seen_sprite_) {
        int n = sprite_get_number(sprite_index);
        if (n > 0 && image_index == seen_image_ && std::floor(image_index) >= n) image_index = 0;
        seen_sprite_ = sprite_index;
    }
    seen_image_ = image_index;
}

// ---- collision functions of the world ----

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
