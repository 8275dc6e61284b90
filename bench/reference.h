// The yardstick of the drawing benchmarks: the least work a picture needs, a straight alpha
// blend of as many pixels as the picture covers, from a flat source into a flat 480 x 270
// target, in integer arithmetic. A benchmark reports its renderer time per covered pixel as a
// multiple of this loop's time per pixel, both measured in the same process as thread CPU time
// (so other work on the machine weighs on both alike).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"

namespace bench {

// CPU time of this thread, in seconds.
inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One pixel (RGBA bytes in memory order, red lowest) blended over another: colour = src * a +
// dst * (1 - a), alpha = a + dst_alpha * (1 - a), two channels at a time, x / 255 rounded.
inline uint32_t blend_pixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, na = 255 - a;
    uint32_t rb = (s & 0xff00ffu) * a + (d & 0xff00ffu) * na + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = ((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * na + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    uint32_t da = (d >> 24) * na + 0x80u;
    da = a + (((da + (da >> 8)) >> 8) & 0xffu);
    return rb | (g << 8) | (da << 24);
}

// Blends `pixels` source pixels over the target, row after row, wrapping at its end.
inline void reference_blend(const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, size_t pixels) {
    size_t done = 0, at = 0;
    while (done < pixels) {
        const size_t n = std::min({pixels - done, dst.size() - at, src.size()});
        const uint32_t* __restrict s = src.data();
        uint32_t* __restrict d = dst.data() + at;
        for (size_t i = 0; i < n; ++i) d[i] = blend_pixel(s[i], d[i]);
        done += n;
        at = (at + n) % dst.size();
    }
}

// The reference loop's time per pixel, in nanoseconds: the best of several runs of `pixels`.
inline double reference_ns_per_pixel(size_t pixels) {
    std::vector<uint32_t> src(256 * 256), dst(480 * 270, 0xff402810u);
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u);
    pixels = std::max<size_t>(pixels, 1);
    double best = 1e300;
    for (int run = 0; run < 20; ++run) {
        const double t0 = thread_seconds();
        reference_blend(src, dst, pixels);
        benchmark::DoNotOptimize(dst.data());
        best = std::min(best, thread_seconds() - t0);
    }
    return best * 1e9 / static_cast<double>(pixels);
}

// The pixels of a 480 x 270 frame (view at 0, 0) that a sprite drawn at (x, y) with these scales
// covers: its scaled rectangle, clipped to the frame (a turn keeps the area; it is not followed).
inline size_t sprite_cover(int spr, double x, double y, double xs, double ys) {
    const double w = kv::sprite_get_width(spr) * std::abs(xs), h = kv::sprite_get_height(spr) * std::abs(ys);
    const double left = x - kv::sprite_get_xoffset(spr) * std::abs(xs), top = y - kv::sprite_get_yoffset(spr) * std::abs(ys);
    const double cw = std::min(left + w, 480.0) - std::max(left, 0.0), ch = std::min(top + h, 270.0) - std::max(top, 0.0);
    return cw > 0 && ch > 0 ? static_cast<size_t>(cw * ch) : 0;
}

// The pixels covered by the sprites of a recorded frame (draw_sprite and draw_sprite_ext calls).
inline size_t recorded_sprite_cover(const std::vector<kv::DrawCall>& calls) {
    size_t covered = 0;
    for (const kv::DrawCall& c : calls) {
        if (c.function == "draw_sprite_ext")
            covered += sprite_cover(static_cast<int>(c.args[0]), c.args[2], c.args[3], c.args[4], c.args[5]);
        else if (c.function == "draw_sprite")
            covered += sprite_cover(static_cast<int>(c.args[0]), c.args[2], c.args[3], 1, 1);
    }
    return covered;
}

// Times `draw` (one frame) in the benchmark's loop and reports the renderer's nanoseconds per
// covered pixel and their multiple of the reference.
template <class Draw> void run_with_ratio(benchmark::State& state, size_t covered, Draw draw) {
    double spent = 0;
    for (auto _ : state) {
        const double t0 = thread_seconds();
        draw();
        spent += thread_seconds() - t0;
    }
    const double ns_per_pixel = spent * 1e9 / static_cast<double>(state.iterations()) /
                                static_cast<double>(std::max<size_t>(covered, 1));
    state.counters["covered_px"] = static_cast<double>(covered);
    state.counters["ns_per_px"] = ns_per_pixel;
    state.counters["x_reference"] = ns_per_pixel / reference_ns_per_pixel(covered);
}

}  // namespace bench
