// The pen's palette row and the inked copies of pictures.
#include "engine/drawing/pen.h"

#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kv::drawing {

namespace {

constexpr double kPaletteRows = 256; // "Offset" = row / 256

// An inked copy is made for a picture of at most kInkedLargest pixels once it is drawn with one
// ink in a later frame than the first that drew it so, while its pixels stay as they are, and
// kept for at most kInkedCopies inks a picture (the least lately used gives way): a fade whose
// alpha moves every step never makes one, nor do two lights whose hue turns every step drawn
// with the same colour in one frame, and a large picture (a backdrop's) is blended as it is.
constexpr size_t kInkedCopies = 4;
constexpr int kInkedLargest = 128 * 128;
uint64_t g_inked_uses = 0;

} // namespace

uint64_t g_frames = 0;

bool Pen::palette_lut() {
    const DrawState& s = st();
    if (s.palette_texture < 0 || static_cast<size_t>(s.palette_texture) >= s.textures.size())
        return false;
    auto [spr, sub] = s.textures[static_cast<size_t>(s.palette_texture)];
    int frames = std::max(1, sprite_get_number(spr));
    const Image* sheet = sprite_frame_image(spr, ((sub % frames) + frames) % frames);
    if (!sheet || sheet->empty()) return false;
    int row =
        std::clamp(static_cast<int>(std::lround(s.offset * kPaletteRows)), 0, sheet->height() - 1);
    lut_.resize(256);
    for (int red = 0; red < 256; ++red)
        lut_[static_cast<size_t>(red)] = sheet->at(red * sheet->width() / 256, row);
    return true;
}

const Rgba* inked_copy(const Image& src, const Ink& k, bool now) {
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

} // namespace kv::drawing
