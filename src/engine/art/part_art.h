// The looks of the part sheets, whose subimages are the parts of a cut-out figure. A table
// (data/art/part_looks.tsv) gives chosen subimages a shape of a given size centred on the
// subimage's origin, in a given colour (or one of the sheet's own), and a role, so that the
// parts of a figure read as head, body, limbs and hands. A subimage no row covers takes the
// default part look: a different shape in turn (ellipse, rounded box, triangle, limb-like
// capsule) in a colour of its own, or its family's look (family_art.h).
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <string>

namespace kv {

// Reads the part looks, whose rows name their sprites as the sprite registry does (read the
// sprite table first); rows in error, an unknown sprite name among them, are skipped and reported
// in `error`. Pictures already made are not made again here: the caller clears them.
bool read_part_looks(const std::string& path, std::string& error);

// Paints subimage `sub` of the sprite in its part look into `img` (new and clear) when the
// table gives it one; false (the picture untouched) otherwise.
bool paint_part_look(Image& img, const SpriteInfo& info, int sub);

// Paints subimage `sub` of a part sheet: its part look, or else the default part look.
void paint_part_sheet(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
