// Sprites an artist can replace: a sprite's pictures come from `FOLDER/<sprite name>.png` when
// that file is there, its frames side by side at the sprite's size (frame k at x = k * width),
// each drawn at the sprite's origin as a made picture would be; else from its look. A file that
// cannot be read or is not frames x width by height is refused with one line in the debug log,
// and the look is used. The game's own strips live in data/art/sprites/: a few of its sprites
// have one, every other keeps its look.
#pragma once

#include <string>

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

namespace kv {

// Where the strips are looked for; "" (the default) looks nowhere. Forgets the strips read so far.
void sprite_strips_set_folder(const std::string& folder);
const std::string& sprite_strips_folder();

// Subimage `sub` of the sprite from its strip, or nullptr when it has none (or a bad one). The
// strip is read on the sprite's first picture and kept.
const Image* sprite_strip_frame(const SpriteInfo& info, int sub);

// Reads an RGBA picture of `width` x `height` pixels (both above 0) from a PNG file; false with
// `error` saying why, a file of another size among the faults.
bool read_png(const std::string& path, int width, int height, Image& out, std::string& error);

} // namespace kv
