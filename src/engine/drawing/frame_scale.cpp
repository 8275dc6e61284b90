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

} // namespace

void frame_scale(const Image& frame, PixelRect to, WordOrder order, void* pixels, int pitch) {
    if (frame.empty() || to.w <= 0 || to.h <= 0) return;
    const int fw = frame.width(), fh = frame.height();
    // The frame's column under each target column of the rectangle.
    std::vector<int> column(static_cast<size_t>(to.w));
    for (int x = 0; x < to.w; ++x)
        column[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * fw / to.w);
    // A frame row in the target's order, from which its target rows are looked up.
    std::vector<Rgba> ordered(static_cast<size_t>(fw));
    auto* base = static_cast<unsigned char*>(pixels) + static_cast<ptrdiff_t>(to.y) * pitch +
                 static_cast<ptrdiff_t>(to.x) * 4;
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
