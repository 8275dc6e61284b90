#include "common/drawn_cover.h"

#include <algorithm>

namespace kv::test {

DrawnPixels::DrawnPixels(const Image& frame, int x0, int y0, DrawnTest drawn)
    : x0_(x0), y0_(y0), w_(frame.width()), h_(frame.height()),
      sum_(static_cast<size_t>(w_ + 1) * static_cast<size_t>(h_ + 1), 0), extent_{x0 + w_, y0 + h_,
                                                                                  x0 - 1, y0 - 1} {
    auto cell = [this](int x, int y) -> long& {
        return sum_[static_cast<size_t>(y) * (w_ + 1) + x];
    };
    for (int y = 0; y < h_; ++y) {
        const Rgba* row = frame.row(y);
        for (int x = 0; x < w_; ++x) {
            const bool put = drawn(row[x]);
            cell(x + 1, y + 1) = cell(x, y + 1) + cell(x + 1, y) - cell(x, y) + (put ? 1 : 0);
            if (!put) continue;
            ++count_;
            extent_ = {std::min(extent_.l, x0 + x), std::min(extent_.t, y0 + y),
                       std::max(extent_.r, x0 + x), std::max(extent_.b, y0 + y)};
        }
    }
}

long DrawnPixels::within(Box b) const {
    const int l = std::clamp(b.l - x0_, 0, w_), r = std::clamp(b.r - x0_ + 1, 0, w_),
              t = std::clamp(b.t - y0_, 0, h_), bottom = std::clamp(b.b - y0_ + 1, 0, h_);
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
