// The ink state of a draw call: the pen that puts a draw's source pixels on the target through
// the drawing state's blend mode, colour-write mask and palette shader, with the call's tint and
// alpha; and the inked copies that keep a picture premultiplied for an ink it is drawn with
// again and again.
#pragma once

#include "engine/drawing/draw_state.h"
#include "engine/drawing/image.h"
#include "engine/drawing/pixel_kernels.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kv::drawing {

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
    bool palette_lut();

    static constexpr Rgba kOpaqueWhite{255, 255, 255, 255};
    Rgba tint_;
    uint8_t alpha_;
    bool subtract_ = false;
    std::array<bool, 4> write_{};
    bool all_write_ = true;
    bool palette_ = false;
    std::vector<Rgba> lut_; // filled only while the palette shader is set: most draws need none
};

// Frames begun (draw_frame_begin counts them).
extern uint64_t g_frames;

// The premultiplied pixels of `src` for the ink (Faded, Tinted or Masked), row after row, or
// nullptr where no copy is kept for it (yet). `now`: the copy is made at once, not on a draw in
// a later frame than the first with the ink (draw_prepare_ink).
const Rgba* inked_copy(const Image& src, const Ink& k, bool now = false);

} // namespace kv::drawing
