// The frame scaled into a window's own pixels: where it lands (its shape kept, bars beside it),
// the copy itself, at nearest pixels into 32-bit words of the window's channel order, and what
// changed since the frame shown before, so that only that is scaled and shown again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/drawing/image.h"

namespace kv {

// A rectangle of a target, in its pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where a frame of frame_w by frame_h lands in a target of target_w by target_h: scaled by the
// largest factor that fits it in both ways, centred, the rest left to bars.
PixelRect frame_place(int frame_w, int frame_h, int target_w, int target_h);

// A 32-bit pixel word of a target: the bit each of red, green and blue starts at (a byte each)
// and the bits set in every word (the alpha channel's, so that the frame is shown opaque).
struct WordOrder {
    int red = 0, green = 8, blue = 16;
    uint32_t set = 0xff000000u;
};

// Puts the part `part` of `frame` (a rectangle of its pixels) into the rectangle `to` of a
// target of 32-bit words in `order`, whose rows start `pitch` bytes apart at `pixels`: each target
// pixel of `to` whose frame pixel at nearest pixels lies in `part` takes that pixel, and the rest
// are left as they are. Returns the rectangle of the target written. Each target pixel is written
// once and none is read: at a whole scale from 1 to 4 each frame pixel is put in the target's
// order and stored straight into every target pixel it covers (past the caches where the rows
// are 16-byte aligned); at any other scale each frame row used is put in the target's order once
// and each target row it covers looked up from it. The caller keeps `to` inside the target and
// `part` inside the frame; an empty frame, rectangle or part puts nothing.
PixelRect frame_scale(const Image& frame, PixelRect to, WordOrder order, void* pixels, int pitch,
                      PixelRect part);

// Makes `kept` (a frame of the same size as `now`) the same as `now`, copying only what differs,
// and gives the parts of the frame that differed: for each run of rows that differ, one
// rectangle from the first to the last column that differs in any of them, top to bottom.
std::vector<PixelRect> take_changes(const Image& now, Image& kept);

} // namespace kv
