// How well a picture lies over a box: the share of the box near what is drawn, and the share of
// what is drawn near the box. For the tests that hold things drawn where they hurt.
#pragma once

#include <vector>

#include "engine/collision/bbox.h"
#include "engine/drawing/image.h"

namespace kv::test {

// Whether a pixel of a frame was drawn on: frames cleared to clear want `opaque`, frames
// cleared to black `not_black`.
using DrawnTest = bool (*)(const Rgba&);
inline bool opaque(const Rgba& c) {
    return c.a > 0;
}
inline bool not_black(const Rgba& c) {
    return c.r || c.g || c.b;
}

// The drawn pixels of a frame whose top left pixel lies at (x0, y0) in the room, counted so that
// how many lie in a rectangle is found at once. Every place is in room pixels.
class DrawnPixels {
  public:
    DrawnPixels(const Image& frame, int x0, int y0, DrawnTest drawn);
    // The drawn pixels in `b`, its edges included.
    long within(Box b) const;
    // Whether a drawn pixel lies within `reach` of (x, y) either way.
    bool near(int x, int y, int reach) const {
        return within({x - reach, y - reach, x + reach, y + reach}) > 0;
    }
    long count() const { return count_; }
    // The box round every drawn pixel; one with r < l when none is.
    Box extent() const { return extent_; }

  private:
    long at(int x, int y) const { return sum_[static_cast<size_t>(y) * (w_ + 1) + x]; }
    int x0_, y0_, w_, h_;
    std::vector<long> sum_; // drawn pixels above and left of each corner
    long count_ = 0;
    Box extent_;
};

struct Cover {
    double covered = 0; // the share of the box within `reach` of a drawn pixel
    double inside = 0;  // the share of the drawn pixels in the box grown by `reach`
};
// Each share is 0 when there is nothing to take it of.
Cover cover(const DrawnPixels& drawn, Box box, int reach);
inline Cover cover(const Image& frame, int x0, int y0, Box box, DrawnTest drawn, int reach) {
    return cover(DrawnPixels(frame, x0, y0, drawn), box, reach);
}

} // namespace kv::test
