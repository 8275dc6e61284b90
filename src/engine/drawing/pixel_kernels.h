// The renderer's pixel kernels: how an ink (tint, alpha, blend mode, colour-write mask, palette)
// puts source pixels on a target, one pixel at a time, four at a time in the 16-byte registers
// and, where the processor has them, eight at a time in the 32-byte ones (pixel_kernels.cpp).
// Every loop gives exactly what ink_put gives pixel by pixel.
#pragma once

#include "engine/drawing/image.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::drawing {

// x * y / 255, rounded, for x and y in 0..255.
constexpr uint32_t mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Multiplying by 255 keeps a value, so white tints and full alpha can skip their products.
constexpr bool mul255_keeps_255() {
    for (uint32_t x = 0; x < 256; ++x)
        if (mul255(x, 255) != x) return false;
    return true;
}
static_assert(mul255_keeps_255());

// mul255 of two values at once, held in the 16-bit lanes 0 and 2 of `x` (each below 256): the
// products stay below 65536 inside their lanes, so the result is exactly two mul255 calls.
// Pixels are read and written as 32-bit words with red in the low byte.
static_assert(std::endian::native == std::endian::little);
inline uint32_t mul255x2(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Colour (r, g, b) with alpha a over the pixel `dp`: src * a + dst * (1 - a) per channel, alpha
// a + dst_alpha * (1 - a). Red is paired with blue and green with alpha; no sum passes 255 (each
// term rounds to at most its share), so the lanes stay apart.
[[gnu::always_inline]] inline uint32_t blend_over(uint32_t dp, uint32_t r, uint32_t g, uint32_t b,
                                                  uint32_t a) {
    const uint32_t na = 255 - a;
    const uint32_t rb = mul255x2(r | (b << 16), a) + mul255x2(dp & 0x00ff00ffu, na);
    const uint32_t ga = mul255x2((dp >> 8) & 0x00ff00ffu, na);
    return rb | ((mul255(g, a) + (ga & 0xffu)) << 8) | ((a + (ga >> 16)) << 24);
}

constexpr Rgba kWhitePixel{255, 255, 255, 255};

// The pens the pixel loops have a loop of their own for. Each gives exactly the general result.
enum class InkKind {
    Plain,  // untinted, unfaded, normal blending, every channel written, no palette
    Faded,  // the same with alpha below 1
    Tinted, // a colour other than white, normal blending, every channel written, no palette
    Masked, // normal blending, no palette, some channels not written (any colour and alpha)
    Any,    // everything else
};

// A pen's values for one loop, copied into locals: the target's bytes may alias anything, so
// values read through the pen would be read again after every store.
struct Ink {
    Rgba tint;
    uint32_t alpha;
    InkKind kind;
    bool subtract, all_write;
    std::array<bool, 4> write;
    const Rgba* palette; // the palette row by red channel; nullptr without the palette shader
};

// The pixel word of a source pixel.
inline uint32_t word(Rgba p) {
    return std::bit_cast<uint32_t>(p);
}

// A turned row's walk over its picture: the source point of its first pixel drawn and the step
// from one pixel to the next, each coordinate in fixed point with 32 fractional bits (the whole
// part is the source pixel's column or row). Every pixel of the row lands inside the picture.
struct TurnedRow {
    int64_t x, y, step_x, step_y;
    // The same walk from i pixels on (in unsigned arithmetic: a sum that lands inside the picture
    // is exact even where a product on the way wraps round).
    TurnedRow after(int i) const {
        auto on = [i](int64_t p, int64_t s) {
            return static_cast<int64_t>(static_cast<uint64_t>(p) +
                                        static_cast<uint64_t>(i) * static_cast<uint64_t>(s));
        };
        return {on(x, step_x), on(y, step_y), step_x, step_y};
    }
};

// The most pixels a picture may hold for the eight-at-a-time loops to gather its turned rows:
// their offsets y * width + x are 32-bit.
constexpr int64_t kMostGathered = 0x7fffffff;

// A piece of a turned row for put_turned_spans8: its first target pixel, the source point under
// it (fixed point, as TurnedRow's) and how many pixels it holds. The piece holds every pixel of its
// row that lands inside the picture, and perhaps a few beside them that do not.
struct TurnedSpan {
    Rgba* to;
    int64_t x, y;
    int n;
};

#if defined(__x86_64__) && defined(__GNUC__)
// Whether the processor has the 32-byte registers: the loops below then do most of a row
// eight pixels at a time in the kernels that follow, each of which gives how many pixels it did
// (a multiple of eight) and leaves the rest to the loop that called it.
extern const bool g_has_avx2;

// fill_words and set_channels in the 32-byte registers, eight pixels a store and four stores a
// turn (the baseline's 16-byte stores and one store a turn make a frame's clears cost as much
// as a light's blend).
[[gnu::target("avx2")]] int fill8(Rgba* d, int n, uint32_t w);
[[gnu::target("avx2")]] int set_channels8(Rgba* d, int n, uint32_t put, uint32_t keep);
// blend_row's blend of a contiguous source row, and plain_row's puts, eight pixels at a time.
[[gnu::target("avx2")]] int blend8_rows(const Ink& k, Rgba* d, const Rgba* src, int n);
[[gnu::target("avx2")]] int plain8_rows(const Ink& k, Rgba* d, const Rgba* src, int n);
// The subtraction of put_row's subtractive surface, eight pixels at a time.
[[gnu::target("avx2")]] int subtract8_rows(Rgba* d, const Rgba* src, int n);
// look_up, eight at a time.
[[gnu::target("avx2")]] int look_up8(Rgba* out, const Rgba* src, const int* column, int n,
                                     int width);
// put_premultiplied, eight at a time.
template <bool masked>
[[gnu::target("avx2")]] int over_premultiplied8(Rgba* d, const Rgba* q, int n, uint32_t written);
// A turned row's n source pixels, out[i] = the pixel under point i of the walk in a picture of
// width sw and at most kMostGathered pixels, eight at a time.
[[gnu::target("avx2")]] int look_up_turned8(Rgba* out, const Rgba* src, int sw, TurnedRow r, int n);
// The pieces of a turned draw's rows put on the target as put_row<K> puts them, for K Plain,
// Faded, Tinted or Masked, eight pixels at a time, through the ink and picture readied once for the
// draw (TurnedInk), the walk's step (step_x, step_y) the same for every row. Each pixel is tested
// against the picture's bounds: one whose source pixel lies outside leaves the target as it is.
// The target is read and written up to the next multiple of eight past each piece's end (the
// lanes past it leaving the target's bytes as they are), except past `target_end`.
struct TurnedInk;
[[gnu::target("avx2")]] void put_turned_spans8(const TurnedInk& ink, const Rgba* src,
                                               int64_t step_x, int64_t step_y,
                                               const TurnedSpan* spans, size_t count,
                                               const Rgba* target_end);
#else
inline constexpr bool g_has_avx2 = false;
inline int fill8(Rgba*, int, uint32_t) {
    return 0;
}
inline int set_channels8(Rgba*, int, uint32_t, uint32_t) {
    return 0;
}
inline int blend8_rows(const Ink&, Rgba*, const Rgba*, int) {
    return 0;
}
inline int plain8_rows(const Ink&, Rgba*, const Rgba*, int) {
    return 0;
}
inline int subtract8_rows(Rgba*, const Rgba*, int) {
    return 0;
}
inline int look_up8(Rgba*, const Rgba*, const int*, int, int) {
    return 0;
}
template <bool masked> int over_premultiplied8(Rgba*, const Rgba*, int, uint32_t) {
    return 0;
}
inline int look_up_turned8(Rgba*, const Rgba*, int, TurnedRow, int) {
    return 0;
}
struct TurnedInk;
inline void put_turned_spans8(const TurnedInk&, const Rgba*, int64_t, int64_t, const TurnedSpan*,
                              size_t, const Rgba*) {}
#endif

// Sets n pixels to the pixel word w, a word at a time (the rest of what fill8 leaves), which
// the compiler turns into wide stores: d, n and w are locals here, so no store can change them
// (a loop over Rgba values stores byte by byte).
inline void fill_words(Rgba* d, int n, uint32_t w) {
    for (int i = g_has_avx2 ? fill8(d, n, w) : 0; i < n; ++i)
        std::memcpy(static_cast<void*>(d + i), &w, sizeof w);
}

// Puts one source pixel on the target through the ink.
[[gnu::always_inline]] inline void ink_put(const Ink& k, Rgba* d, Rgba src) {
    if (k.palette) {
        const Rgba& p = k.palette[src.r];
        src = {p.r, p.g, p.b, src.a};
    }
    uint32_t a = mul255(src.a, k.alpha);
    uint32_t r = mul255(src.r, k.tint.r), g = mul255(src.g, k.tint.g), b = mul255(src.b, k.tint.b);
    Rgba out;
    if (k.subtract) {
        out = {static_cast<uint8_t>(mul255(d->r, 255 - r)),
               static_cast<uint8_t>(mul255(d->g, 255 - g)),
               static_cast<uint8_t>(mul255(d->b, 255 - b)),
               static_cast<uint8_t>(mul255(d->a, 255 - a))};
    } else {
        if (a == 0) return;
        out = std::bit_cast<Rgba>(blend_over(std::bit_cast<uint32_t>(*d), r, g, b, a));
    }
    if (k.all_write) {
        *d = out;
        return;
    }
    if (k.write[0]) d->r = out.r;
    if (k.write[1]) d->g = out.g;
    if (k.write[2]) d->b = out.b;
    if (k.write[3]) d->a = out.a;
}

// ink_put for an ink of kind K; the products by 255 that the kind implies are left out.
template <InkKind K> [[gnu::always_inline]] inline void put_as(const Ink& k, Rgba* d, Rgba src) {
    if constexpr (K == InkKind::Any || K == InkKind::Masked) {
        ink_put(k, d, src);
    } else {
        // Most sprite pixels are fully opaque or fully clear.
        uint32_t a = src.a;
        if constexpr (K == InkKind::Plain) {
            if (a == 255) {
                // As one word: a store in parts would hold up the next read of the whole pixel.
                const uint32_t w = word(src);
                std::memcpy(static_cast<void*>(d), &w, sizeof w);
                return;
            }
        } else {
            a = mul255(a, k.alpha);
        }
        if (a == 0) return;
        uint32_t r = src.r, g = src.g, b = src.b;
        if constexpr (K == InkKind::Tinted) {
            r = mul255(r, k.tint.r);
            g = mul255(g, k.tint.g);
            b = mul255(b, k.tint.b);
        }
        *d = std::bit_cast<Rgba>(blend_over(std::bit_cast<uint32_t>(*d), r, g, b, a));
    }
}

// Four pixels as 32-bit words, and the same 16 bytes as 16-bit lanes. The compiler keeps each in
// one vector register.
using Words = uint32_t __attribute__((vector_size(16)));
using Lanes = uint16_t __attribute__((vector_size(16)));

// (t + (t >> 8)) >> 8 is (t * 257) >> 16 for every t below 65536: the high half of a 16-bit
// product, one instruction where the processor has it.
constexpr bool high_product_rounds_alike() {
    for (uint32_t t = 0; t < 65536; ++t)
        if ((t + (t >> 8)) >> 8 != (t * 257) >> 16) return false;
    return true;
}
static_assert(high_product_rounds_alike());

// mul255 in every lane: x * y + 128 stays below 65536, so 16 bits hold it as 32 bits do.
[[gnu::always_inline]] inline Lanes mul255(Lanes x, Lanes y) {
    const Lanes t = x * y + 128;
#if defined(__SSE2__)
    return reinterpret_cast<Lanes>(
        _mm_mulhi_epu16(reinterpret_cast<__m128i>(t), _mm_set1_epi16(257)));
#else
    return (t + (t >> 8)) >> 8;
#endif
}

// An ink spread over the lanes of four pixels. Each 16-bit lane of four pixel words holds two
// channels of a pixel: red and blue in the even bytes, green and alpha in the odd ones.
struct InkLanes {
    Lanes rb, ga; // the tint's red and blue; its green and the alpha
    explicit InkLanes(const Ink& k) {
        const uint16_t r = k.tint.r, g = k.tint.g, b = k.tint.b, a = static_cast<uint16_t>(k.alpha);
        rb = Lanes{r, b, r, b, r, b, r, b};
        ga = Lanes{g, a, g, a, g, a, g, a};
    }
};

// put_as<Tinted> of four source pixels (as words) over the four target pixels `t`: the same
// products lane by lane, without a branch for the clear and the opaque pixels: alpha 0 leaves the
// target as it is and, untinted and unfaded, alpha 255 puts the source pixel as it is, as put_as
// does. `tinted` false skips the products by a white tint and a full alpha, which keep the values.
template <bool tinted>
[[gnu::always_inline]] inline Lanes blended4(const InkLanes& ink, Lanes t, Words four) {
    const Lanes low = {0xffff, 0, 0xffff, 0, 0xffff, 0, 0xffff, 0},
                high255 = {0, 255, 0, 255, 0, 255, 0, 255};
    const Lanes s = reinterpret_cast<Lanes>(four);
    Lanes rb = s & 0xff, ga = s >> 8;
    if constexpr (tinted) {
        rb = mul255(rb, ink.rb);
        ga = mul255(ga, ink.ga);
    }
    const Words a = reinterpret_cast<Words>(ga) >> 16; // each pixel's alpha
    const Lanes alpha = reinterpret_cast<Lanes>(a | (a << 16)), keep = 255 - alpha;
    // Colour src * a + dst * (1 - a); alpha a + dst_alpha * (1 - a).
    const Lanes out_rb = mul255(rb, alpha) + mul255(t & 0xff, keep);
    const Lanes out_ga = mul255(ga, (alpha & low) | high255) + mul255(t >> 8, keep);
    return out_rb | (out_ga << 8);
}

// blended4 over d[0] to d[3].
template <bool tinted>
[[gnu::always_inline]] inline void blend4(const InkLanes& ink, Rgba* d, Words four) {
    Lanes t;
    std::memcpy(&t, d, sizeof t);
    t = blended4<tinted>(ink, t, four);
    std::memcpy(static_cast<void*>(d), &t, sizeof t);
}

// What four pixels hold: all opaque, all clear, each one or the other (a cut-out's edge), or
// some partly clear.
enum class Quad { Opaque, Clear, Cut, Mixed };

// The lanes of the opaque pixels among four (all bits set), the others 0.
[[gnu::always_inline]] inline Words opaque_lanes(Words w) {
    return reinterpret_cast<Words>(w >> 24 == 255);
}

// What four pixels hold, tested in the vector register: taking the words out one by one would
// pass them through memory.
[[gnu::always_inline]] inline Quad opacity4(Words w) {
#if defined(__SSE2__)
    const __m128i a = _mm_srli_epi32(reinterpret_cast<__m128i>(w), 24);
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255)));
    if (opaque == 0xffff) return Quad::Opaque;
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
    if (clear == 0xffff) return Quad::Clear;
    return (opaque | clear) == 0xffff ? Quad::Cut : Quad::Mixed;
#else
    const uint32_t all = w[0] & w[1] & w[2] & w[3], any = w[0] | w[1] | w[2] | w[3];
    if (all >> 24 == 255) return Quad::Opaque;
    if (any >> 24 == 0) return Quad::Clear;
    for (int i = 0; i < 4; ++i)
        if (w[i] >> 24 != 0 && w[i] >> 24 != 255) return Quad::Mixed;
    return Quad::Cut;
#endif
}

// Whether all 16 bytes of four pixels are b, tested in the vector register.
[[gnu::always_inline]] inline bool bytes_all(Words w, uint8_t b) {
#if defined(__SSE2__)
    const __m128i v = reinterpret_cast<__m128i>(w);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b)))) == 0xffff;
#else
    const uint32_t all = b * 0x01010101u;
    return w[0] == all && w[1] == all && w[2] == all && w[3] == all;
#endif
}

// Sets the bytes `keep` of n pixels to those of `put` (which has no others), a word at a time,
// which the compiler turns into wide stores: d and n are locals here, so no store can change them.
inline void set_channels(Rgba* d, int n, uint32_t put, uint32_t keep) {
    for (int i = g_has_avx2 ? set_channels8(d, n, put, keep) : 0; i < n; ++i) {
        uint32_t t;
        std::memcpy(&t, d + i, sizeof t);
        t = put | (t & ~keep);
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
}

// The bytes of a pixel word in the channels `write` allows (all bits set), the others 0.
inline uint32_t channel_bytes(const std::array<bool, 4>& write) {
    uint32_t w = 0;
    for (int c = 0; c < 4; ++c)
        if (write[static_cast<size_t>(c)]) w |= 0xffu << (8 * c);
    return w;
}

// What put_turned_spans8 takes of an ink and a picture, spread over the lanes of eight pixels
// once a draw rather than once a row: the tint's red and blue and its green and the alpha in each
// pixel's two 16-bit lanes, the bytes written, whether the products by the tint and the alpha can
// be left out (white, unfaded: a product by 255 keeps its value), whether it fades and whether
// some bytes are not written, and the picture's size.
struct alignas(32) TurnedInk {
    std::array<uint16_t, 16> rb, ga;
    std::array<uint32_t, 8> written;
    bool tinted, faded, masked;
    int width, height;
    TurnedInk(const Ink& k, int sw, int sh)
        : tinted(!(k.tint == kWhitePixel && k.alpha == 255)), faded(k.alpha != 255),
          masked(channel_bytes(k.write) != ~0u), width(sw), height(sh) {
        for (size_t i = 0; i < 8; ++i) {
            rb[2 * i] = k.tint.r;
            rb[2 * i + 1] = k.tint.b;
            ga[2 * i] = k.tint.g;
            ga[2 * i + 1] = static_cast<uint16_t>(k.alpha);
            written[i] = channel_bytes(k.write);
        }
    }
};

// out[i] = the pixel under point i of a turned row's walk, for i in [0, n), in a picture of
// width sw; eight at a time with `gathers` (a picture of at most kMostGathered pixels).
inline void look_up_turned(Rgba* out, const Rgba* src, int sw, TurnedRow r, int n, bool gathers) {
    for (int i = gathers ? look_up_turned8(out, src, sw, r, n) : 0; i < n; ++i) {
        const TurnedRow at = r.after(i);
        out[i] = src[static_cast<ptrdiff_t>(at.y >> 32) * sw + (at.x >> 32)];
    }
}

// The bytes of four pixel words that an ink writes.
inline Words written_bytes(const Ink& k) {
    const uint32_t w = channel_bytes(k.write);
    return Words{w, w, w, w};
}

// out[i] = src[column[i]] for i in [0, n): a scaled row's source pixels, from a row of `width`
// pixels, the columns moving one way only.
inline void look_up(Rgba* out, const Rgba* src, const int* column, int n, int width) {
    for (int i = g_has_avx2 ? look_up8(out, src, column, n, width) : 0; i < n; ++i)
        out[i] = src[column[i]];
}

// put_as<K> over n target pixels (K Faded, Tinted or Masked), four at a time, from the source
// pixels that four(i) gives for i to i + 3 (and one(i) one by one). A masked ink blends as a
// tinted one does and keeps the target's bytes in the channels it does not write: four clear
// source pixels leave the target as it is, and four opaque ones of an untinted, unfaded ink
// put the source pixels (the blend's result for them).
template <InkKind K, class Four, class One>
[[gnu::always_inline]] inline void blend_row(const Ink& k, Rgba* d, int n, Four four, One one) {
    const InkLanes ink(k);
    int i = 0;
    if constexpr (K == InkKind::Masked) {
        const Words keep = written_bytes(k);
        const bool plain = k.tint == kWhitePixel && k.alpha == 255;
        for (; i + 4 <= n; i += 4) {
            const Words w = four(i);
            const Quad q = opacity4(w);
            if (q == Quad::Clear) continue;
            Words t;
            std::memcpy(&t, d + i, sizeof t);
            const Words out =
                plain && q == Quad::Opaque
                    ? w
                    : reinterpret_cast<Words>(blended4<true>(ink, reinterpret_cast<Lanes>(t), w));
            t = (out & keep) | (t & ~keep);
            std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
        }
    } else {
        for (; i + 4 <= n; i += 4)
            blend4<true>(ink, d + i, four(i));
    }
    for (; i < n; ++i)
        put_as<K == InkKind::Masked ? InkKind::Masked : InkKind::Tinted>(k, d + i, one(i));
}

// put_as<Plain> over n target pixels, four at a time as blend_row: four opaque pixels are
// copied, four clear ones skipped, four of which each is opaque or clear put through a mask
// (what the blend gives them: the source pixel or the target as it was), others blended.
template <class Four, class One>
[[gnu::always_inline]] inline void plain_row(const Ink& k, Rgba* d, int n, Four four, One one) {
    const InkLanes ink(k);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Words w = four(i);
        switch (opacity4(w)) {
        case Quad::Opaque:
            std::memcpy(static_cast<void*>(d + i), &w, sizeof w);
            break;
        case Quad::Clear:
            break;
        case Quad::Cut: {
            const Words keep = opaque_lanes(w);
            Words t;
            std::memcpy(&t, d + i, sizeof t);
            t = (w & keep) | (t & ~keep);
            std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
            break;
        }
        case Quad::Mixed:
            blend4<false>(ink, d + i, w);
            break;
        }
    }
    for (; i < n; ++i)
        put_as<InkKind::Plain>(k, d + i, one(i));
}

// Whether the pixel loops of this kind use blend_row: faded, tinted and masked pixels all need
// the whole blend, which blend_row does for four at once.
constexpr bool blends_rows(InkKind kind) {
    return kind == InkKind::Faded || kind == InkKind::Tinted || kind == InkKind::Masked;
}

// Calls f with the ink's kind as a std::integral_constant, so that f's loops are compiled once
// for each kind.
template <class F> void with_kind(const Ink& k, F&& f) {
    switch (k.kind) {
    case InkKind::Plain:
        f(std::integral_constant<InkKind, InkKind::Plain>{});
        break;
    case InkKind::Faded:
        f(std::integral_constant<InkKind, InkKind::Faded>{});
        break;
    case InkKind::Tinted:
        f(std::integral_constant<InkKind, InkKind::Tinted>{});
        break;
    case InkKind::Masked:
        f(std::integral_constant<InkKind, InkKind::Masked>{});
        break;
    case InkKind::Any:
        f(std::integral_constant<InkKind, InkKind::Any>{});
        break;
    }
}

// put_as<K> over a row of n pixels from a contiguous source row.
template <InkKind K>
[[gnu::always_inline]] inline void put_row(const Ink& k, Rgba* d, const Rgba* src, int n) {
    if constexpr (blends_rows(K)) {
        if (g_has_avx2) {
            const int done = blend8_rows(k, d, src, n);
            d += done;
            src += done;
            n -= done;
        }
        blend_row<K>(
            k, d, n,
            [src](int i) {
                Words w;
                std::memcpy(&w, src + i, sizeof w);
                return w;
            },
            [src](int i) { return src[i]; });
    } else if constexpr (K == InkKind::Plain) {
        if (g_has_avx2) {
            const int done = plain8_rows(k, d, src, n);
            d += done;
            src += done;
            n -= done;
        }
        plain_row(
            k, d, n,
            [src](int i) {
                Words w;
                std::memcpy(&w, src + i, sizeof w);
                return w;
            },
            [src](int i) { return src[i]; });
    } else if (k.subtract && k.all_write && !k.palette && k.tint == kWhitePixel && k.alpha == 255) {
        // Every channel, alpha too, loses its share: d = d * (255 - s) / 255. A darkness mask is
        // mostly white (which takes everything away) or clear (which takes nothing): four such
        // pixels are stored as zeros or skipped, without the products.
        int i = g_has_avx2 ? subtract8_rows(d, src, n) : 0;
        for (; i + 4 <= n; i += 4) {
            Words w;
            std::memcpy(&w, src + i, sizeof w);
            if (bytes_all(w, 0)) continue;
            if (bytes_all(w, 255)) {
                std::memset(static_cast<void*>(d + i), 0, 4 * sizeof(Rgba));
                continue;
            }
            // Byte by byte in the 16-bit lanes: the even bytes, then the odd ones.
            Lanes t;
            std::memcpy(&t, d + i, sizeof t);
            const Lanes s = reinterpret_cast<Lanes>(w);
            t = mul255(t & 0xff, 255 - (s & 0xff)) | (mul255(t >> 8, 255 - (s >> 8)) << 8);
            std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
        }
        uint8_t* db = reinterpret_cast<uint8_t*>(d + i);
        const uint8_t* sb = reinterpret_cast<const uint8_t*>(src + i);
        for (int b = 0; b < 4 * (n - i); ++b)
            db[b] = static_cast<uint8_t>(mul255(db[b], 255u - sb[b]));
    } else {
        for (int i = 0; i < n; ++i)
            put_as<K>(k, d + i, src[i]);
    }
}

// put_row<K> over target pixels d[0, n) from columns [c0, c0 + n) of a source row with these
// runs (K not Any): clear runs leave the target as it is and are not read, opaque runs of a
// plain ink are copied as they are, the rest goes through put_row.
template <InkKind K>
[[gnu::always_inline]] inline void put_runs(const Ink& k, Rgba* d, const Rgba* src,
                                            std::span<const PixelRun> runs, int c0, int n) {
    const int c1 = c0 + n;
    for (const PixelRun& r : runs) {
        if (r.end <= c0 || r.opacity == Opacity::Clear) continue;
        if (r.start >= c1) break;
        const int a = std::max(r.start, c0), b = std::min(r.end, c1);
        if (K == InkKind::Plain && r.opacity == Opacity::Opaque)
            std::memcpy(static_cast<void*>(d + (a - c0)), src + a,
                        static_cast<size_t>(b - a) * sizeof(Rgba));
        else
            put_row<K>(k, d + (a - c0), src + a, b - a);
    }
}

// Rows narrower than this (glyphs, small parts) are drawn four pixels at a time straight
// through: going run by run costs them more than it saves.
constexpr int kRunsFrom = 16;

// Whether columns [c0, c1) of a row with these runs are all opaque.
inline bool opaque_over(std::span<const PixelRun> runs, int c0, int c1) {
    for (const PixelRun& r : runs)
        if (r.end > c0) return r.opacity == Opacity::Opaque && r.start <= c0 && r.end >= c1;
    return false;
}

// A faded, tinted or masked ink (normal blending, no palette) puts a source pixel s over a target
// pixel t as q + t * (255 - q.a) / 255 in every channel it writes, where q, the source pixel
// premultiplied, is the tinted colour times the ink's alpha of s and that alpha itself: put_as
// and ink_put work out exactly these products (blend_over), and so do blended4 and blend8_rows
// lane by lane. Worked out once, q leaves one product a channel to each put, and an ink that a
// picture is drawn with again and again (the darkness's lights, of a few colours, every step)
// keeps its picture's q in an inked copy (InkedCopy).

// p[i] = the premultiplied pixel of p[i] for the ink, for i in [0, n).
void premultiply(const Ink& k, Rgba* p, int n);

// The target's share of four premultiplied pixels `q` over the four target pixels `t`, added.
[[gnu::always_inline]] inline Lanes over_premultiplied4(Lanes t, Words q) {
    const Words a = q >> 24;
    const Lanes keep = 255 - reinterpret_cast<Lanes>(a | (a << 16));
    return reinterpret_cast<Lanes>(q) + (mul255(t & 0xff, keep) | (mul255(t >> 8, keep) << 8));
}

// Puts the premultiplied pixels q[0, n) over d[0, n); only the bytes `written` of each pixel
// word are stored (`masked`: a masked ink's channels), the others keep the target's.
template <bool masked> void put_premultiplied(Rgba* d, const Rgba* q, int n, uint32_t written) {
    int i = g_has_avx2 ? over_premultiplied8<masked>(d, q, n, written) : 0;
    const Words put = Words{} + written;
    for (; i + 4 <= n; i += 4) {
        Lanes t;
        Words w;
        std::memcpy(&t, d + i, sizeof t);
        std::memcpy(&w, q + i, sizeof w);
        const Words out = reinterpret_cast<Words>(over_premultiplied4(t, w));
        t = reinterpret_cast<Lanes>((out & put) | (reinterpret_cast<Words>(t) & ~put));
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
    for (; i < n; ++i) {
        uint32_t t, w;
        std::memcpy(&t, d + i, sizeof t);
        std::memcpy(&w, q + i, sizeof w);
        const uint32_t keep = 255 - (w >> 24);
        const uint32_t out =
            w + mul255x2(t & 0x00ff00ffu, keep) + (mul255x2((t >> 8) & 0x00ff00ffu, keep) << 8);
        t = (out & written) | (t & ~written);
        std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
    }
}

} // namespace kv::drawing
