/*
 * Adds up a frame's drawn pixels once into a table of running sums, so that counting those in a
 * rectangle takes four lookups whatever its size. The cover shares are then worked out from such
 * counts, one for each pixel of the box and one for the whole grown box.
 */
#include "common/drawn_cover.h"

#include <algorithm>

namespace kv::test {

DrawnPixels::DrawnPixels(const Image& frame, int x0, int y0, DrawnTest drawn)
    : x0_(x0), y0_(y0), w_(frame.width()), h_(frame.height()),
      sum_(static_cast<size_t>(w_ + 1) * static_cast<size_t>(h_ + 1), 0), extent_{x0 + w_, y0 + h_,
                                                                                  x0 - 1, y0 - 1} {
    // Row by row: each corner's sum is the one above it and the row's drawn pixels to its left.
    const size_t stride = static_cast<size_t>(w_) + 1;
    for (int y = 0; y < h_; ++y) {
        const Rgba* row = frame.row(y);
        const long* above = sum_.data() + static_cast<size_t>(y) * stride;
        long* here = sum_.data() + static_cast<size_t>(y + 1) * stride;
        long in_row = 0;
        int first = -1, last = -1;
        for (int x = 0; x < w_; ++x) {
            if (drawn(row[x])) {
                ++in_row;
                if (first < 0) first = x;
                last = x;
            }
            here[x + 1] = above[x + 1] + in_row;
        }
        // The row's sums are already stored; going on with first still at -1 would pull the
        // extent's left edge out to x0 - 1.
        if (in_row == 0) continue;
        count_ += in_row;
        extent_ = {std::min(extent_.l, x0 + first), std::min(extent_.t, y0 + y),
                   std::max(extent_.r, x0 + last), std::max(extent_.b, y0 + y)};
    }
}

long DrawnPixels::within(Box b) const {
    // Room pixels become corners, the far edges one further because they are included: with x0 10,
    // a box from 11 to 12 gives corners 1 and 3, two columns. Clamping drops what lies beyond the
    // frame.
    const int l = std::clamp(b.l - x0_, 0, w_), r = std::clamp(b.r - x0_ + 1, 0, w_),
              t = std::clamp(b.t - y0_, 0, h_), bottom = std::clamp(b.b - y0_ + 1, 0, h_);
    // The part above and left of the box is taken off twice, so it is added back once.
    return l < r && t < bottom ? at(r, bottom) - at(l, bottom) - at(r, t) + at(l, t) : 0;
}

Cover cover(const DrawnPixels& drawn, Box box, int reach) {
    long box_pixels = 0, covered = 0;
    for (int y = box.t; y <= box.b; ++y)
        for (int x = box.l; x <= box.r; ++x) {
            ++box_pixels;
            covered += drawn.near(x, y, reach) ? 1 : 0;
        }
    const long inside = drawn.within({box.l - reach, box.t - reach, box.r + reach, box.b + reach});
    Cover c;
    c.covered = box_pixels ? static_cast<double>(covered) / box_pixels : 0;
    c.inside = drawn.count() ? static_cast<double>(inside) / drawn.count() : 0;
    return c;
}

} // namespace kv::test
