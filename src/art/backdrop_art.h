// Backdrop looks: the pictures of the background and foreground layers of a world, painted with
// that world's motifs (snowy peaks and pines, stalactites and crystals, cream hills and candles,
// ...), in the world's palette. The palette table (data/art/backdrop_palettes.tsv) names the
// worlds, and gives each its palette and the painter of its motifs; the painters are the
// runtime's, the worlds the tables'. What a layer is for comes from a table
// (data/art/backdrop_layers.tsv: a sprite's subimage and its role); which world's motifs it
// carries from its backdrop look (data/art/sprite_looks.tsv, family `backdrop`, the shape naming
// the world), or from the table's row where one sheet holds pictures of several worlds.
//
// Every shape is placed at even spacings or in whole periods across the picture's width (and,
// for layers tiled both ways, its height), so that copies side by side join without a seam.
#pragma once

#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"

#include <span>
#include <string>

namespace kv {

// Reads the worlds' palettes (data/art/backdrop_palettes.tsv), before the sprite looks whose
// backdrops name those worlds; rows in error are skipped and reported in `error`.
bool load_backdrop_palettes(const std::string& path, std::string& error);

// The worlds' motifs a backdrop look may name (besides "world", a plain palette): those of the
// palette table.
bool backdrop_motif_known(const std::string& motif);

// Reads the layer table; rows in error are skipped and reported in `error`.
bool load_backdrop_layers(const std::string& path, std::string& error);

// The faults of a layer table that lacks the role of a subimage of a layer sprite (a background,
// backdrop or foreground with a backdrop look) of a world other than the forest painter's, whose
// plain layers paint their own motifs: "path: lacks ...", or "" when it lacks none. A table cut
// short lacks the rows past its cut, whose pictures would be painted as plain layers.
// `sprites` are the sprites the game draws.
std::string backdrop_layer_faults(const std::string& path, std::span<const CodeName> sprites);

// The world whose motifs subimage `sub` of a background, backdrop or foreground sprite carries
// (as the palette table names it), or "" for a plain palette or a sprite of no world.
std::string backdrop_motif(int sprite, int sub);

// Whether the sprite's backdrop look names a world of the forest painter, whose plain layers
// (those the layer table gives no role, layer_art.h) hold trees and a leaf canopy too.
bool backdrop_is_forest(int sprite);

// Paints subimage `sub` of a background, backdrop or foreground sprite when the table gives it a
// role and it has motifs to carry; false (the picture untouched) otherwise.
bool paint_backdrop_layer(Image& img, const SpriteInfo& info, int sub);

} // namespace kv
