// The pixel kernels' wide loops: the 32-byte-register versions that the loops of
// pixel_kernels.h hand most of a row to where the processor has them, and the premultiplying
// of an ink's copy of a picture.
#include "engine/drawing/pixel_kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kv::drawing {

#if defined(__x86_64__) && defined(__GNUC__)
// Asked while the program's globals are made, perhaps before the compiler's own start-up code
// has looked at the processor: hence the explicit look first.
const bool g_has_avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

[[gnu::target("avx2")]] int fill8(Rgba* d, int n, uint32_t w) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(w));
    auto* out = reinterpret_cast<__m256i*>(d);
    int i = 0;
    for (; i + 32 <= n; i += 32, out += 4) {
        _mm256_storeu_si256(out, v);
        _mm256_storeu_si256(out + 1, v);
        _mm256_storeu_si256(out + 2, v);
        _mm256_storeu_si256(out + 3, v);
    }
    for (; i + 8 <= n; i += 8, ++out)
        _mm256_storeu_si256(out, v);
    return i;
}

[[gnu::target("avx2")]] int set_channels8(Rgba* d, int n, uint32_t put, uint32_t keep) {
    const __m256i p = _mm256_set1_epi32(static_cast<int>(put)),
                  k = _mm256_set1_epi32(static_cast<int>(keep));
    auto* at = reinterpret_cast<__m256i*>(d);
    int i = 0;
    for (; i + 16 <= n; i += 16, at += 2) {
        const __m256i t0 = _mm256_loadu_si256(at), t1 = _mm256_loadu_si256(at + 1);
        _mm256_storeu_si256(at, _mm256_or_si256(p, _mm256_andnot_si256(k, t0)));
        _mm256_storeu_si256(at + 1, _mm256_or_si256(p, _mm256_andnot_si256(k, t1)));
    }
    for (; i + 8 <= n; i += 8, ++at)
        _mm256_storeu_si256(at, _mm256_or_si256(p, _mm256_andnot_si256(k, _mm256_loadu_si256(at))));
    return i;
}

// Eight pixels in the 32-byte registers of processors that have them: blend4<true> of eight
// contiguous source pixels at once, lane by lane the same products (the darkness's lights are
// tinted and partly clear nearly all over, so their blend is the whole of their cost).
using Words8 = uint32_t __attribute__((vector_size(32)));
using Lanes8 = uint16_t __attribute__((vector_size(32)));

// mul255 in every lane, its rounding through the high half of a product (as mul255 of Lanes).
[[gnu::target("avx2")]] inline Lanes8 mul(Lanes8 x, Lanes8 y) {
    const Lanes8 t = x * y + 128;
    return reinterpret_cast<Lanes8>(
        _mm256_mulhi_epu16(reinterpret_cast<__m256i>(t), _mm256_set1_epi16(257)));
}

// An ink spread over the lanes of eight pixels, as InkLanes over four, with the factors of a
// pixel's alpha product: `low` keeps the green's lane of each pixel (which takes the alpha) and
// `high255` puts 255 in the alpha's lane (which keeps its value).
struct InkLanes8 {
    Lanes8 rb, ga; // the tint's red and blue; its green and the alpha
    Lanes8 low, high255;
};

[[gnu::target("avx2")]] inline InkLanes8 ink_lanes8(const Ink& k) {
    const uint16_t r = k.tint.r, g = k.tint.g, b = k.tint.b, a = static_cast<uint16_t>(k.alpha);
    return {Lanes8{r, b, r, b, r, b, r, b, r, b, r, b, r, b, r, b},
            Lanes8{g, a, g, a, g, a, g, a, g, a, g, a, g, a, g, a},
            reinterpret_cast<Lanes8>(Words8{} + 0xffffu),
            reinterpret_cast<Lanes8>(Words8{} + (255u << 16))};
}

// The blend of eight source pixels `s` over eight target pixels `t` through the ink
// (blend4<true>'s products lane by lane), only the bytes `written` stored: the others keep the
// target's.
// `tinted` false leaves out the products by a white tint and a full alpha, which keep the values;
// `masked` false stores every byte.
template <bool tinted = true, bool masked = true>
[[gnu::target("avx2"), gnu::always_inline]] inline Lanes8 blended8(const InkLanes8& ink, Lanes8 s,
                                                                   Lanes8 t, Words8 written) {
    Lanes8 rb = s & 0xff, ga = s >> 8;
    if constexpr (tinted) {
        rb = mul(rb, ink.rb);
        ga = mul(ga, ink.ga);
    }
    const Words8 alpha_word = reinterpret_cast<Words8>(ga) >> 16;
    const Lanes8 alpha = reinterpret_cast<Lanes8>(alpha_word | (alpha_word << 16)),
                 keep = 255 - alpha;
    const Lanes8 out_rb = mul(rb, alpha) + mul(t & 0xff, keep);
    const Lanes8 out_ga = mul(ga, (alpha & ink.low) | ink.high255) + mul(t >> 8, keep);
    const Lanes8 out = out_rb | (out_ga << 8);
    if constexpr (!masked) return out;
    return reinterpret_cast<Lanes8>((reinterpret_cast<Words8>(out) & written) |
                                    (reinterpret_cast<Words8>(t) & ~written));
}

// Blends src[0, n) over d[0, n) eight pixels at a time and returns how many it did (a multiple
// of eight): the rest is left to the four-pixel loop. Only the bytes `written` of each pixel
// word are stored (a masked ink's channels): the others keep the target's.
[[gnu::target("avx2")]] int blend8_rows(const Ink& k, Rgba* d, const Rgba* src, int n) {
    const Words8 written = Words8{} + channel_bytes(k.write);
    // An untinted, unfaded ink (a masked one: a picture laid into some channels) puts opaque
    // pixels as they are, without the products.
    const bool plain = k.tint == kWhitePixel && k.alpha == 255;
    const InkLanes8 ink = ink_lanes8(k);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes8 s, t;
        std::memcpy(&s, src + i, sizeof s);
        std::memcpy(&t, d + i, sizeof t);
        if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(reinterpret_cast<__m256i>(s) |
                                                                 _mm256_set1_epi32(0x00ffffff),
                                                             _mm256_set1_epi32(-1))) == -1)
            t = reinterpret_cast<Lanes8>((reinterpret_cast<Words8>(s) & written) |
                                         (reinterpret_cast<Words8>(t) & ~written));
        else
            t = blended8(ink, s, t, written);
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
    return i;
}

// The subtraction of put_row's subtractive surface (d = d * (255 - s) / 255 in every byte) eight
// pixels at a time, with its tests for wholly clear and wholly white pixels; gives how many it did
// (a multiple of eight).
[[gnu::target("avx2")]] int subtract8_rows(Rgba* d, const Rgba* src, int n) {
    const __m256i white = _mm256_set1_epi8(-1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(w, w)) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(w, white)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_setzero_si256());
            continue;
        }
        Lanes8 t;
        std::memcpy(&t, d + i, sizeof t);
        const Lanes8 s = reinterpret_cast<Lanes8>(w);
        t = mul(t & 0xff, 255 - (s & 0xff)) | (mul(t >> 8, 255 - (s >> 8)) << 8);
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
    return i;
}

// out[i] = src[column[i]] eight at a time, for columns that move one way only in a row of
// `width` pixels; gives how many it did (a multiple of eight). Eight columns within 16 source
// pixels (mirrored, shrunk to half or less, enlarged) are two loads and a permute of each; only
// wider spreads wait on a gather.
[[gnu::target("avx2")]] int look_up8(Rgba* out, const Rgba* src, const int* column, int n,
                                     int width) {
    const auto* words = reinterpret_cast<const int*>(src);
    const __m256i seven = _mm256_set1_epi32(7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + i));
        const int low = std::min(column[i], column[i + 7]),
                  high = std::max(column[i], column[i + 7]);
        const int base = std::min(low, width - 16); // the 16 read stay inside the row
        __m256i got;
        if (base >= 0 && high - base < 16) {
            const __m256i from = _mm256_sub_epi32(at, _mm256_set1_epi32(base));
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base)),
                          second =
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base + 8));
            got = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(first, from),
                                     _mm256_permutevar8x32_epi32(second, from),
                                     _mm256_cmpgt_epi32(from, seven));
        } else {
            got = _mm256_i32gather_epi32(words, at, sizeof(Rgba));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), got);
    }
    return i;
}
// plain_row over a contiguous source row eight pixels at a time: eight opaque pixels are
// stored, eight clear ones skipped, eight of which each is opaque or clear put through a byte
// blend on the opaque ones, and eight with partly clear pixels among them blended four at a
// time; gives how many it did (a multiple of eight).
[[gnu::target("avx2")]] int plain8_rows(const Ink& k, Rgba* d, const Rgba* src, int n) {
    const InkLanes ink(k);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(s, alpha);
        const __m256i opaque = _mm256_cmpeq_epi32(a, alpha);
        const int o = _mm256_movemask_epi8(opaque);
        auto* at = reinterpret_cast<__m256i*>(d + i);
        if (o == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const int c = _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
        if (c == -1) continue;
        if ((o | c) == -1) {
            _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), s, opaque));
            continue;
        }
        Words low, high;
        std::memcpy(&low, src + i, sizeof low);
        std::memcpy(&high, src + i + 4, sizeof high);
        blend4<false>(ink, d + i, low);
        blend4<false>(ink, d + i + 4, high);
    }
    return i;
}

// Eight pixels of a turned row's walk: each coordinate's fixed-point values in two registers
// of four 64-bit lanes, the one for pixels 0, 1, 4 and 5, the other for 2, 3, 6 and 7, so that
// one shuffle of their high halves lines the whole parts up in order.
struct Walk8 {
    __m256i xa, xb, ya, yb, step_x, step_y;
};

// p + i * s in the four lanes for i = i0, i0 + 1, i0 + 4 and i0 + 5, in unsigned arithmetic: the
// lanes past a row's end may wrap round, and are not used.
[[gnu::target("avx2")]] inline __m256i walk_lanes(uint64_t p, uint64_t s, uint64_t i0) {
    return _mm256_setr_epi64x(
        static_cast<long long>(p + i0 * s), static_cast<long long>(p + (i0 + 1) * s),
        static_cast<long long>(p + (i0 + 4) * s), static_cast<long long>(p + (i0 + 5) * s));
}

[[gnu::target("avx2")]] inline Walk8 walk8(TurnedRow r) {
    const auto sx = static_cast<uint64_t>(r.step_x), sy = static_cast<uint64_t>(r.step_y);
    const auto x = static_cast<uint64_t>(r.x), y = static_cast<uint64_t>(r.y);
    return {walk_lanes(x, sx, 0),
            walk_lanes(x, sx, 2),
            walk_lanes(y, sy, 0),
            walk_lanes(y, sy, 2),
            _mm256_set1_epi64x(static_cast<long long>(8 * sx)),
            _mm256_set1_epi64x(static_cast<long long>(8 * sy))};
}

// The whole parts of one coordinate of eight pixels, in order.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i whole8(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The offsets y * width + x of the source pixels under the walk's next eight pixels, and the walk
// moved on by eight.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i next_offsets8(Walk8& w, __m256i width) {
    const __m256i at =
        _mm256_add_epi32(_mm256_mullo_epi32(whole8(w.ya, w.yb), width), whole8(w.xa, w.xb));
    w.xa = _mm256_add_epi64(w.xa, w.step_x);
    w.xb = _mm256_add_epi64(w.xb, w.step_x);
    w.ya = _mm256_add_epi64(w.ya, w.step_y);
    w.yb = _mm256_add_epi64(w.yb, w.step_y);
    return at;
}

[[gnu::target("avx2")]] int look_up_turned8(Rgba* out, const Rgba* src, int sw, TurnedRow r,
                                            int n) {
    Walk8 w = walk8(r);
    const __m256i width = _mm256_set1_epi32(sw);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(src),
                                                   next_offsets8(w, width), sizeof(Rgba)));
    return i;
}

// The lanes whose whole parts lie in [0, size), a signed comparison of both sides moved by 2^31
// being the unsigned one.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i inside8(__m256i whole,
                                                                   __m256i size_moved) {
    return _mm256_cmpgt_epi32(size_moved, _mm256_xor_si256(whole, _mm256_set1_epi32(INT32_MIN)));
}

// put_turned_spans8 for an ink that needs the tint's products or not and writes some channels
// only or all. Each eight's source pixels are gathered where they lie inside the picture (the
// others, and the lanes past the piece, gather a clear pixel) and blended without a test of their
// alphas: what such a test would save is less than what its branch, waiting on the gather, costs
// when it guesses wrong. The blend of a clear pixel leaves the target's bytes as they are, that
// of an opaque one through an untinted, unfaded ink puts it as it is: the bytes of put_row<K>.
template <bool tinted, bool masked, bool cuts>
[[gnu::target("avx2")]] void put_spans8(const TurnedInk& readied, const Rgba* src, int64_t step_x,
                                        int64_t step_y, const TurnedSpan* spans, size_t count,
                                        const Rgba* target_end) {
    Words8 written;
    std::memcpy(&written, readied.written.data(), sizeof written);
    InkLanes8 ink{{},
                  {},
                  reinterpret_cast<Lanes8>(Words8{} + 0xffffu),
                  reinterpret_cast<Lanes8>(Words8{} + (255u << 16))};
    std::memcpy(&ink.rb, readied.rb.data(), sizeof ink.rb);
    std::memcpy(&ink.ga, readied.ga.data(), sizeof ink.ga);
    const __m256i width = _mm256_set1_epi32(readied.width);
    const __m256i width_moved = _mm256_set1_epi32(readied.width ^ INT32_MIN),
                  height_moved = _mm256_set1_epi32(readied.height ^ INT32_MIN);
    // i * step for the lanes of Walk8's registers.
    const auto sx = static_cast<uint64_t>(step_x), sy = static_cast<uint64_t>(step_y);
    const __m256i xa_steps = walk_lanes(0, sx, 0), xb_steps = walk_lanes(0, sx, 2),
                  ya_steps = walk_lanes(0, sy, 0), yb_steps = walk_lanes(0, sy, 2);
    const __m256i x8 = _mm256_set1_epi64x(static_cast<long long>(8 * sx)),
                  y8 = _mm256_set1_epi64x(static_cast<long long>(8 * sy));
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const auto* base = reinterpret_cast<const int*>(src);
    for (size_t j = 0; j < count; ++j) {
        const TurnedSpan& span = spans[j];
        const __m256i x = _mm256_set1_epi64x(span.x), y = _mm256_set1_epi64x(span.y);
        __m256i xa = _mm256_add_epi64(x, xa_steps), xb = _mm256_add_epi64(x, xb_steps),
                ya = _mm256_add_epi64(y, ya_steps), yb = _mm256_add_epi64(y, yb_steps);
        Rgba* d = span.to;
        for (int left = span.n; left > 0; left -= 8, d += 8) {
            const __m256i wx = whole8(xa, xb), wy = whole8(ya, yb);
            const __m256i before_end = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lane);
            const __m256i on = _mm256_and_si256(
                _mm256_and_si256(inside8(wx, width_moved), inside8(wy, height_moved)), before_end);
            // The offsets are read as unsigned 32-bit numbers, which address without a sign
            // extension each (every offset is at least 0: a lane outside the picture reads 0).
            alignas(32) uint32_t o[8];
            _mm256_store_si256(
                reinterpret_cast<__m256i*>(o),
                _mm256_and_si256(on, _mm256_add_epi32(_mm256_mullo_epi32(wy, width), wx)));
            __m128i lo = _mm_cvtsi32_si128(base[o[0]]), hi = _mm_cvtsi32_si128(base[o[4]]);
            lo = _mm_insert_epi32(lo, base[o[1]], 1);
            hi = _mm_insert_epi32(hi, base[o[5]], 1);
            lo = _mm_insert_epi32(lo, base[o[2]], 2);
            hi = _mm_insert_epi32(hi, base[o[6]], 2);
            lo = _mm_insert_epi32(lo, base[o[3]], 3);
            hi = _mm_insert_epi32(hi, base[o[7]], 3);
            const __m256i s = _mm256_and_si256(on, _mm256_setr_m128i(lo, hi));
            xa = _mm256_add_epi64(xa, x8);
            xb = _mm256_add_epi64(xb, x8);
            ya = _mm256_add_epi64(ya, y8);
            yb = _mm256_add_epi64(yb, y8);
            auto* const words = reinterpret_cast<int*>(d);
            // Where the target ends within these eight, only the piece's own lanes are read and
            // written.
            const bool fits = d + 8 <= target_end;
            const __m256i t = fits ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d))
                                   : _mm256_maskload_epi32(words, before_end);
            __m256i out;
            if (cuts && _mm256_testz_si256(_mm256_add_epi32(s, _mm256_set1_epi32(0x01000000)),
                                           _mm256_set1_epi32(static_cast<int>(0xfe000000u)))) {
                // Each of the eight opaque or clear (alpha + 1 is 256 or 1): an opaque pixel
                // through an unfaded ink is its colour tinted, a clear one leaves the target.
                __m256i put = s;
                if constexpr (tinted) {
                    const Lanes8 lanes = reinterpret_cast<Lanes8>(s);
                    put = reinterpret_cast<__m256i>(mul(lanes & 0xff, ink.rb) |
                                                    (mul(lanes >> 8, ink.ga) << 8));
                }
                out = _mm256_castps_si256(_mm256_blendv_ps(
                    _mm256_castsi256_ps(t), _mm256_castsi256_ps(put), _mm256_castsi256_ps(s)));
            } else {
                out = reinterpret_cast<__m256i>(blended8<tinted, masked>(
                    ink, reinterpret_cast<Lanes8>(s), reinterpret_cast<Lanes8>(t), written));
            }
            if (fits)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
            else
                _mm256_maskstore_epi32(words, before_end, out);
        }
    }
}

[[gnu::target("avx2")]] void put_turned_spans8(const TurnedInk& ink, const Rgba* src,
                                               int64_t step_x, int64_t step_y,
                                               const TurnedSpan* spans, size_t count,
                                               const Rgba* target_end) {
    if (ink.masked)
        put_spans8<true, true, false>(ink, src, step_x, step_y, spans, count, target_end);
    else if (ink.faded)
        put_spans8<true, false, false>(ink, src, step_x, step_y, spans, count, target_end);
    else if (ink.tinted)
        put_spans8<true, false, true>(ink, src, step_x, step_y, spans, count, target_end);
    else
        put_spans8<false, false, true>(ink, src, step_x, step_y, spans, count, target_end);
}
#endif

namespace {

// The premultiplied pixels of four source pixels (as words) for the ink.
[[gnu::always_inline]] inline Words premultiplied4(const InkLanes& ink, Words four) {
    const Lanes low = {0xffff, 0, 0xffff, 0, 0xffff, 0, 0xffff, 0},
                high255 = {0, 255, 0, 255, 0, 255, 0, 255};
    const Lanes s = reinterpret_cast<Lanes>(four);
    const Lanes rb = mul255(s & 0xff, ink.rb), ga = mul255(s >> 8, ink.ga);
    const Words a = reinterpret_cast<Words>(ga) >> 16;
    const Lanes alpha = reinterpret_cast<Lanes>(a | (a << 16));
    return reinterpret_cast<Words>(mul255(rb, alpha) | (mul255(ga, (alpha & low) | high255) << 8));
}

// The premultiplied pixel of one source pixel for the ink.
inline Rgba premultiplied(const Ink& k, Rgba p) {
    const uint32_t a = mul255(p.a, k.alpha);
    return {static_cast<uint8_t>(mul255(mul255(p.r, k.tint.r), a)),
            static_cast<uint8_t>(mul255(mul255(p.g, k.tint.g), a)),
            static_cast<uint8_t>(mul255(mul255(p.b, k.tint.b), a)), static_cast<uint8_t>(a)};
}

#if defined(__x86_64__) && defined(__GNUC__)
// premultiplied4 of eight pixels at once, p[0, n) in place; gives how many it did (a multiple of
// eight).
[[gnu::target("avx2")]] int premultiply8(const Ink& k, Rgba* p, int n) {
    const InkLanes8 ink = ink_lanes8(k);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes8 s;
        std::memcpy(&s, p + i, sizeof s);
        const Lanes8 rb = mul(s & 0xff, ink.rb), ga = mul(s >> 8, ink.ga);
        const Words8 alpha_word = reinterpret_cast<Words8>(ga) >> 16;
        const Lanes8 alpha = reinterpret_cast<Lanes8>(alpha_word | (alpha_word << 16));
        s = mul(rb, alpha) | (mul(ga, (alpha & ink.low) | ink.high255) << 8);
        std::memcpy(static_cast<void*>(p + i), &s, sizeof s);
    }
    return i;
}
#else
int premultiply8(const Ink&, Rgba*, int) {
    return 0;
}
#endif

} // namespace

void premultiply(const Ink& k, Rgba* p, int n) {
    const InkLanes ink(k);
    int i = g_has_avx2 ? premultiply8(k, p, n) : 0;
    for (; i + 4 <= n; i += 4) {
        Words w;
        std::memcpy(&w, p + i, sizeof w);
        w = premultiplied4(ink, w);
        std::memcpy(static_cast<void*>(p + i), &w, sizeof w);
    }
    for (; i < n; ++i)
        p[i] = premultiplied(k, p[i]);
}

#if defined(__x86_64__) && defined(__GNUC__)
// over_premultiplied4 of eight pixels at once: d[0, n) under q[0, n), eight at a time, only the
// bytes `written` stored; gives how many it did (a multiple of eight).
template <bool masked>
[[gnu::target("avx2")]] int over_premultiplied8(Rgba* d, const Rgba* q, int n, uint32_t written) {
    const Words8 put = Words8{} + written;
    // Each pixel's alpha byte into both of its 16-bit lanes, in one shuffle.
    const __m256i alpha_lanes = _mm256_setr_epi8(
        3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128, 3, -128, 3,
        -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Words8 w;
        Lanes8 t;
        std::memcpy(&w, q + i, sizeof w);
        std::memcpy(&t, d + i, sizeof t);
        const Lanes8 keep = 255 - reinterpret_cast<Lanes8>(_mm256_shuffle_epi8(
                                      reinterpret_cast<__m256i>(w), alpha_lanes));
        // Over white (a darkness mask where no light fell yet) the target's share is `keep`
        // itself, in every channel.
        const Words8 out =
            _mm256_testc_si256(reinterpret_cast<__m256i>(t), _mm256_set1_epi8(-1))
                ? reinterpret_cast<Words8>(reinterpret_cast<Lanes8>(w) + (keep | (keep << 8)))
                : reinterpret_cast<Words8>(reinterpret_cast<Lanes8>(w) +
                                           (mul(t & 0xff, keep) | (mul(t >> 8, keep) << 8)));
        t = reinterpret_cast<Lanes8>(masked ? (out & put) | (reinterpret_cast<Words8>(t) & ~put)
                                            : out);
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
    return i;
}

template int over_premultiplied8<false>(Rgba*, const Rgba*, int, uint32_t);
template int over_premultiplied8<true>(Rgba*, const Rgba*, int, uint32_t);
#endif

} // namespace kv::drawing
