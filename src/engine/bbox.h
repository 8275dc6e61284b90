// Bounding boxes in whole pixels, as collisions and the bbox_ variables see them.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/instance.h"
#include "engine/maths.h"
#include "engine/sprite.h"
#include "engine/whole_number.h"

namespace kv {

struct Box {
    int l, t, r, b;
};

inline const SpriteInfo* mask_of(const Instance& i) {
    return sprite_find(i.mask_index >= 0 ? i.mask_index : i.sprite_index);
}

// A pixel column (row) belongs to the box when its centre lies inside the scaled, moved
// rectangle; a box always covers at least one pixel.
inline Box compute_box(const Instance& i, float px, float py) {
    const SpriteInfo* s = mask_of(i);
    if (!s) {
        int cx = clamped_whole_number<int>(std::floor(px));
        int cy = clamped_whole_number<int>(std::floor(py));
        return {cx, cy, cx, cy};
    }
    double x0 = (s->bbox_left - s->xorig) * static_cast<double>(i.image_xscale);
    double x1 = (s->bbox_right + 1 - s->xorig) * static_cast<double>(i.image_xscale);
    double y0 = (s->bbox_top - s->yorig) * static_cast<double>(i.image_yscale);
    double y1 = (s->bbox_bottom + 1 - s->yorig) * static_cast<double>(i.image_yscale);
    double minx, maxx, miny, maxy;
    if (i.image_angle == 0) {
        minx = std::min(x0, x1); maxx = std::max(x0, x1);
        miny = std::min(y0, y1); maxy = std::max(y0, y1);
    } else {
        double a = degtorad(i.image_angle), c = std::cos(a), sn = std::sin(a);
        double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        minx = miny = 1e30; maxx = maxy = -1e30;
        for (int k = 0; k < 4; ++k) {
            // Counter-clockwise on screen, where y grows downward.
            double rx = xs[k] * c + ys[k] * sn, ry = -xs[k] * sn + ys[k] * c;
            minx = std::min(minx, rx); maxx = std::max(maxx, rx);
            miny = std::min(miny, ry); maxy = std::max(maxy, ry);
        }
    }
    // Clamped a pixel inside the integer range, so that the box's far edge (one less than the
    // rounded end) stays in range too.
    auto pixel = [](double v) {
        return std::max(clamped_whole_number<int>(std::floor(v)),
                        std::numeric_limits<int>::min() + 1);
    };
    Box b;
    b.l = pixel(px + minx + 0.5);
    b.r = std::max(b.l, pixel(px + maxx + 0.5) - 1);
    b.t = pixel(py + miny + 0.5);
    b.b = std::max(b.t, pixel(py + maxy + 0.5) - 1);
    return b;
}

inline bool overlap(const Box& a, const Box& b) { return a.l <= b.r && b.l <= a.r && a.t <= b.b && b.t <= a.b; }

// Boxes are asked for far more often than instances move: keep the last one.
struct BoxCache {
    static Box get(const Instance& i, float px, float py) {
        int m = i.mask_index >= 0 ? i.mask_index : i.sprite_index;
        if (m == i.bb_mask_ && px == i.bb_x_ && py == i.bb_y_ && i.image_xscale == i.bb_xs_ &&
            i.image_yscale == i.bb_ys_ && i.image_angle == i.bb_angle_)
            return {i.bb_[0], i.bb_[1], i.bb_[2], i.bb_[3]};
        Box b = compute_box(i, px, py);
        i.bb_mask_ = m;
        i.bb_x_ = px;
        i.bb_y_ = py;
        i.bb_xs_ = i.image_xscale;
        i.bb_ys_ = i.image_yscale;
        i.bb_angle_ = i.image_angle;
        i.bb_[0] = b.l; i.bb_[1] = b.t; i.bb_[2] = b.r; i.bb_[3] = b.b;
        return b;
    }
};

inline Box box_at(const Instance& i, float px, float py) { return BoxCache::get(i, px, py); }

}  // namespace kv
