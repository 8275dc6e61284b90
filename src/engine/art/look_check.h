// The check that every sprite the game draws finds its look in the looks tables, which the game's
// start holds the tables to: a looks table cut short lacks the looks of the sprites past its cut,
// and a game started on it would draw them as plain shapes.
#pragma once

#include <span>
#include <string>

#include "engine/art/frame_marks.h"
#include "engine/readers/table_file.h"

namespace kv {

// Holds the looks tables read (sprite_looks.tsv, part_looks.tsv, sprite_words.tsv and
// scene_looks.tsv of the folder `art_dir`) to the `sprites` the game draws, as the sprite table
// read gives them: every one but the terrain sheets of the world looks has a row of its own
// in them, and a part sheet its parts in part_looks.tsv (or a scene), unless no_looks.tsv lists it
// with the reason it needs none, by its number, a range first-last or its kind ("kind:mask").
// Each part of a part sheet that its figures' animations draw (`drawn_parts`) has its own part
// look or scene, and each frame of a sprite without a family look its row of part_looks.tsv,
// sprite_words.tsv or scene_looks.tsv, since a cut that takes only some of a sprite's rows leaves
// the rest of its frames drawn as plain shapes.
// Gives the faults, one "path: what" line each, or "" when there are none.
std::string sprite_look_faults(const std::string& art_dir, std::span<const CodeName> sprites,
                               const FrameMarks& drawn_parts);

} // namespace kv
