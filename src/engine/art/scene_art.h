// Story pictures: the pictures that tell the story without words, painted as scenes of the
// game's people in their land. The intro's show (the Glimmets' tree, the hero and his friends,
// the villain coming, his curse, the land under it, the fairy, the hero's fist and his setting
// off, the magician's stage behind his own scenes, the star its first picture opens through and
// the cloud of the curse's blast), the credits' pictures of what came of it, the backdrop of the
// title menu's inner pages, and the title figure, the hero beside the logo. Which sprite's
// subimages show which scene comes from a table (data/art/scene_looks.tsv); the scenes
// themselves are drawn here, figure by figure, each figure outlined as one silhouette so that it
// reads at a glance.
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <string>

namespace kv {

// Reads the table; rows in error are skipped and reported in `error`.
bool load_scene_looks(const std::string& path, std::string& error);

// Whether a scene of that name is painted here.
bool scene_known(const std::string& name);

// Paints subimage `sub` of the sprite when the table gives it a scene; false (the picture
// untouched) otherwise.
bool paint_scene_picture(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
