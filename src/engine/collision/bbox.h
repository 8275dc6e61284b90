// Bounding boxes in whole pixels, as collisions and the bbox_ variables see them.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/instance.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/sprite.h"

namespace kv {

struct Box {
    int l, t, r, b;
};

inline const SpriteInfo* mask_of(const Instance& i) {
    return sprite_find(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
}

// The mask's bounding rectangle scaled and rotated about the origin, in pixels from it.
struct Extent {
    double minx, maxx, miny, maxy;
};

inline Extent mask_extent(const SpriteInfo& s, const Instance& i) {
    double x0 = (s.bbox_left - s.xorig) * static_cast<double>(i.image_xscale);
    double x1 = (s.bbox_right + 1 - s.xorig) * static_cast<double>(i.image_xscale);
    double y0 = (s.bbox_top - s.yorig) * static_cast<double>(i.image_yscale);
    double y1 = (s.bbox_bottom + 1 - s.yorig) * static_cast<double>(i.image_yscale);
    Extent e;
    if (i.image_angle == 0) {
        e.minx = std::min(x0, x1);
        e.maxx = std::max(x0, x1);
        e.miny = std::min(y0, y1);
        e.maxy = std::max(y0, y1);
    } else {
        double a = degtorad(i.image_angle), c = std::cos(a), sn = std::sin(a);
        double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        e.minx = e.miny = 1e30;
        e.maxx = e.maxy = -1e30;
        for (int k = 0; k < 4; ++k) {
            // Counter-clockwise on screen, where y grows downward.
            double rx = xs[k] * c + ys[k] * sn, ry = -xs[k] * sn + ys[k] * c;
            e.minx = std::min(e.minx, rx);
            e.maxx = std::max(e.maxx, rx);
            e.miny = std::min(e.miny, ry);
            e.maxy = std::max(e.maxy, ry);
        }
    }
    return e;
}

// Box edges stay within 2^30 pixels either way: far past any room (at most 1e6 pixels across),
// and room left in an int for the sums of edges, sizes and offsets that code works out.
constexpr int kPixelLimit = 1 << 30;

// The pixel a coordinate falls in, clamped to kPixelLimit either way (0 when not a number). Most
// coordinates are well inside: those are rounded down from their whole part towards zero, without
// the general conversion.
inline int floor_pixel(double v) {
    if (v > -kPixelLimit && v < kPixelLimit) {
        const int whole = static_cast<int>(v);
        return whole - (v < whole ? 1 : 0);
    }
    return clamped_whole_number<int>(std::floor(v), -kPixelLimit, kPixelLimit);
}

// A pixel column (row) belongs to the box when its centre lies inside the scaled, moved
// rectangle; a box always covers at least one pixel.
inline Box place_extent(const Extent& e, float px, float py) {
    auto pixel = floor_pixel;
    Box b;
    b.l = pixel(px + e.minx + 0.5);
    b.r = std::max(b.l, pixel(px + e.maxx + 0.5) - 1);
    b.t = pixel(py + e.miny + 0.5);
    b.b = std::max(b.t, pixel(py + e.maxy + 0.5) - 1);
    return b;
}

// Without a mask the box is the pixel of the position.
inline Box point_box(float px, float py) {
    int cx = floor_pixel(px);
    int cy = floor_pixel(py);
    return {cx, cy, cx, cy};
}

inline Box compute_box(const Instance& i, float px, float py) {
    const SpriteInfo* s = mask_of(i);
    return s ? place_extent(mask_extent(*s, i), px, py) : point_box(px, py);
}

inline bool overlap(const Box& a, const Box& b) {
    return a.l <= b.r && b.l <= a.r && a.t <= b.b && b.t <= a.b;
}

// Boxes are asked for far more often than instances move, and instances move far more often
// than they turn, scale or change masks: keep the last extent and the last box. Every write to
// what an extent is computed from marks it for computing again (BoxInput), and the sprites'
// version covers changes of the sprites, so a kept box is always the one compute_box gives.
struct BoxCache {
    static Box get(const Instance& i, float px, float py) {
        if (!i.box_filing_.reshaped_ && i.bb_sprites_ == detail::g_sprites_version &&
            px == i.bb_x_ && py == i.bb_y_)
            return {i.bb_[0], i.bb_[1], i.bb_[2], i.bb_[3]};
        return update(i, px, py);
    }
    // The box at (px, py) into `out`, and whether the instance has a mask (or a sprite).
    static bool masked(const Instance& i, float px, float py, Box& out) {
        out = get(i, px, py);
        return i.bb_masked_;
    }

  private:
    [[gnu::noinline]] static Box update(const Instance& i, float px, float py) {
        if (i.box_filing_.reshaped_ || i.bb_sprites_ != detail::g_sprites_version) {
            const SpriteInfo* s = mask_of(i);
            i.bb_masked_ = s != nullptr;
            if (s) {
                Extent e = mask_extent(*s, i);
                i.bb_ext_[0] = e.minx;
                i.bb_ext_[1] = e.maxx;
                i.bb_ext_[2] = e.miny;
                i.bb_ext_[3] = e.maxy;
            }
            i.box_filing_.reshaped_ = false;
            i.bb_sprites_ = detail::g_sprites_version;
        }
        Box b = i.bb_masked_
                    ? place_extent({i.bb_ext_[0], i.bb_ext_[1], i.bb_ext_[2], i.bb_ext_[3]}, px, py)
                    : point_box(px, py);
        i.bb_x_ = px;
        i.bb_y_ = py;
        i.bb_[0] = b.l;
        i.bb_[1] = b.t;
        i.bb_[2] = b.r;
        i.bb_[3] = b.b;
        return b;
    }
};

inline Box box_at(const Instance& i, float px, float py) {
    return BoxCache::get(i, px, py);
}
inline bool masked_box_at(const Instance& i, float px, float py, Box& out) {
    return BoxCache::masked(i, px, py, out);
}

} // namespace kv
