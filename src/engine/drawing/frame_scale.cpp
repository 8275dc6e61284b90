#include "engine/drawing/frame_scale.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/drawing/pixel_kernels.h"

namespace kv {

PixelRect frame_place(int frame_w, int frame_h, int target_w, int target_h) {
    if (frame_w <= 0 || frame_h <= 0 || target_w <= 0 || target_h <= 0) return {};
    // The frame fills the target the way it fits tighter; the other way is scaled alike, rounded
    // down.
    const int64_t fw = frame_w, fh = frame_h, tw = target_w, th = target_h;
    const bool width_fills = tw * fh <= th * fw;
    const int w = static_cast<int>(width_fills ? tw : fw * th / fh),
              h = static_cast<int>(width_fills ? fh * tw / fw : th);
    return {(target_w - w) / 2, (target_h - h) / 2, w, h};
}

namespace {

// Frame pixels (words with red in their low byte, one or four of them) as words in `order`.
// The helpers of the scaling loops are inlined whatever the optimisation, so that their words
// stay in registers (a call or an array of them would store and load each one again).
template <class W> [[gnu::always_inline]] inline W in_order(W w, WordOrder order) {
    return ((w & 0xffu) << order.red) | (((w >> 8) & 0xffu) << order.green) |
           (((w >> 16) & 0xffu) << order.blue) | order.set;
}

// out[i] = in[i] in `order`, for i in [0, n): four pixels at a time in the 16-byte registers.
void row_in_order(Rgba* out, const Rgba* in, int n, WordOrder order) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        drawing::Words w;
        std::memcpy(&w, in + i, sizeof w);
        w = in_order(w, order);
        std::memcpy(static_cast<void*>(out + i), &w, sizeof w);
    }
    for (; i < n; ++i)
        out[i] = std::bit_cast<Rgba>(in_order(drawing::word(in[i]), order));
}

// The J-th four of four pixel words each put K times side by side (J below K).
template <int K, int J> [[gnu::always_inline]] inline drawing::Words widened(drawing::Words w) {
    static_assert(K >= 1 && K <= 4 && J >= 0 && J < K);
    // The pixel under each of the four places: place p of the J-th four is pixel (4J + p) / K.
    return __builtin_shufflevector(w, w, (4 * J) / K, (4 * J + 1) / K, (4 * J + 2) / K,
                                   (4 * J + 3) / K);
}

// Stores four pixel words at `to`; where `stream`, past the caches (`to` then 16-byte aligned):
// the window's pixels are read next by the display server, not by the game, and a store that
// goes round the caches need not first read the line it writes.
template <bool stream>
[[gnu::always_inline]] inline void store4(unsigned char* to, drawing::Words w) {
#if defined(__SSE2__)
    if constexpr (stream) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), reinterpret_cast<__m128i>(w));
        return;
    }
#endif
    std::memcpy(to, &w, sizeof w);
}

// Stores the K fours of `w` widened at `out`, in each of the K rows from there `pitch` apart.
template <int K, bool stream, int... J>
[[gnu::always_inline]] inline void store_widened(drawing::Words w, unsigned char* out,
                                                 ptrdiff_t pitch,
                                                 std::integer_sequence<int, J...>) {
    const drawing::Words wide[K] = {widened<K, J>(w)...};
    for (int r = 0; r < K; ++r)
        (store4<stream>(out + r * pitch + J * sizeof(drawing::Words), wide[J]), ...);
}

// One frame row scaled K times into the K target rows from `out`, `pitch` apart.
template <int K, bool stream>
[[gnu::always_inline]] inline void scale_row(const Rgba* in, int n, WordOrder order,
                                             unsigned char* out, ptrdiff_t pitch) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        drawing::Words w;
        std::memcpy(&w, in + i, sizeof w);
        store_widened<K, stream>(in_order(w, order), out + i * K * 4, pitch,
                                 std::make_integer_sequence<int, K>());
    }
    for (; i < n; ++i) {
        const uint32_t w = in_order(drawing::word(in[i]), order);
        for (int r = 0; r < K; ++r)
            for (int j = 0; j < K; ++j)
                std::memcpy(out + r * pitch + (i * K + j) * 4, &w, sizeof w);
    }
}

// The part of the frame scaled K times (K from 1 to 4) in one pass: each of its rows in `order`,
// each pixel K times side by side, stored straight into the K target rows it covers, four frame
// pixels at a time in the 16-byte registers. `base` is the target pixel of the frame's (0, 0).
template <int K>
void scale_whole(const Image& frame, PixelRect part, WordOrder order, unsigned char* base,
                 ptrdiff_t pitch) {
    unsigned char* const left = base + static_cast<ptrdiff_t>(part.x) * K * 4;
    const bool aligned = reinterpret_cast<uintptr_t>(left) % 16 == 0 && pitch % 16 == 0;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const Rgba* in = frame.row(y) + part.x;
        unsigned char* out = left + static_cast<ptrdiff_t>(y) * K * pitch;
        if (aligned)
            scale_row<K, true>(in, part.w, order, out, pitch);
        else
            scale_row<K, false>(in, part.w, order, out, pitch);
    }
#if defined(__SSE2__)
    _mm_sfence(); // the streamed stores are seen before whatever the caller does next
#endif
}

// The target pixels [first, end) of a target `t` long whose frame pixels, of a frame `f` long,
// lie in [a, b): target pixel i takes frame pixel i * f / t.
std::pair<int, int> covered(int a, int b, int f, int t) {
    const auto up = [&](int v) {
        return static_cast<int>((static_cast<int64_t>(v) * t + f - 1) / f);
    };
    return {up(a), up(b)};
}

// Where two rows of n pixels first differ (n where they do not), and the end of the last place
// where they differ (0 where they do not): four pixels at a time, then one by one.
int first_difference(const Rgba* a, const Rgba* b, int n) {
    int i = 0;
    while (i + 4 <= n && std::memcmp(a + i, b + i, 4 * sizeof(Rgba)) == 0)
        i += 4;
    while (i < n && drawing::word(a[i]) == drawing::word(b[i]))
        ++i;
    return i;
}
int difference_end(const Rgba* a, const Rgba* b, int n) {
    int i = n;
    while (i >= 4 && std::memcmp(a + i - 4, b + i - 4, 4 * sizeof(Rgba)) == 0)
        i -= 4;
    while (i > 0 && drawing::word(a[i - 1]) == drawing::word(b[i - 1]))
        --i;
    return i;
}

} // namespace

PixelRect frame_scale(const Image& frame, PixelRect to, WordOrder order, void* pixels, int pitch,
                      PixelRect part) {
    if (frame.empty() || to.w <= 0 || to.h <= 0 || part.w <= 0 || part.h <= 0) return {};
    const int fw = frame.width(), fh = frame.height();
    auto* base = static_cast<unsigned char*>(pixels) + static_cast<ptrdiff_t>(to.y) * pitch +
                 static_cast<ptrdiff_t>(to.x) * 4;
    const auto [x0, x1] = covered(part.x, part.x + part.w, fw, to.w);
    const auto [y0, y1] = covered(part.y, part.y + part.h, fh, to.h);
    const PixelRect written{to.x + x0, to.y + y0, x1 - x0, y1 - y0};
    // The window sizes the game chooses are whole multiples of its screen.
    const int whole = to.w / fw;
    if (to.w == fw * whole && to.h == fh * whole) {
        switch (whole) {
        case 1:
            scale_whole<1>(frame, part, order, base, pitch);
            return written;
        case 2:
            scale_whole<2>(frame, part, order, base, pitch);
            return written;
        case 3:
            scale_whole<3>(frame, part, order, base, pitch);
            return written;
        case 4:
            scale_whole<4>(frame, part, order, base, pitch);
            return written;
        default:
            break;
        }
    }
    // The frame's column under each target column written.
    std::vector<int> column(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        column[static_cast<size_t>(x - x0)] = static_cast<int>(static_cast<int64_t>(x) * fw / to.w);
    // The part of a frame row in the target's order, from which each target row it covers is
    // looked up: the target is only written, never read back.
    std::vector<Rgba> ordered(static_cast<size_t>(fw));
    int made = -1; // the frame row `ordered` holds
    for (int y = y0; y < y1; ++y) {
        const int from = static_cast<int>(static_cast<int64_t>(y) * fh / to.h);
        if (from != made) {
            made = from;
            row_in_order(ordered.data() + part.x, frame.row(from) + part.x, part.w, order);
        }
        drawing::look_up(reinterpret_cast<Rgba*>(base + static_cast<ptrdiff_t>(y) * pitch + x0 * 4),
                         ordered.data(), column.data(), x1 - x0, fw);
    }
    return written;
}

std::vector<PixelRect> take_changes(const Image& now, Image& kept) {
    std::vector<PixelRect> parts;
    const int w = now.width();
    const size_t row_bytes = static_cast<size_t>(w) * sizeof(Rgba);
    int band_top = -1, band_left = w, band_end = 0; // the run of changed rows under way
    for (int y = 0; y <= now.height(); ++y) {
        // Most rows are as they were: the library's comparison of the whole row tells them.
        const bool changed =
            y < now.height() && std::memcmp(now.row(y), kept.row(y), row_bytes) != 0;
        if (changed) {
            const Rgba* a = now.row(y);
            Rgba* b = kept.row(y);
            const int left = first_difference(a, b, w), end = difference_end(a, b, w);
            std::memcpy(static_cast<void*>(b + left), a + left,
                        static_cast<size_t>(end - left) * sizeof(Rgba));
            if (band_top < 0) band_top = y;
            band_left = std::min(band_left, left);
            band_end = std::max(band_end, end);
        } else if (band_top >= 0) {
            parts.push_back({band_left, band_top, band_end - band_left, y - band_top});
            band_top = -1;
            band_left = w;
            band_end = 0;
        }
    }
    return parts;
}

} // namespace kv
