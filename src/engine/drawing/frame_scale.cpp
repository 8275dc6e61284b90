#include "engine/drawing/frame_scale.h"

#include <bit>
#include <cstring>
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
template <class W> W in_order(W w, WordOrder order) {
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

// Four pixel words, each K times side by side: K words of four.
template <int K> void widen(drawing::Words w, drawing::Words (&wide)[K]) {
    if constexpr (K == 1) {
        wide[0] = w;
    } else if constexpr (K == 2) {
        wide[0] = __builtin_shufflevector(w, w, 0, 0, 1, 1);
        wide[1] = __builtin_shufflevector(w, w, 2, 2, 3, 3);
    } else if constexpr (K == 3) {
        wide[0] = __builtin_shufflevector(w, w, 0, 0, 0, 1);
        wide[1] = __builtin_shufflevector(w, w, 1, 1, 2, 2);
        wide[2] = __builtin_shufflevector(w, w, 2, 3, 3, 3);
    } else {
        static_assert(K == 4);
        wide[0] = __builtin_shufflevector(w, w, 0, 0, 0, 0);
        wide[1] = __builtin_shufflevector(w, w, 1, 1, 1, 1);
        wide[2] = __builtin_shufflevector(w, w, 2, 2, 2, 2);
        wide[3] = __builtin_shufflevector(w, w, 3, 3, 3, 3);
    }
}

// The frame scaled K times (K from 1 to 4): each frame row in `order`, each pixel K times side
// by side, stored straight into the K target rows it covers, four frame pixels at a time in the
// 16-byte registers.
template <int K>
void scale_whole(const Image& frame, WordOrder order, unsigned char* base, ptrdiff_t pitch) {
    const int n = frame.width();
    for (int y = 0; y < frame.height(); ++y) {
        const Rgba* in = frame.row(y);
        unsigned char* out = base + y * K * pitch;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            drawing::Words w;
            std::memcpy(&w, in + i, sizeof w);
            drawing::Words wide[K];
            widen<K>(in_order(w, order), wide);
            for (int r = 0; r < K; ++r)
                std::memcpy(out + r * pitch + i * K * 4, wide, sizeof wide);
        }
        for (; i < n; ++i) {
            const uint32_t w = in_order(drawing::word(in[i]), order);
            for (int r = 0; r < K; ++r)
                for (int j = 0; j < K; ++j)
                    std::memcpy(out + r * pitch + (i * K + j) * 4, &w, sizeof w);
        }
    }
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
    // A frame row in the target's order, from which its target rows are looked up.
    std::vector<Rgba> ordered(static_cast<size_t>(fw));
    int made = -1; // the frame row the last target row was made from
    for (int y = 0; y < to.h; ++y) {
        unsigned char* row = base + static_cast<ptrdiff_t>(y) * pitch;
        const int from = static_cast<int>(static_cast<int64_t>(y) * fh / to.h);
        if (from == made) {
            std::memcpy(row, row - pitch, static_cast<size_t>(to.w) * 4);
            continue;
        }
        made = from;
        row_in_order(ordered.data(), frame.row(from), fw, order);
        drawing::look_up(reinterpret_cast<Rgba*>(row), ordered.data(), column.data(), to.w, fw);
    }
}

} // namespace kv
