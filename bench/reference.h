// The yardsticks of the drawing benchmarks, measured in the same run as the renderer and fed
// the same pixels. A frame's draw calls are recorded once and turned into a feed: for each
// sprite, glyph or surface drawn, the target rectangle it covers (clipped to the 480 x 270
// frame) and the source pixels over it, sampled nearest from its picture as if unturned, with
// the call's alpha applied, so that the feed has the frame's mix of opaque, clear and partly
// clear pixels. Two loops draw a feed into a 480 x 270 target of their own, each after clearing
// it to opaque black with wide stores, as the renderer's frame owes its clear:
// - the blend reference: eight pixels at a time in 32-byte vectors where the processor has them
//   (as the renderer's own loops do there), four in 16-byte ones elsewhere; a block's alphas
//   tested at once (a compare and its byte mask), a clear block skipped, an opaque one stored
//   whole, any other blended in 16-bit lanes without a branch (colour = src * a + dst * (1 - a),
//   alpha = a + dst_alpha * (1 - a), x / 255 rounded): the least work a picture with that mix
//   needs without knowing it in advance;
// - the copy reference: each rectangle's rows copied with memcpy, what an opaque picture costs
//   at memory speed.
// Every repetition times the renderer's frame (begun, drawn and ended) and then both references
// on the same feed, each the same way: thread CPU time around the one call. The counters give
// the median time per covered pixel of each and the renderer's as a multiple of each
// (x_reference, x_memcpy).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/art/sprite_art.h"
#include "engine/drawing/draw.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"

namespace bench {

constexpr int kFrameWidth = 480, kFrameHeight = 270;

// CPU time of this thread, in seconds.
inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// x * y / 255, rounded.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// One pixel (RGBA bytes in memory order, red lowest) blended over another, two channels at a time.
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

// The pixels a frame's calls put on the target, as the references draw them.
struct Feed {
    struct Rect {
        int x, y, w, h; // the covered rectangle of the target
        size_t at;      // where its pixels start in `pixels`, row after row
    };
    std::vector<Rect> rects;
    std::vector<uint32_t> pixels;

    // Picture `img` placed with its frame's top-left corner at (left, top), scaled by |xs|, |ys|
    // (a picture cut from its frame where it stands in the frame).
    void add(const kv::Image* img, double left, double top, double xs, double ys, double alpha) {
        if (!img || img->empty() || xs == 0 || ys == 0) return;
        xs = std::abs(xs), ys = std::abs(ys);
        left += img->left() * xs;
        top += img->top() * ys;
        // The target pixels whose centres fall inside the scaled picture.
        auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
        const int x0 = std::max(0, first(left)),
                  x1 = std::min(kFrameWidth, first(left + img->width() * xs));
        const int y0 = std::max(0, first(top)),
                  y1 = std::min(kFrameHeight, first(top + img->height() * ys));
        if (x0 >= x1 || y0 >= y1) return;
        const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
        rects.push_back({x0, y0, x1 - x0, y1 - y0, pixels.size()});
        for (int py = y0; py < y1; ++py) {
            const int sy =
                std::clamp(static_cast<int>((py + 0.5 - top) / ys), 0, img->height() - 1);
            for (int px = x0; px < x1; ++px) {
                const int sx =
                    std::clamp(static_cast<int>((px + 0.5 - left) / xs), 0, img->width() - 1);
                kv::Rgba p = img->at(sx, sy);
                p.a = static_cast<uint8_t>(mul255(p.a, a));
                uint32_t w;
                std::memcpy(&w, &p, sizeof w);
                pixels.push_back(w);
            }
        }
    }

    // The sprites, glyphs and surfaces of recorded draw calls (view at 0, 0; text aligned left
    // and top, in the font set when the feed is made).
    void add_calls(const std::vector<kv::DrawCall>& calls) {
        for (const kv::DrawCall& c : calls) {
            if (c.function == "draw_sprite_ext" || c.function == "draw_sprite") {
                const int spr = static_cast<int>(c.args[0]);
                const int frames = std::max(1, kv::sprite_get_number(spr));
                const kv::Image* img = kv::sprite_frame_image(
                    spr, ((static_cast<int>(c.args[1]) % frames) + frames) % frames);
                const bool ext = c.function == "draw_sprite_ext";
                const double xs = ext ? c.args[4] : 1, ys = ext ? c.args[5] : 1,
                             alpha = ext ? c.args[8] : 1;
                add(img, c.args[2] - kv::sprite_get_xoffset(spr) * std::abs(xs),
                    c.args[3] - kv::sprite_get_yoffset(spr) * std::abs(ys), xs, ys, alpha);
            } else if (c.function == "draw_surface") {
                add(kv::surface_image(static_cast<int>(c.args[0])), c.args[1], c.args[2], 1, 1, 1);
            } else if (c.function == "draw_text") {
                const kv::Font& font = kv::font_get(kv::draw_get_font());
                double pen = c.args[0], line = c.args[1];
                for (char ch : c.text) {
                    if (ch == '\n') {
                        pen = c.args[0];
                        line += font.line_height();
                        continue;
                    }
                    const kv::GlyphLayout g = font.glyph(static_cast<unsigned char>(ch));
                    add(g.image, pen + g.offset, line, 1, 1, 1);
                    pen += g.advance;
                }
            }
        }
    }

    size_t count() const { return pixels.size(); }
};

// The feed of the calls that `draw` makes.
template <class Draw> Feed record_feed(Draw draw) {
    kv::draw_record_enable(true);
    kv::draw_record_clear();
    draw();
    Feed feed;
    feed.add_calls(kv::draw_record());
    kv::draw_record_enable(false);
    kv::draw_record_clear();
    return feed;
}

// The frame's clear: every pixel opaque black, a word at a time (the compiler stores it wide).
inline void reference_clear(uint32_t* dst) {
    for (size_t i = 0; i < static_cast<size_t>(kFrameWidth) * kFrameHeight; ++i)
        dst[i] = 0xff000000u;
}

using Words4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));

// x * y / 255 rounded in every 16-bit lane (x * y + 128 fits 16 bits).
[[gnu::always_inline]] inline Lanes8 mul255(Lanes8 x, Lanes8 y) {
    const Lanes8 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Four source pixels blended over four target pixels, two channels a lane: red and blue in the
// even bytes, green and alpha in the odd ones. An opaque pixel gives its source and a clear one
// the target, so the lanes need no branch.
[[gnu::always_inline]] inline Words4 blend4(Words4 s, Words4 d) {
    const Lanes8 src = reinterpret_cast<Lanes8>(s), dst = reinterpret_cast<Lanes8>(d);
    const Words4 a = s >> 24;
    const Lanes8 alpha = reinterpret_cast<Lanes8>(a | (a << 16)), keep = 255 - alpha;
    const Lanes8 high255 = {0, 255, 0, 255, 0, 255, 0, 255};
    // The alpha lanes take 255 for the source's channel: a * 255 / 255 + dst_alpha * (1 - a).
    const Lanes8 rb = mul255(src & 0xff, alpha) + mul255(dst & 0xff, keep);
    const Lanes8 ga = mul255((src >> 8) | high255, alpha) + mul255(dst >> 8, keep);
    return reinterpret_cast<Words4>(rb | (ga << 8));
}

// One rectangle row of the blend reference, a block of pixels at a time: a clear block
// skipped, an opaque one stored, any other blended; the block's alphas tested at once with a
// compare and its byte mask. Each gives the pixels it did (a whole number of blocks).
#if defined(__x86_64__) && defined(__GNUC__)
// mul255 and blend4 above, for eight pixels in 32-byte vectors.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mul255_8(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blend8(__m256i s, __m256i d) {
    const __m256i low = _mm256_set1_epi16(0xff), high255 = _mm256_set1_epi32(255 << 16);
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i alpha = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i rb = _mm256_add_epi16(mul255_8(_mm256_and_si256(s, low), alpha),
                                        mul255_8(_mm256_and_si256(d, low), keep));
    const __m256i ga =
        _mm256_add_epi16(mul255_8(_mm256_or_si256(_mm256_srli_epi16(s, 8), high255), alpha),
                         mul255_8(_mm256_srli_epi16(d, 8), keep));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

[[gnu::target("avx2")]] inline int reference_row8(const uint32_t* s, uint32_t* d, int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i a = _mm256_and_si256(w, alpha);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(d + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
            _mm256_storeu_si256(at, w);
            continue;
        }
        _mm256_storeu_si256(at, blend8(w, _mm256_loadu_si256(at)));
    }
    return i;
}
#endif

inline int reference_row4(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Words4 w, t;
        std::memcpy(&w, s + i, sizeof w);
        const Words4 a = w >> 24;
#if defined(__SSE2__)
        const __m128i av = reinterpret_cast<__m128i>(a);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(av, _mm_setzero_si128())) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(av, _mm_set1_epi32(255))) == 0xffff) {
#else
        const Words4 opaque = a == 255, clear = a == 0;
        if ((clear[0] & clear[1] & clear[2] & clear[3]) != 0) continue;
        if ((opaque[0] & opaque[1] & opaque[2] & opaque[3]) != 0) {
#endif
            std::memcpy(d + i, &w, sizeof w);
            continue;
        }
        std::memcpy(&t, d + i, sizeof t);
        t = blend4(w, t);
        std::memcpy(d + i, &t, sizeof t);
    }
    return i;
}

// The blend reference: the frame cleared, then each rectangle's rows eight pixels at a time
// where the processor has 32-byte vectors (as the renderer's own loops there), four at a time
// otherwise, and the rest of a row one by one.
inline void reference_blend(const Feed& feed, uint32_t* dst) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    constexpr bool wide = false;
#endif
    reference_clear(dst);
    for (const Feed::Rect& p : feed.rects)
        for (int y = 0; y < p.h; ++y) {
            const uint32_t* s = feed.pixels.data() + p.at + static_cast<size_t>(y) * p.w;
            uint32_t* d = dst + static_cast<size_t>(p.y + y) * kFrameWidth + p.x;
            int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
            if (wide) i = reference_row8(s, d, p.w);
#endif
            i += reference_row4(s + i, d + i, p.w - i);
            for (; i < p.w; ++i) {
                const uint32_t a = s[i] >> 24;
                if (a == 255)
                    d[i] = s[i];
                else if (a != 0)
                    d[i] = blend_pixel(s[i], d[i]);
            }
        }
}

// The copy reference: the frame cleared, then every row of every rectangle copied with memcpy.
inline void reference_copy(const Feed& feed, uint32_t* dst) {
    reference_clear(dst);
    for (const Feed::Rect& p : feed.rects)
        for (int y = 0; y < p.h; ++y)
            std::memcpy(dst + static_cast<size_t>(p.y + y) * kFrameWidth + p.x,
                        feed.pixels.data() + p.at + static_cast<size_t>(y) * p.w,
                        static_cast<size_t>(p.w) * sizeof(uint32_t));
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times draw(i) for the frames i of `feeds` in turn (feeds[i] made from frame i), each followed
// by both references on its feed outside the benchmark's own timing, and reports the medians.
template <class Draw>
void run_with_ratio(benchmark::State& state, const std::vector<Feed>& feeds, Draw draw) {
    std::vector<uint32_t> target(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xff402810u);
    std::vector<double> mine, blend, copy; // nanoseconds per covered pixel, one per repetition
    double covered = 0;
    size_t frame = 0;
    for (auto _ : state) {
        const size_t i = frame++ % feeds.size();
        const double pixels = static_cast<double>(std::max<size_t>(feeds[i].count(), 1));
        covered += pixels;
        double t0 = thread_seconds();
        draw(i);
        mine.push_back((thread_seconds() - t0) * 1e9 / pixels);
        state.PauseTiming();
        t0 = thread_seconds();
        reference_blend(feeds[i], target.data());
        benchmark::DoNotOptimize(target.data());
        blend.push_back((thread_seconds() - t0) * 1e9 / pixels);
        t0 = thread_seconds();
        reference_copy(feeds[i], target.data());
        benchmark::DoNotOptimize(target.data());
        copy.push_back((thread_seconds() - t0) * 1e9 / pixels);
        state.ResumeTiming();
    }
    const double ns = median(mine), ref = median(blend), mem = median(copy);
    state.counters["covered_px"] = covered / static_cast<double>(std::max<size_t>(frame, 1));
    state.counters["ns_per_px"] = ns;
    state.counters["ref_ns_per_px"] = ref;
    state.counters["memcpy_ns_per_px"] = mem;
    state.counters["x_reference"] = ref > 0 ? ns / ref : 0;
    state.counters["x_memcpy"] = mem > 0 ? ns / mem : 0;
}

} // namespace bench
