#include "engine/drawing/draw.h"

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kv {

namespace {

constexpr int kWhite = 16777215;
constexpr int kDefaultWidth = 480, kDefaultHeight = 270; // the application surface before any frame
constexpr double kPi = 3.14159265358979323846;
constexpr double kPaletteRows = 256; // "Offset" = row / 256
constexpr double kCoordLimit = 1e9;  // beyond any target; keeps float-to-int casts defined
constexpr int kMaxSide = 8192;       // largest surface side: the 4x full-screen sizes fit

enum class SurfaceState { Free, Live, Lost };

struct Surface {
    SurfaceState state = SurfaceState::Free;
    Image image;
};

struct DrawState {
    int colour = kWhite;
    float alpha = 1;
    int font = 0;
    int halign = fa_left, valign = fa_top;
    int blend = bm_normal;
    std::array<bool, 4> write{true, true, true, true};
    bool shader = false;
    float offset = 0;
    int palette_texture = -1;

    double view_x = 0, view_y = 0;
    std::vector<int> targets;                  // the surface_set_target stack
    std::vector<Surface> surfaces;             // [0] is the application surface
    std::vector<std::pair<int, int>> textures; // texture id -> (sprite, subimage)
    std::set<int> reported_missing;            // sprite numbers already logged as missing

    bool recording = false;
    std::vector<DrawCall> record;

    // The frame's clear of the application surface, still owed: row y owes opaque black from
    // column owed_from[y] on (see pay_row). Empty when nothing is owed.
    std::vector<int> owed_from;

    DrawState();
};

// Set by draw_frames_without_pixels until the next draw_frame_begin: the application surface has
// no pixels, even when the drawing state is made afresh.
bool& frames_without_pixels() {
    static bool on = false;
    return on;
}

DrawState::DrawState() {
    surfaces.resize(1);
    surfaces[0].state = SurfaceState::Live;
    if (!frames_without_pixels()) surfaces[0].image.resize(kDefaultWidth, kDefaultHeight);
}

// Inlined: every draw call asks for the state several times.
[[gnu::always_inline]] inline DrawState& st() {
    static DrawState state;
    return state;
}

[[gnu::noinline]] void record_call(const char* function, std::initializer_list<double> args,
                                   std::string_view text) {
    st().record.push_back({function, std::vector<double>(args), std::string(text)});
}

// Keeps a call for the tests; the argument list is built only while recording (the test is
// inlined, so a call's arguments are not even gathered otherwise), so that a frame's thousands
// of calls allocate nothing.
[[gnu::always_inline]] inline void record(const char* function, std::initializer_list<double> args,
                                          std::string_view text = {}) {
    if (st().recording) record_call(function, args, text);
}

Rgba rgb_of(int colour) {
    return {static_cast<uint8_t>(colour & 255), static_cast<uint8_t>((colour >> 8) & 255),
            static_cast<uint8_t>((colour >> 16) & 255), 255};
}

// a on 0..255, rounded half up as std::lround (which costs a library call every draw call); NaN
// gives 0.
uint8_t alpha_byte(double a) {
    const double v = std::clamp(a, 0.0, 1.0) * 255;
    if (!(v > 0)) return 0;
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - whole >= 0.5));
}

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

int to_int(double v) {
    return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

// to_int(std::floor(v)) and to_int(std::ceil(v)) by the whole part and one comparison: without
// SSE4.1 the library's rounding is a long sequence, and every draw call takes four.
[[gnu::always_inline]] inline int floor_int(double v) {
    const double c = std::clamp(v, -kCoordLimit, kCoordLimit);
    const int i = static_cast<int>(c);
    return i - (i > c);
}
[[gnu::always_inline]] inline int ceil_int(double v) {
    const double c = std::clamp(v, -kCoordLimit, kCoordLimit);
    const int i = static_cast<int>(c);
    return i + (i < c);
}

// Whether every value is finite: v * 0 is a zero for a finite v and NaN otherwise, so one test
// serves them all.
[[gnu::always_inline]] inline bool finite(std::initializer_list<double> values) {
    double zero = 0;
    for (double v : values)
        zero += v * 0;
    return zero == 0;
}

[[gnu::always_inline]] inline Image& target() {
    DrawState& s = st();
    int id = s.targets.empty() ? application_surface : s.targets.back();
    return s.surfaces[static_cast<size_t>(id)].image;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Asked while the program's globals are made, perhaps before the compiler's own start-up code
// has looked at the processor: hence the explicit look first.
const bool g_has_avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// fill_words and set_channels in the 32-byte registers, eight pixels a store and four stores a
// turn (the baseline's 16-byte stores and one store a turn make a frame's clears cost as much
// as a light's blend); each gives how many pixels it did (a multiple of eight).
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
#else
constexpr bool g_has_avx2 = false;
int fill8(Rgba*, int, uint32_t) {
    return 0;
}
int set_channels8(Rgba*, int, uint32_t, uint32_t) {
    return 0;
}
#endif

// Sets n pixels to the pixel word w, a word at a time (the rest of what fill8 leaves), which
// the compiler turns into wide stores: d, n and w are locals here, so no store can change them
// (a loop over Rgba values stores byte by byte).
inline void fill_words(Rgba* d, int n, uint32_t w) {
    for (int i = g_has_avx2 ? fill8(d, n, w) : 0; i < n; ++i)
        std::memcpy(static_cast<void*>(d + i), &w, sizeof w);
}

// draw_frame_begin clears the application surface to opaque black row by row as the frame
// reaches it, not at once: a row owes the clear from a column on (0 at first), and an opaque
// stretch drawn over a row from at or before that column moves it on instead of being stored
// over black, so a sky that fills the view is stored once, not twice. Any other write to a row,
// and any read of the surface, first pays what the row owes, so every picture is as if the
// clear had been done at once.
void pay_row(Image& img, int y) {
    DrawState& s = st();
    if (s.owed_from.empty() || &img != &s.surfaces[application_surface].image) return;
    int& from = s.owed_from[static_cast<size_t>(y)];
    // In locals: the stores may alias anything, so a bound read through a reference would be
    // read again after each.
    const int start = from, end = img.width();
    if (start >= end) return;
    fill_words(img.row(y) + start, end - start, 0xff000000u); // opaque black
    from = end;
}

void pay_all() {
    DrawState& s = st();
    if (s.owed_from.empty()) return;
    Image& app = s.surfaces[application_surface].image;
    for (int y = 0; y < app.height(); ++y)
        pay_row(app, y);
    s.owed_from.clear();
}

// Row y of `img`, to be written: what it owes is paid.
Rgba* write_row(Image& img, int y) {
    pay_row(img, y);
    return img.row(y);
}

// The columns from which the rows of `img` owe the clear: the application surface's while it
// owes any, else nullptr.
int* owed_columns(const Image& img) {
    DrawState& s = st();
    return !s.owed_from.empty() && &img == &s.surfaces[application_surface].image
               ? s.owed_from.data()
               : nullptr;
}

// The room point that maps to the target's top-left corner.
[[gnu::always_inline]] inline std::pair<double, double> target_origin() {
    DrawState& s = st();
    if (!s.targets.empty()) return {0, 0};
    return {s.view_x, s.view_y};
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

// The bytes of four pixel words that an ink writes.
inline Words written_bytes(const Ink& k) {
    const uint32_t w = channel_bytes(k.write);
    return Words{w, w, w, w};
}

#if defined(__x86_64__) && defined(__GNUC__)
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

// Blends src[0, n) over d[0, n) eight pixels at a time and returns how many it did (a multiple
// of eight): the rest is left to the four-pixel loop. Only the bytes `written` of each pixel
// word are stored (a masked ink's channels): the others keep the target's.
[[gnu::target("avx2")]] int blend8_rows(const Ink& k, Rgba* d, const Rgba* src, int n) {
    const Words8 written = Words8{} + channel_bytes(k.write);
    // An untinted, unfaded ink (a masked one: a picture laid into some channels) puts opaque
    // pixels as they are, without the products.
    const bool plain = k.tint == kWhitePixel && k.alpha == 255;
    const uint16_t r = k.tint.r, g = k.tint.g, b = k.tint.b, a = static_cast<uint16_t>(k.alpha);
    const Lanes8 ink_rb = {r, b, r, b, r, b, r, b, r, b, r, b, r, b, r, b};
    const Lanes8 ink_ga = {g, a, g, a, g, a, g, a, g, a, g, a, g, a, g, a};
    const Lanes8 low = reinterpret_cast<Lanes8>(Words8{} + 0xffffu);
    const Lanes8 high255 = reinterpret_cast<Lanes8>(Words8{} + (255u << 16));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes8 s, t;
        std::memcpy(&s, src + i, sizeof s);
        std::memcpy(&t, d + i, sizeof t);
        if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(reinterpret_cast<__m256i>(s) |
                                                                 _mm256_set1_epi32(0x00ffffff),
                                                             _mm256_set1_epi32(-1))) == -1) {
            t = reinterpret_cast<Lanes8>((reinterpret_cast<Words8>(s) & written) |
                                         (reinterpret_cast<Words8>(t) & ~written));
            std::memcpy(static_cast<void*>(d + i), &t, sizeof t);
            continue;
        }
        const Lanes8 rb = mul(s & 0xff, ink_rb), ga = mul(s >> 8, ink_ga);
        const Words8 alpha_word = reinterpret_cast<Words8>(ga) >> 16;
        const Lanes8 alpha = reinterpret_cast<Lanes8>(alpha_word | (alpha_word << 16)),
                     keep = 255 - alpha;
        const Lanes8 out_rb = mul(rb, alpha) + mul(t & 0xff, keep);
        const Lanes8 out_ga = mul(ga, (alpha & low) | high255) + mul(t >> 8, keep);
        const Words8 out = reinterpret_cast<Words8>(out_rb | (out_ga << 8));
        t = reinterpret_cast<Lanes8>((out & written) | (reinterpret_cast<Words8>(t) & ~written));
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

// out[i] = src[column[i]] eight at a time; gives how many it did (a multiple of eight).
[[gnu::target("avx2")]] int look_up8(Rgba* out, const Rgba* src, const int* column, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + i));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), at, sizeof(Rgba)));
    }
    return i;
}

#else
int blend8_rows(const Ink&, Rgba*, const Rgba*, int) {
    return 0;
}
int subtract8_rows(Rgba*, const Rgba*, int) {
    return 0;
}
int look_up8(Rgba*, const Rgba*, const int*, int) {
    return 0;
}
#endif

// out[i] = src[column[i]] for i in [0, n): a scaled row's source pixels.
inline void look_up(Rgba* out, const Rgba* src, const int* column, int n) {
    for (int i = g_has_avx2 ? look_up8(out, src, column, n) : 0; i < n; ++i)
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

#if defined(__x86_64__) && defined(__GNUC__)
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
#else
int plain8_rows(const Ink&, Rgba*, const Rgba*, int) {
    return 0;
}
#endif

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

// The run [first, last] of target pixels lo..hi whose source coordinate `map(p)` lands in
// [0, size), for a map that moves one way only; false when none lands. Found from the ends
// inwards.
template <class Map> bool landing_run(int lo, int hi, Map map, int size, int& first, int& last) {
    auto lands = [&](int p) {
        const double v = map(p);
        return v >= 0 && v < size;
    };
    first = lo;
    while (first <= hi && !lands(first))
        ++first;
    if (first > hi) return false;
    last = hi;
    while (!lands(last))
        --last;
    return true;
}

// How source pixels land on the target: palette swap, tint, blend, write mask.
class Pen {
  public:
    [[gnu::always_inline]] Pen(Rgba tint, uint8_t alpha) : tint_(tint), alpha_(alpha) {
        const DrawState& s = st();
        subtract_ = s.blend == bm_subtract;
        write_ = s.write;
        all_write_ = write_[0] && write_[1] && write_[2] && write_[3];
        if (s.shader && !target().empty()) palette_ = palette_lut();
    }

    void set_tint(Rgba tint) { tint_ = tint; }

    Ink ink() const {
        InkKind kind = InkKind::Any;
        if (!subtract_ && !palette_ && !all_write_)
            kind = InkKind::Masked;
        else if (!subtract_ && !palette_)
            kind = tint_ != kOpaqueWhite ? InkKind::Tinted
                   : alpha_ != 255       ? InkKind::Faded
                                         : InkKind::Plain;
        return {
            tint_, alpha_, kind, subtract_, all_write_, write_, palette_ ? lut_.data() : nullptr};
    }

    void put(Rgba* d, Rgba src) const { ink_put(ink(), d, src); }

    // Whether nothing drawn with the pen shows: fully faded, it blends nothing in, unless it
    // subtracts (which takes the colour away whatever the alpha).
    bool invisible() const { return alpha_ == 0 && !subtract_; }

    // put() of a white source pixel over a row of `n` pixels, as primitives fill.
    void fill(Rgba* d, int n) const {
        const Ink k = ink();
        if (k.kind != InkKind::Any && k.alpha == 255) {
            // Unfaded, the blend puts the tint itself (white for a plain ink), opaque, in the
            // channels written.
            const uint32_t put = word({k.tint.r, k.tint.g, k.tint.b, 255});
            if (k.kind == InkKind::Masked) {
                const uint32_t keep = channel_bytes(k.write);
                set_channels(d, n, put & keep, keep);
            } else {
                fill_words(d, n, put);
            }
            return;
        }
        with_kind(k, [&](auto kind) {
            constexpr InkKind K = decltype(kind)::value;
            if constexpr (blends_rows(K)) {
                // A faded, tinted or masked wash: the white source blended four pixels at a time.
                const uint32_t w = word(kWhitePixel);
                const Words four = {w, w, w, w};
                blend_row<K>(
                    k, d, n, [four](int) { return four; }, [](int) { return kWhitePixel; });
            } else {
                for (int i = 0; i < n; ++i)
                    put_as<K>(k, d + i, kWhitePixel);
            }
        });
    }

  private:
    // The palette row selected by "Offset", indexed by a source pixel's red channel.
    bool palette_lut() {
        const DrawState& s = st();
        if (s.palette_texture < 0 || static_cast<size_t>(s.palette_texture) >= s.textures.size())
            return false;
        auto [spr, sub] = s.textures[static_cast<size_t>(s.palette_texture)];
        int frames = std::max(1, sprite_get_number(spr));
        const Image* sheet = sprite_frame_image(spr, ((sub % frames) + frames) % frames);
        if (!sheet || sheet->empty()) return false;
        int row = std::clamp(static_cast<int>(std::lround(s.offset * kPaletteRows)), 0,
                             sheet->height() - 1);
        lut_.resize(256);
        for (int red = 0; red < 256; ++red)
            lut_[static_cast<size_t>(red)] = sheet->at(red * sheet->width() / 256, row);
        return true;
    }

    static constexpr Rgba kOpaqueWhite{255, 255, 255, 255};
    Rgba tint_;
    uint8_t alpha_;
    bool subtract_ = false;
    std::array<bool, 4> write_{};
    bool all_write_ = true;
    bool palette_ = false;
    std::vector<Rgba> lut_; // filled only while the palette shader is set: most draws need none
};

// The first i in [0, n] from which `holds(i)` is true, for a test that stays true once it is
// (and is taken as true at n), walking from `guess`: exact whatever the guess, quick when it is
// close.
template <class Test>
[[gnu::always_inline]] inline int first_where(double guess, int n, Test holds) {
    int i = guess > 0 ? (guess < n ? static_cast<int>(guess) : n) : 0; // NaN: 0
    while (i < n && !holds(i))
        ++i;
    while (i > 0 && holds(i - 1))
        --i;
    return i;
}

// A source point (x, y): a pair of doubles that the compiler adds in one instruction, each
// half exactly as a double on its own.
using Point = double __attribute__((vector_size(16)));
using PixelAt = int32_t __attribute__((vector_size(8))); // a source point's whole parts

#if defined(__x86_64__) && defined(__GNUC__)
// out[i] = the source pixel under points[i] (each coordinate's whole part, as the conversion to
// PixelAt takes it) eight at a time, for points inside the picture of width `sw`; gives how many
// it did (a multiple of eight). The whole parts, the row's start and the sums are exact in
// doubles: the offsets are those the integers give.
// Two points' (x, y) whole parts, each times its factor in `rows` (1 and the picture's width).
[[gnu::target("avx2")]] inline __m256d whole_parts2(const Point* points, __m256d rows) {
    const __m256d two = _mm256_loadu_pd(reinterpret_cast<const double*>(points));
    return _mm256_mul_pd(_mm256_round_pd(two, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC), rows);
}

[[gnu::target("avx2")]] int look_up_points8(Rgba* out, const Rgba* src, const Point* points, int n,
                                            int sw) {
    const __m256d rows = _mm256_setr_pd(1, sw, 1, sw);
    const __m256i order = _mm256_setr_epi32(0, 2, 1, 3, 4, 6, 5, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The pairs' sums: the offsets of points 0, 2, 1, 3 and 4, 6, 5, 7.
        const __m128i low = _mm256_cvttpd_epi32(
            _mm256_hadd_pd(whole_parts2(points + i, rows), whole_parts2(points + i + 2, rows)));
        const __m128i high = _mm256_cvttpd_epi32(
            _mm256_hadd_pd(whole_parts2(points + i + 4, rows), whole_parts2(points + i + 6, rows)));
        const __m256i at = _mm256_permutevar8x32_epi32(_mm256_set_m128i(high, low), order);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + i),
            _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), at, sizeof(Rgba)));
    }
    return i;
}
#else
int look_up_points8(Rgba*, const Rgba*, const Point*, int, int) {
    return 0;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// sum_rows with two rows to a 32-byte register: the same additions, lane by lane.
[[gnu::target("avx2")]] inline __m256d point_pair(Point low, Point high) {
    return _mm256_set_m128d(reinterpret_cast<__m128d>(high), reinterpret_cast<__m128d>(low));
}

// Stores the two rows' points of pixel i held in `pair` and moves them on by a step.
[[gnu::target("avx2")]] inline void put_pair(double* low_row, double* high_row, int i,
                                             __m256d& pair, __m256d step) {
    _mm_storeu_pd(low_row + 2 * i, _mm256_castpd256_pd128(pair));
    _mm_storeu_pd(high_row + 2 * i, _mm256_extractf128_pd(pair, 1));
    pair = _mm256_add_pd(pair, step);
}

[[gnu::target("avx2")]] void sum_rows8(Point* out, int w, const std::array<Point, 4>& start,
                                       Point step) {
    __m256d p01 = point_pair(start[0], start[1]), p23 = point_pair(start[2], start[3]);
    const __m256d s = point_pair(step, step);
    auto* r0 = reinterpret_cast<double*>(out);
    double *r1 = r0 + 2 * w, *r2 = r1 + 2 * w, *r3 = r2 + 2 * w;
    int i = 0;
    for (; i + 2 <= w; i += 2) { // two pixels a turn
        put_pair(r0, r1, i, p01, s);
        put_pair(r2, r3, i, p23, s);
        put_pair(r0, r1, i + 1, p01, s);
        put_pair(r2, r3, i + 1, p23, s);
    }
    if (i < w) {
        put_pair(r0, r1, i, p01, s);
        put_pair(r2, r3, i, p23, s);
    }
}
#else
void sum_rows8(Point*, int, const std::array<Point, 4>&, Point) {}
#endif

// The source points of four rows of w pixels from their first pixels' points, each row's summed
// pixel after pixel: out[r * w + i] is start[r] plus i steps, added one at a time.
inline void sum_rows(Point* out, int w, const std::array<Point, 4>& start, Point step) {
    if (g_has_avx2) {
        sum_rows8(out, w, start, step);
        return;
    }
    Point p0 = start[0], p1 = start[1], p2 = start[2], p3 = start[3];
    for (int i = 0; i < w; ++i) {
        out[i] = p0;
        out[w + i] = p1;
        out[2 * w + i] = p2;
        out[3 * w + i] = p3;
        p0 += step;
        p1 += step;
        p2 += step;
        p3 += step;
    }
}

// out[i] = the source pixel under points[i] for i in [0, n), points inside the picture.
inline void look_up_points(Rgba* out, const Rgba* src, const Point* points, int n, int sw) {
    for (int i = g_has_avx2 ? look_up_points8(out, src, points, n, sw) : 0; i < n; ++i) {
        const PixelAt at = __builtin_convertvector(points[i], PixelAt); // both in one go
        out[i] = src[at[1] * sw + at[0]];
    }
}

// Pixels [first, end) of a row of n whose coordinate `axis` of points[i] lies in [0, size), for
// points that move by `step` (> 0 up, < 0 down, 0 not at all) on that axis from one pixel to the
// next; `per_step` is 1 / step.
[[gnu::always_inline]] inline std::pair<int, int>
axis_span(const Point* points, int n, int axis, double step, double per_step, double size) {
    auto at = [=](int i) { return points[i][axis]; };
    const double v0 = at(0);
    if (step >= 0)
        return {first_where(-v0 * per_step, n, [&](int i) { return at(i) >= 0; }),
                first_where((size - v0) * per_step, n, [&](int i) { return at(i) >= size; })};
    return {first_where((size - v0) * per_step, n, [&](int i) { return at(i) < size; }),
            first_where(-v0 * per_step, n, [&](int i) { return at(i) < 0; })};
}

// blit's scratch: the source columns of a scaled row, and the pixels of such a row looked up
// (and inked). At namespace scope, so that no call tests whether they are made yet.
std::vector<int> g_columns;
std::vector<Rgba> g_inked;

// A faded, tinted or masked ink (normal blending, no palette) puts a source pixel s over a target
// pixel t as q + t * (255 - q.a) / 255 in every channel it writes, where q, the source pixel
// premultiplied, is the tinted colour times the ink's alpha of s and that alpha itself: put_as
// and ink_put work out exactly these products (blend_over), and so do blended4 and blend8_rows
// lane by lane. Worked out once, q leaves one product a channel to each put, and an ink that a
// picture is drawn with again and again (the darkness's lights, of a few colours, every step)
// keeps its picture's q in an inked copy (InkedCopy).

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
    const uint16_t r = k.tint.r, g = k.tint.g, b = k.tint.b, a = static_cast<uint16_t>(k.alpha);
    const Lanes8 ink_rb = {r, b, r, b, r, b, r, b, r, b, r, b, r, b, r, b};
    const Lanes8 ink_ga = {g, a, g, a, g, a, g, a, g, a, g, a, g, a, g, a};
    const Lanes8 low = reinterpret_cast<Lanes8>(Words8{} + 0xffffu);
    const Lanes8 high255 = reinterpret_cast<Lanes8>(Words8{} + (255u << 16));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Lanes8 s;
        std::memcpy(&s, p + i, sizeof s);
        const Lanes8 rb = mul(s & 0xff, ink_rb), ga = mul(s >> 8, ink_ga);
        const Words8 alpha_word = reinterpret_cast<Words8>(ga) >> 16;
        const Lanes8 alpha = reinterpret_cast<Lanes8>(alpha_word | (alpha_word << 16));
        s = mul(rb, alpha) | (mul(ga, (alpha & low) | high255) << 8);
        std::memcpy(static_cast<void*>(p + i), &s, sizeof s);
    }
    return i;
}
#else
int premultiply8(const Ink&, Rgba*, int) {
    return 0;
}
#endif

// p[i] = the premultiplied pixel of p[i] for the ink, for i in [0, n).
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

// The target's share of four premultiplied pixels `q` over the four target pixels `t`, added.
[[gnu::always_inline]] inline Lanes over_premultiplied4(Lanes t, Words q) {
    const Words a = q >> 24;
    const Lanes keep = 255 - reinterpret_cast<Lanes>(a | (a << 16));
    return reinterpret_cast<Lanes>(q) + (mul255(t & 0xff, keep) | (mul255(t >> 8, keep) << 8));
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
#else
template <bool masked> int over_premultiplied8(Rgba*, const Rgba*, int, uint32_t) {
    return 0;
}
#endif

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

// An inked copy is made for a picture of at most kInkedLargest pixels once it is drawn with one
// ink in a later frame than the first that drew it so, while its pixels stay as they are, and
// kept for at most kInkedCopies inks a picture (the least lately used gives way): a fade whose
// alpha moves every step never makes one, nor do two lights whose hue turns every step drawn
// with the same colour in one frame, and a large picture (a backdrop's) is blended as it is.
constexpr size_t kInkedCopies = 4;
constexpr int kInkedLargest = 128 * 128;
uint64_t g_inked_uses = 0;
uint64_t g_frames = 0; // frames begun

// The premultiplied pixels of `src` for the ink (Faded, Tinted or Masked), row after row, or
// nullptr where no copy is kept for it (yet). `now`: the copy is made at once, not on a draw in
// a later frame than the first with the ink (draw_prepare_ink).
const Rgba* inked_copy(const Image& src, const Ink& k, bool now = false) {
    if (src.width() * src.height() > kInkedLargest) return nullptr;
    const uint32_t ink = word({k.tint.r, k.tint.g, k.tint.b, static_cast<uint8_t>(k.alpha)});
    std::vector<InkedCopy>& copies = src.inked_copies();
    ++g_inked_uses;
    auto it = std::find_if(copies.begin(), copies.end(),
                           [ink](const InkedCopy& c) { return c.ink == ink; });
    if (it == copies.end()) {
        // The first draw with this ink: it is marked, and the copy is made on a draw in a later
        // frame.
        if (copies.size() < kInkedCopies) {
            it = copies.insert(copies.end(), {ink, 0, g_frames, {}});
        } else {
            it = std::min_element(
                copies.begin(), copies.end(),
                [](const InkedCopy& a, const InkedCopy& b) { return a.used < b.used; });
            it->ink = ink;
            it->frame = g_frames;
            it->pixels.clear();
        }
    }
    InkedCopy& c = *it;
    c.used = g_inked_uses;
    if (c.pixels.empty()) {
        if (c.frame == g_frames && !now) return nullptr;
        c.pixels.assign(src.row(0), src.row(0) + static_cast<size_t>(src.width()) * src.height());
        premultiply(k, c.pixels.data(), static_cast<int>(c.pixels.size()));
    }
    return c.pixels.data();
}

// Draws `src` with its point (xorig, yorig) at target point (tx, ty), scaled, then turned by
// `angle` degrees counter-clockwise on screen. Each target pixel whose centre maps inside the
// source takes the source pixel it lands on (nearest neighbour).
void blit(const Image& src, double tx, double ty, double xorig, double yorig, double xs, double ys,
          double angle, const Pen& pen) {
    if (src.empty() || xs == 0 || ys == 0 || pen.invisible() ||
        !finite({tx, ty, xorig, yorig, xs, ys, angle}))
        return;
    Image& dst = target();
    bool straight = angle == 0 || std::fmod(angle, 360.0) == 0;
    double rad = angle * kPi / 180.0;
    double c = straight ? 1 : std::cos(rad), s = straight ? 0 : std::sin(rad);

    // Target bounds: the four corners of the source rectangle, at (u, v) from the origin before
    // the turn. Unturned, u * c + v * s is u and -u * s + v * c is v, up to the sign of a zero.
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    const double u0 = (0.0 - xorig) * xs, u1 = (src.width() - xorig) * xs;
    const double v0 = (0.0 - yorig) * ys, v1 = (src.height() - yorig) * ys;
    if (straight) {
        minx = tx + std::min(u0, u1);
        maxx = tx + std::max(u0, u1);
        miny = ty + std::min(v0, v1);
        maxy = ty + std::max(v0, v1);
    } else {
        for (double u : {u0, u1})
            for (double v : {v0, v1}) {
                double px = tx + u * c + v * s, py = ty - u * s + v * c;
                minx = std::min(minx, px);
                maxx = std::max(maxx, px);
                miny = std::min(miny, py);
                maxy = std::max(maxy, py);
            }
    }
    int x0 = std::max(0, floor_int(minx)), x1 = std::min(dst.width() - 1, ceil_int(maxx));
    int y0 = std::max(0, floor_int(miny)), y1 = std::min(dst.height() - 1, ceil_int(maxy));
    if (x0 > x1 || y0 > y1) return;

    // Target pixel centre (px + 0.5, py + 0.5) -> source point (A px + B py + C, D px + E py + F).
    // Unturned, B and D are zeros and leave C and F as they are, up to the sign of a zero (which
    // neither the tests against the source's edges nor the whole parts see): two divisions, not
    // four, in the many small draws of a busy frame.
    double A, B = 0, D = 0, E, C, F;
    if (straight) {
        A = 1 / xs;
        E = 1 / ys;
        C = (0.5 - tx) * A + xorig;
        F = (0.5 - ty) * E + yorig;
    } else {
        A = c / xs, B = -s / xs, D = s / ys, E = c / ys;
        C = (0.5 - tx) * A + (0.5 - ty) * B + xorig;
        F = (0.5 - tx) * D + (0.5 - ty) * E + yorig;
    }
    int sw = src.width(), sh = src.height();

    if (straight) {
        // Rows and columns map independently. The source column of a target column moves one
        // way only, so the target columns that land in the source form one run [first, last]:
        // its ends are found from the bounds inwards, and the columns looked up once. A column
        // lands when its source x is in [0, sw), where the whole part is the column.
        auto column_of = [&](int px) { return A * px + C; };
        int first, last;
        if (!landing_run(x0, x1, column_of, sw, first, last)) return;
        const int n = last - first + 1;
        const int first_column = static_cast<int>(column_of(first));
        // Unscaled and unmirrored: the run reads consecutive source pixels.
        const bool consecutive = static_cast<int>(column_of(last)) - first_column == n - 1;
        std::vector<int>& column = g_columns;
        if (!consecutive) {
            column.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                column[static_cast<size_t>(i)] = static_cast<int>(column_of(first + i));
        }
        const int* cols = column.data();
        first -= x0;
        // The same for rows.
        auto row_of = [&](int py) { return E * py + F; };
        int top, bottom;
        if (!landing_run(y0, y1, row_of, sh, top, bottom)) return;
        const Ink k = pen.ink();
        with_kind(k, [&](auto kind) {
            constexpr InkKind K = decltype(kind)::value;
            // Copied into locals: the stores below may alias anything the closure points at.
            const int left = x0 + first, width = dst.width(), count = n, from_column = first_column;
            const double e = E, f = F;
            int* const owed = owed_columns(dst);
            const Rgba* const pixels = src.row(0);
            Rgba* const target_pixels = dst.row(0);
            const size_t stride = static_cast<size_t>(sw);
            // Scaled: a source row's pixels (of `source`, the picture or its inked copy) are
            // looked up through the columns once for all the target rows it is stretched over,
            // then each of those rows is put by `put` as an unscaled row.
            const auto put_scaled = [&](const Rgba* source, auto put) {
                Rgba* const row = (g_inked.resize(static_cast<size_t>(count)), g_inked.data());
                int looked_up = -1;
                for (int py = top; py <= bottom; ++py) {
                    const int sy = static_cast<int>(e * py + f);
                    if (sy != looked_up) {
                        look_up(row, source + sy * stride, cols, count);
                        looked_up = sy;
                    }
                    if (owed && owed[py] < width) pay_row(dst, py);
                    put(target_pixels + static_cast<size_t>(py) * width + left, row);
                }
            };
            if constexpr (blends_rows(K)) {
                // A picture with an inked copy for the ink is put from the copy.
                const Rgba* const copy =
                    !consecutive || count >= kRunsFrom ? inked_copy(src, k) : nullptr;
                if (copy) {
                    const uint32_t written = channel_bytes(k.write);
                    constexpr bool masked = K == InkKind::Masked;
                    if (!consecutive) {
                        put_scaled(copy, [&](Rgba* to, const Rgba* row) {
                            put_premultiplied<masked>(to, row, count, written);
                        });
                        return;
                    }
                    // Unscaled, run by run: the clear runs are not read.
                    const int to_column = from_column + count;
                    for (int py = top; py <= bottom; ++py) {
                        const int sy = static_cast<int>(e * py + f);
                        if (owed && owed[py] < width) pay_row(dst, py);
                        Rgba* const drow =
                            target_pixels + static_cast<size_t>(py) * width + left - from_column;
                        const Rgba* const copy_row = copy + sy * stride;
                        for (const PixelRun& r : src.runs(sy)) {
                            if (r.end <= from_column || r.opacity == Opacity::Clear) continue;
                            if (r.start >= to_column) break;
                            const int a = std::max(r.start, from_column),
                                      b = std::min(r.end, to_column);
                            put_premultiplied<masked>(drow + a, copy_row + a, b - a, written);
                        }
                    }
                    return;
                }
            }
            if (!consecutive) {
                put_scaled(pixels,
                           [&](Rgba* to, const Rgba* row) { put_row<K>(k, to, row, count); });
                return;
            }
            if (K == InkKind::Any || count < kRunsFrom) {
                for (int py = top; py <= bottom; ++py) {
                    const Rgba* srow = pixels + static_cast<int>(e * py + f) * stride;
                    if (owed && owed[py] < width) pay_row(dst, py);
                    put_row<K>(k, target_pixels + static_cast<size_t>(py) * width + left,
                               srow + from_column, count);
                }
                return;
            }
            // Opaque pixels of a plain ink stored over a row from where it owes the clear on (or
            // before) stand for the clear there.
            auto cover = [&](int py) {
                if (owed && owed[py] < width) {
                    if (left <= owed[py])
                        owed[py] = std::max(owed[py], left + count);
                    else
                        pay_row(dst, py);
                }
            };
            if (K == InkKind::Plain && src.opaque()) {
                // A wholly opaque picture (a sky's, a backdrop's) is one copy a row. Unscaled, the
                // source rows follow one another: the rows' ends tell, since each step down the
                // target moves the source row on by one at least (a scale of 1 or less) or by one
                // at most (1 or more).
                const int first_row = static_cast<int>(e * top + f);
                const bool rows_follow =
                    static_cast<int>(e * bottom + f) - first_row == bottom - top;
                for (int py = top, sy = first_row; py <= bottom; ++py, ++sy) {
                    if (!rows_follow) sy = static_cast<int>(e * py + f);
                    cover(py);
                    std::memcpy(
                        static_cast<void*>(target_pixels + static_cast<size_t>(py) * width + left),
                        pixels + sy * stride + from_column,
                        static_cast<size_t>(count) * sizeof(Rgba));
                }
                return;
            }
            // Run by run.
            for (int py = top; py <= bottom; ++py) {
                const int sy = static_cast<int>(e * py + f);
                const Rgba* srow = pixels + sy * stride;
                Rgba* drow = target_pixels + static_cast<size_t>(py) * width + left;
                const auto runs = src.runs(sy);
                if (K == InkKind::Plain && runs.size() == 1 && runs[0].opacity == Opacity::Opaque) {
                    // A wholly opaque row is one copy.
                    cover(py);
                    std::memcpy(static_cast<void*>(drow), srow + from_column,
                                static_cast<size_t>(count) * sizeof(Rgba));
                    continue;
                }
                if (owed && owed[py] < width) {
                    if (K == InkKind::Plain && left <= owed[py] &&
                        opaque_over(runs, from_column, from_column + count))
                        owed[py] = std::max(owed[py], left + count);
                    else
                        pay_row(dst, py);
                }
                put_runs<K>(k, drow, srow, runs, from_column, count);
            }
        });
        return;
    }

    // Turned. Along a row the source point moves by (A, D) a pixel, summed pixel after pixel in
    // doubles: where pixel centres land exactly on a source edge (quarter turns at half-pixel
    // positions) the last bits of that sum decide, so it is kept exactly as it is. The sums of
    // four rows are worked out side by side (one row's additions wait on each other, several
    // rows' do not) and kept, then each row visits only the run of its pixels that land inside
    // the source. That run is one piece: each coordinate moves one way along the row.
    constexpr int kRows = 4;
    const int w = x1 - x0 + 1;
    static std::vector<Point> points; // [row of the four][pixel column]
    points.resize(static_cast<size_t>(w) * kRows);
    const Point step = {A, D};
    const double per_x = 1 / A, per_y = 1 / D;
    const Ink k = pen.ink();
    const Rgba* pixels = src.row(0);
    int* const owed = owed_columns(dst);
    const int width = dst.width();
    with_kind(k, [&](auto kind) {
        for (int py = y0; py <= y1; py += kRows) {
            auto start = [&](int row) {
                const Point p = {A * x0 + B * row + C, D * x0 + E * row + F};
                return p;
            };
            sum_rows(points.data(), w, {start(py), start(py + 1), start(py + 2), start(py + 3)},
                     step);
            for (int r = 0; r < kRows && py + r <= y1; ++r) {
                const Point* row = points.data() + static_cast<ptrdiff_t>(r) * w;
                auto [xfirst, xend] = axis_span(row, w, 0, A, per_x, sw);
                auto [yfirst, yend] = axis_span(row, w, 1, D, per_y, sh);
                const int first = std::max(xfirst, yfirst), end = std::min(xend, yend);
                if (first >= end) continue;
                // The row's source pixels looked up first, then put as an unturned row is.
                Rgba* const pixels_under =
                    (g_inked.resize(static_cast<size_t>(end - first)), g_inked.data());
                look_up_points(pixels_under, pixels, row + first, end - first, sw);
                if (owed && owed[py + r] < width) pay_row(dst, py + r);
                put_row<decltype(kind)::value>(k, dst.row(py + r) + x0 + first, pixels_under,
                                               end - first);
            }
        }
    });
}

int resolve_sub(int sub, float image_index) {
    if (sub >= 0) return sub;
    if (std::isnan(image_index)) {
        const Instance* caller = instance_drawing();
        image_index = caller ? caller->image_index : 0;
    }
    return to_int(std::floor(static_cast<double>(image_index)));
}

// Whether a w x h picture with its point (xorig, yorig) at target point (tx, ty), scaled, then
// turned by `angle` degrees, surely puts no pixel on `dst`. Unturned: whether the box that blit
// finds for it misses the target (its last column is left of the first, or its first right of
// the last, and so for rows). Turned: whether the box that holds it at every turn misses it by a
// pixel or more (each corner lies within |u| + |v| of the point, for its (u, v) from the point
// before the turn). A value that is not a number, or infinite, makes every test false: such a
// draw is left to blit, which draws nothing.
[[gnu::always_inline]] inline bool surely_off(const Image& dst, int w, int h, double tx, double ty,
                                              double xorig, double yorig, double xs, double ys,
                                              double angle) {
    const double u0 = (0.0 - xorig) * xs, u1 = (w - xorig) * xs;
    const double v0 = (0.0 - yorig) * ys, v1 = (h - yorig) * ys;
    if (angle == 0)
        return tx + std::max(u0, u1) <= -1 || tx + std::min(u0, u1) >= dst.width() ||
               ty + std::max(v0, v1) <= -1 || ty + std::min(v0, v1) >= dst.height();
    const double reach =
        std::max(std::fabs(u0), std::fabs(u1)) + std::max(std::fabs(v0), std::fabs(v1)) + 1;
    return tx + reach < 0 || ty + reach < 0 || tx - reach > dst.width() ||
           ty - reach > dst.height();
}

// Whether a draw of the sprite at (x, y), so scaled and turned, puts no pixel, known without its
// picture: the target has none, or a picture made from the sprite's table entry (of the entry's
// size) surely falls off it. In a room larger than the view most draws do, and their pictures are
// then neither looked up nor made; the sprite still counts as used in the room, as a lookup would
// count it.
[[gnu::always_inline]] inline bool off_target(int spr, const SpriteInfo& info, float x, float y,
                                              float xs, float ys, float angle) {
    const Image& dst = target();
    if (dst.empty()) return true; // no pixel to put: the picture is not needed
    auto [ox, oy] = target_origin();
    return surely_off(dst, std::max(1, info.width), std::max(1, info.height), x - ox, y - oy,
                      info.xorig, info.yorig, xs, ys, angle) &&
           sprite_art_mark_used(spr);
}

// Draws frame `sub` (modulo the frame count) of a sprite; a missing sprite is logged once.
void draw_sprite_at(const char* function, int spr, int sub, float x, float y, float xs, float ys,
                    float angle, int colour, float alpha) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) {
        if (st().reported_missing.insert(spr).second)
            show_debug_message(std::string(function) + ": sprite " + std::to_string(spr) +
                               " does not exist; nothing drawn");
        return;
    }
    const int frames = std::max(1, info->frames);
    // Mostly a frame of the sprite already: the two divisions of the wrap-round are left out.
    if (sub < 0 || sub >= frames) sub = ((sub % frames) + frames) % frames;
    if (off_target(spr, *info, x, y, xs, ys, angle)) return;
    const Image* img = sprite_frame_image(spr, sub);
    if (!img) return;
    auto [ox, oy] = target_origin();
    Pen pen(rgb_of(colour), alpha_byte(alpha));
    blit(*img, x - ox, y - oy, info->xorig, info->yorig, xs, ys, angle, pen);
}

// Fills target pixels x0..x1 of row y (already clipped) through the pen, with white as source.
void fill_span(int x0, int x1, int y, const Pen& pen) {
    Image& dst = target();
    pen.fill(write_row(dst, y) + x0, x1 - x0 + 1);
}

// Fills target pixels [x0, x1] x [y0, y1], clipped to the target. A fully faded pen leaves every
// pixel as it is (a wash whose fade has run out, drawn every step): nothing is walked.
void fill_box(int x0, int y0, int x1, int y1, const Pen& pen) {
    if (pen.invisible()) return;
    const Image& dst = target();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, dst.width() - 1);
    y1 = std::min(y1, dst.height() - 1);
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y)
        fill_span(x0, x1, y, pen);
}

// Sets every pixel of the target, without blending, in the channels the write mask allows.
void clear_target(Rgba c) {
    const uint32_t keep = channel_bytes(st().write);
    Image& dst = target();
    for (int y = 0; y < dst.height(); ++y) {
        Rgba* row = write_row(dst, y);
        if (keep == ~0u) { // the usual clear: whole pixels, no channel kept
            fill_words(row, dst.width(), word(c));
            continue;
        }
        set_channels(row, dst.width(), word(c) & keep, keep);
    }
}

// Keeps a requested picture size drawable: 1 to kMaxSide pixels a side, with a log line when
// the request was out of range.
void drawable_size(const char* function, int& w, int& h) {
    if (w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide) return;
    show_debug_message(std::string(function) + ": size " + std::to_string(w) + " x " +
                       std::to_string(h) + " is out of range; using 1 to " +
                       std::to_string(kMaxSide) + " pixels a side");
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
}

Rgba lerp_colour(Rgba a, Rgba b, double t) {
    auto ch = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(std::lround(p + (q - p) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

void circle(float x, float y, float r, int c1, int c2, bool outline) {
    if (!(r > 0) || !finite({x, y, r})) return;
    auto [ox, oy] = target_origin();
    double cx = x - ox, cy = y - oy;
    Image& dst = target();
    int y0 = std::max(0, to_int(std::floor(cy - r))),
        y1 = std::min(dst.height() - 1, to_int(std::ceil(cy + r)));
    int x0 = std::max(0, to_int(std::floor(cx - r))),
        x1 = std::min(dst.width() - 1, to_int(std::ceil(cx + r)));
    Rgba inner = rgb_of(c1), rim = rgb_of(c2);
    Pen pen(inner, alpha_byte(st().alpha));
    double r2 = static_cast<double>(r) * r, ri = std::max(0.0, r - 1.0), ri2 = ri * ri;
    const bool solid = !outline && c1 == c2;
    for (int py = y0; py <= y1; ++py) {
        Rgba* row = write_row(dst, py);
        const double dy = py + 0.5 - cy;
        auto distance2 = [cx, dy](int px) {
            double dx = px + 0.5 - cx;
            return dx * dx + dy * dy;
        };
        auto in = [&](int px) { return !(distance2(px) > r2); };
        // A row's pixels inside the disc are one run (the distance grows both ways from the
        // centre, rounding included): its ends are found from the exact edge near the
        // solved one, so that only the run is visited.
        const double half = std::sqrt(std::max(0.0, r2 - dy * dy));
        int a = std::clamp(to_int(std::floor(cx - 0.5 - half)), x0, x1);
        while (a > x0 && in(a - 1))
            --a;
        while (a <= x1 && !in(a))
            ++a;
        if (a > x1) continue;
        int b = std::clamp(to_int(std::ceil(cx - 0.5 + half)), a, x1);
        while (b < x1 && in(b + 1))
            ++b;
        while (!in(b))
            --b;
        if (solid) {
            pen.fill(row + a, b - a + 1);
            continue;
        }
        for (int px = a; px <= b; ++px) {
            const double d2 = distance2(px);
            if (outline && d2 < ri2) continue;
            if (c1 != c2) pen.set_tint(lerp_colour(inner, rim, std::sqrt(d2) / r));
            pen.put(row + px, kWhitePixel);
        }
    }
}

// Decodes UTF-8; a malformed byte stands for itself.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra ? b & (0x3F >> extra) : b;
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            c = b;
            extra = 0;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::vector<char32_t>> text_lines(const std::string& text) {
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : code_points(text)) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

int line_width(const Font& font, const std::vector<char32_t>& line) {
    int w = 0;
    for (char32_t c : line)
        w += font.glyph(c).advance;
    return w;
}

Surface* find_surface(int id) {
    DrawState& s = st();
    if (id < 0 || static_cast<size_t>(id) >= s.surfaces.size()) return nullptr;
    return &s.surfaces[static_cast<size_t>(id)];
}

Surface* live_surface(int id) {
    Surface* surf = find_surface(id);
    return surf && surf->state == SurfaceState::Live ? surf : nullptr;
}

void draw_surface_scaled(const char* function, int id, float x, float y, double xs, double ys) {
    Surface* surf = live_surface(id);
    if (!surf) {
        show_debug_message(std::string(function) + ": surface " + std::to_string(id) +
                           " does not exist");
        return;
    }
    if (id == application_surface) pay_all();
    // Drawing a surface onto itself reads a copy, as a GPU would read the old contents.
    Image copy;
    const Image* src = &surf->image;
    if (src == &target()) {
        copy = surf->image;
        src = &copy;
    }
    auto [ox, oy] = target_origin();
    Pen pen(kWhitePixel, alpha_byte(st().alpha));
    blit(*src, x - ox, y - oy, 0, 0, xs, ys, 0, pen);
}

} // namespace

void draw_frame_begin(double view_x, double view_y, int view_w, int view_h) {
    record("draw_frame_begin",
           {view_x, view_y, static_cast<double>(view_w), static_cast<double>(view_h)});
    DrawState& s = st();
    drawable_size("draw_frame_begin", view_w, view_h);
    if (!s.targets.empty()) {
        show_debug_message("draw_frame_begin: a surface target was still set; reset");
        s.targets.clear();
    }
    frames_without_pixels() = false;
    Image& app = s.surfaces[application_surface].image;
    if (app.width() != view_w || app.height() != view_h) app.resize(view_w, view_h);
    s.owed_from.assign(static_cast<size_t>(view_h), 0); // cleared to opaque black as drawn on
    s.view_x = std::isfinite(view_x) ? view_x : 0;
    s.view_y = std::isfinite(view_y) ? view_y : 0;
    ++g_frames;
}

void draw_frames_without_pixels() {
    frames_without_pixels() = true;
    DrawState& s = st();
    s.targets.clear();
    s.surfaces[application_surface].image = Image();
    s.owed_from.clear();
}

void draw_frame_end() {
    record("draw_frame_end", {});
    DrawState& s = st();
    if (!s.targets.empty()) {
        show_debug_message(
            "draw_frame_end: surface_set_target without surface_reset_target; reset");
        s.targets.clear();
    }
    pay_all();
}

const Image& application_surface_image() {
    pay_all();
    return st().surfaces[application_surface].image;
}

bool draw_screenshot(const std::string& path) {
    Image shot = application_surface_image();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            shot.at(x, y).a = 255;
    return write_png(shot, path);
}

void draw_sprite_ext(int spr, int sub, float x, float y, float xscale, float yscale, float angle,
                     int colour, float alpha, float image_index) {
    sub = resolve_sub(sub, image_index);
    record("draw_sprite_ext", {static_cast<double>(spr), static_cast<double>(sub), x, y, xscale,
                               yscale, angle, static_cast<double>(colour), alpha});
    draw_sprite_at("draw_sprite_ext", spr, sub, x, y, xscale, yscale, angle, colour, alpha);
}

void draw_prepare_ink(int spr, int sub, int colour, float alpha) {
    const SpriteInfo* info = sprite_find(spr);
    if (!info) return;
    const int frames = std::max(1, info->frames);
    const Image* img = sprite_frame_image(spr, ((sub % frames) + frames) % frames);
    if (!img || img->empty()) return;
    const Ink k{rgb_of(colour), alpha_byte(alpha),        InkKind::Tinted, false,
                true,           {true, true, true, true}, nullptr};
    inked_copy(*img, k, true);
}

void draw_sprite(int spr, int sub, float x, float y, float image_index) {
    sub = resolve_sub(sub, image_index);
    record("draw_sprite", {static_cast<double>(spr), static_cast<double>(sub), x, y});
    draw_sprite_at("draw_sprite", spr, sub, x, y, 1, 1, 0, kWhite, st().alpha);
}

void draw_rectangle(float x1, float y1, float x2, float y2, bool outline) {
    record("draw_rectangle", {x1, y1, x2, y2, outline ? 1.0 : 0.0});
    if (!finite({x1, y1, x2, y2})) return;
    auto [ox, oy] = target_origin();
    int l = to_int(std::floor(std::min(x1, x2) - ox)),
        r = to_int(std::floor(std::max(x1, x2) - ox));
    int t = to_int(std::floor(std::min(y1, y2) - oy)),
        b = to_int(std::floor(std::max(y1, y2) - oy));
    Pen pen(rgb_of(st().colour), alpha_byte(st().alpha));
    if (!outline || r - l < 2 || b - t < 2) {
        fill_box(l, t, r, b, pen);
        return;
    }
    fill_box(l, t, r, t, pen);
    fill_box(l, b, r, b, pen);
    fill_box(l, t + 1, l, b - 1, pen);
    fill_box(r, t + 1, r, b - 1, pen);
}

void draw_circle(float x, float y, float r, bool outline) {
    record("draw_circle", {x, y, r, outline ? 1.0 : 0.0});
    circle(x, y, r, st().colour, st().colour, outline);
}

void draw_circle_color(float x, float y, float r, int c1, int c2, bool outline) {
    record("draw_circle_color",
           {x, y, r, static_cast<double>(c1), static_cast<double>(c2), outline ? 1.0 : 0.0});
    circle(x, y, r, c1, c2, outline);
}

void draw_clear_alpha(int colour, float alpha) {
    record("draw_clear_alpha", {static_cast<double>(colour), alpha});
    Rgba c = rgb_of(colour);
    c.a = alpha_byte(alpha);
    clear_target(c);
}

void draw_clear(int colour) {
    record("draw_clear", {static_cast<double>(colour)});
    clear_target(rgb_of(colour));
}

void draw_set_colour(int colour) {
    record("draw_set_colour", {static_cast<double>(colour)});
    st().colour = colour & 0xFFFFFF;
}
int draw_get_colour() {
    return st().colour;
}

void draw_set_alpha(float alpha) {
    record("draw_set_alpha", {alpha});
    st().alpha = alpha;
}
float draw_get_alpha() {
    return st().alpha;
}

void draw_set_font(int font) {
    record("draw_set_font", {static_cast<double>(font)});
    if (!font_exists(font)) {
        show_debug_message("draw_set_font: no font " + std::to_string(font) + "; using font 0");
        font = 0;
    }
    st().font = font;
}
int draw_get_font() {
    return st().font;
}

void draw_set_halign(int align) {
    record("draw_set_halign", {static_cast<double>(align)});
    st().halign = align;
}

void draw_set_valign(int align) {
    record("draw_set_valign", {static_cast<double>(align)});
    st().valign = align;
}

void gpu_set_blendmode(int mode) {
    record("gpu_set_blendmode", {static_cast<double>(mode)});
    if (mode != bm_normal && mode != bm_subtract) {
        show_debug_message("gpu_set_blendmode: blend mode " + std::to_string(mode) +
                           " is not supported; normal used");
        mode = bm_normal;
    }
    st().blend = mode;
}

void gpu_set_colourwriteenable(bool r, bool g, bool b, bool a) {
    record("gpu_set_colourwriteenable",
           {r ? 1.0 : 0.0, g ? 1.0 : 0.0, b ? 1.0 : 0.0, a ? 1.0 : 0.0});
    st().write = {r, g, b, a};
}

void draw_text(float x, float y, const std::string& text) {
    record("draw_text", {x, y}, text);
    if (!finite({x, y})) return;
    const DrawState& s = st();
    const Font& font = font_get(s.font);
    auto lines = text_lines(text);
    int lh = font.line_height();
    double top = y;
    if (s.valign == fa_middle)
        top -= lh * static_cast<double>(lines.size()) / 2;
    else if (s.valign == fa_bottom)
        top -= lh * static_cast<double>(lines.size());
    auto [ox, oy] = target_origin();
    Pen pen(rgb_of(s.colour), alpha_byte(s.alpha));
    for (size_t i = 0; i < lines.size(); ++i) {
        int w = line_width(font, lines[i]);
        double pen_x = x;
        if (s.halign == fa_center)
            pen_x -= w / 2.0;
        else if (s.halign == fa_right)
            pen_x -= w;
        double line_y = top + lh * static_cast<double>(i);
        for (char32_t c : lines[i]) {
            GlyphLayout g = font.glyph(c);
            if (g.image) blit(*g.image, pen_x + g.offset - ox, line_y - oy, 0, 0, 1, 1, 0, pen);
            pen_x += g.advance;
        }
    }
}

void draw_text(float x, float y, double value) {
    draw_text(x, y, real_text(value));
}
void draw_text(float x, float y, const Value& value) {
    draw_text(x, y, value.text());
}

double string_width(const std::string& text) {
    const Font& font = font_get(st().font);
    int w = 0;
    for (const auto& line : text_lines(text))
        w = std::max(w, line_width(font, line));
    return w;
}

double string_height(const std::string& text) {
    return font_get(st().font).line_height() * static_cast<double>(text_lines(text).size());
}

int make_colour_rgb(int r, int g, int b) {
    return std::clamp(r, 0, 255) + std::clamp(g, 0, 255) * 256 + std::clamp(b, 0, 255) * 65536;
}

int make_colour_hsv(double h, double s, double v) {
    Rgba c = rgba_from_hsv(h, s, v);
    return make_colour_rgb(c.r, c.g, c.b);
}

int colour_get_red(int colour) {
    return colour & 255;
}
int colour_get_green(int colour) {
    return (colour >> 8) & 255;
}
int colour_get_blue(int colour) {
    return (colour >> 16) & 255;
}

int surface_create(int w, int h) {
    DrawState& s = st();
    drawable_size("surface_create", w, h);
    size_t id = 1;
    while (id < s.surfaces.size() && s.surfaces[id].state != SurfaceState::Free)
        ++id;
    if (id == s.surfaces.size()) s.surfaces.emplace_back();
    s.surfaces[id].state = SurfaceState::Live;
    s.surfaces[id].image.resize(w, h);
    record("surface_create",
           {static_cast<double>(w), static_cast<double>(h), static_cast<double>(id)});
    return static_cast<int>(id);
}

bool surface_exists(int id) {
    return live_surface(id) != nullptr;
}

bool surface_set_target(int id) {
    record("surface_set_target", {static_cast<double>(id)});
    if (!live_surface(id)) {
        show_debug_message("surface_set_target: surface " + std::to_string(id) + " does not exist");
        return false;
    }
    st().targets.push_back(id);
    return true;
}

bool surface_reset_target() {
    record("surface_reset_target", {});
    DrawState& s = st();
    if (s.targets.empty()) {
        show_debug_message("surface_reset_target: no surface target is set");
        return false;
    }
    s.targets.pop_back();
    return true;
}

void draw_surface(int id, float x, float y) {
    record("draw_surface", {static_cast<double>(id), x, y});
    draw_surface_scaled("draw_surface", id, x, y, 1, 1);
}

void draw_surface_stretched(int id, float x, float y, float w, float h) {
    record("draw_surface_stretched", {static_cast<double>(id), x, y, w, h});
    Surface* surf = live_surface(id);
    double sw = surf ? surf->image.width() : 1, sh = surf ? surf->image.height() : 1;
    draw_surface_scaled("draw_surface_stretched", id, x, y, w / sw, h / sh);
}

void surface_free(int id) {
    record("surface_free", {static_cast<double>(id)});
    DrawState& s = st();
    Surface* surf = find_surface(id);
    if (id == application_surface || !surf || surf->state == SurfaceState::Free) {
        show_debug_message(
            "surface_free: surface " + std::to_string(id) +
            (id == application_surface ? " is the application surface" : " does not exist"));
        return;
    }
    if (std::find(s.targets.begin(), s.targets.end(), id) != s.targets.end()) {
        show_debug_message("surface_free: surface " + std::to_string(id) +
                           " was a drawing target; target reset");
        std::erase(s.targets, id);
    }
    surf->state = SurfaceState::Free;
    // Emptied, but its memory kept for the next surface made in its place: a room's surfaces are
    // freed as it ends and made again in the next room's first step, which would otherwise wait
    // on the kernel for every page of new memory it touches.
    surf->image.resize(0, 0);
}

void surface_resize(int id, int w, int h) {
    record("surface_resize",
           {static_cast<double>(id), static_cast<double>(w), static_cast<double>(h)});
    if (id == application_surface) return;
    Surface* surf = live_surface(id);
    if (!surf) {
        show_debug_message("surface_resize: surface " + std::to_string(id) + " does not exist");
        return;
    }
    drawable_size("surface_resize", w, h);
    surf->image.resize(w, h);
}

const Image* surface_image(int id) {
    if (id == application_surface) pay_all();
    Surface* surf = live_surface(id);
    return surf ? &surf->image : nullptr;
}

void draw_lose_surfaces() {
    record("draw_lose_surfaces", {});
    DrawState& s = st();
    for (size_t id = 1; id < s.surfaces.size(); ++id)
        if (s.surfaces[id].state == SurfaceState::Live) {
            s.surfaces[id].state = SurfaceState::Lost;
            s.surfaces[id].image = Image();
        }
    s.targets.clear();
}

void draw_texture_flush() {
    record("draw_texture_flush", {});
}

void shader_set(int shader) {
    record("shader_set", {static_cast<double>(shader)});
    if (shader != 0) {
        show_debug_message("shader_set: no shader " + std::to_string(shader));
        return;
    }
    st().shader = true;
}

void shader_reset() {
    record("shader_reset", {});
    st().shader = false;
}

int shader_get_uniform(int shader, const std::string& name) {
    if (shader == 0 && name == "Offset") return 0;
    show_debug_message("shader_get_uniform: shader " + std::to_string(shader) +
                       " has no uniform \"" + name + "\"");
    return -1;
}

int shader_get_sampler_index(int shader, const std::string& name) {
    if (shader == 0 && name == "Palette") return 0;
    show_debug_message("shader_get_sampler_index: shader " + std::to_string(shader) +
                       " has no sampler \"" + name + "\"");
    return -1;
}

void shader_set_uniform_f(int handle, float value) {
    record("shader_set_uniform_f", {static_cast<double>(handle), value});
    if (handle != 0) {
        show_debug_message("shader_set_uniform_f: no uniform " + std::to_string(handle));
        return;
    }
    st().offset = value;
}

void texture_set_stage(int sampler, int texture) {
    record("texture_set_stage", {static_cast<double>(sampler), static_cast<double>(texture)});
    if (sampler != 0) {
        show_debug_message("texture_set_stage: no sampler " + std::to_string(sampler));
        return;
    }
    st().palette_texture = texture;
}

int sprite_get_texture(int spr, int sub) {
    if (!sprite_find(spr)) {
        show_debug_message("sprite_get_texture: sprite " + std::to_string(spr) + " does not exist");
        return -1;
    }
    auto& textures = st().textures;
    std::pair<int, int> key{spr, sub};
    auto it = std::find(textures.begin(), textures.end(), key);
    if (it != textures.end()) return static_cast<int>(it - textures.begin());
    textures.push_back(key);
    return static_cast<int>(textures.size()) - 1;
}

void draw_record_enable(bool on) {
    st().recording = on;
}
const std::vector<DrawCall>& draw_record() {
    return st().record;
}
void draw_record_clear() {
    st().record.clear();
}

void draw_reset() {
    st() = DrawState();
}

void Instance::draw_self() {
    if (sprite_index < 0) return; // an instance without a sprite shows nothing
    draw_sprite_ext(sprite_index, static_cast<int>(std::floor(image_index)), x, y, image_xscale,
                    image_yscale, image_angle, image_blend, image_alpha, image_index);
}

} // namespace kv
