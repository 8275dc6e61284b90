#include "engine/drawing/frame_scale.h"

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

// The frame scaled K times (K from 1 to 4) in one pass: each frame row in `order`, each pixel K
// times side by side, stored straight into the K target rows it covers, four frame pixels at a
// time in the 16-byte registers.
template <int K>
void scale_whole(const Image& frame, WordOrder order, unsigned char* base, ptrdiff_t pitch) {
    const bool aligned = reinterpret_cast<uintptr_t>(base) % 16 == 0 && pitch % 16 == 0;
    const int n = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        unsigned char* out = base + y * K * pitch;
        if (aligned)
            scale_row<K, true>(frame.row(y), n, order, out, pitch);
        else
            scale_row<K, false>(frame.row(y), n, order, out, pitch);
    }
#if defined(__SSE2__)
    _mm_sfence(); // the streamed stores are seen before whatever the caller does next
#endif
}

} // namespace

void frame_scale(const Image& frame, PixelRect to, WordOrder order, void* pixels, int pitch) {
    if (frame.empty() || to.w <= 0 || to.h <= 0) return;
    const int fw = frame.width(), fh = frame.height();
    auto* base = static_cast<unsigned char*>(pixels) + static_cast<ptrdiff_t>(to.y) * pitch +
                 static_cast<ptrdiff_t>(to.x) * 4;
    // The window sizes the game chooses are whole multiples of its screen.
    const int whole = to.w / fw;
    if (to.w == fw * whole && to.h == fh * whole) {
        switch (whole) {
        case 1:
            return scale_whole<1>(frame, order, base, pitch);
        case 2:
            return scale_whole<2>(frame, order, base, pitch);
        case 3:
            return scale_whole<3>(frame, order, base, pitch);
        case 4:
            return scale_whole<4>(frame, order, base, pitch);
        default:
            break;
        }
    }
    // The frame's column under each target column of the rectangle.
    std::vector<int> column(static_cast<size_t>(to.w));
    for (int x = 0; x < to.w; ++x)
        column[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * fw / to.w);
    // A frame row in the target's order, from which each target row it covers is looked up:
    // the target is only written, never read back.
    std::vector<Rgba> ordered(static_cast<size_t>(fw));
    int made = -1; // the frame row `ordered` holds
    for (int y = 0; y < to.h; ++y) {
        const int from = static_cast<int>(static_cast<int64_t>(y) * fh / to.h);
        if (from != made) {
            made = from;
            row_in_order(ordered.data(), frame.row(from), fw, order);
        }
        drawing::look_up(reinterpret_cast<Rgba*>(base + static_cast<ptrdiff_t>(y) * pitch),
                         ordered.data(), column.data(), to.w, fw);
    }
}

} // namespace kv
