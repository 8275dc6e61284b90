// The plain looks of the background, backdrop and foreground sprites, for the pictures the layer
// table gives no role (backdrop_art.h paints those it does): a background's first subimage an
// opaque gradient with soft diagonal bands (the sky of a parallax set) and the others a hilly
// silhouette band along the bottom, lower for higher subimages; every subimage of a backdrop a
// gradient like that sky; a foreground a band along the bottom of a wide frame or a strip down
// the side of a tall one. In a world of the forest painter the sky also holds pale hills, trees
// and the leaf canopy, and the bands trees and low bushes. Colours come from the sprite's
// backdrop look where it has one, else from a hash of its number.
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

namespace kv {

void paint_plain_background(Image& img, const SpriteInfo& info, int sub);
void paint_plain_backdrop(Image& img, const SpriteInfo& info, int sub);
void paint_plain_foreground(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
