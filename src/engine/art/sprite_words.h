// Words and marks painted into placeholder pictures: sprites that stand for something a player
// must read (the title, the start prompt, world banners, signs, the health pips) carry their
// words or their mark in the picture itself, so that the code that draws them stays as it is.
//
// The table (data/art/sprite_words.tsv) gives, for subimages of a sprite, a plate painted first
// (the frame cleared, a panel, a disc or a ring) and a text drawn over it with the game's 5 x 7
// glyphs, white letters with a dark outline tinted by the row's ink, at the largest scale up to
// the row's that fits the frame. A text may name a word defined by the game, "{world0}" for
// instance, which is replaced by that word when the picture is made.
#pragma once

#include "engine/art/frame_marks.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"

#include <string>
#include <vector>

namespace kv {

// Reads the table; rows with faults are reported in `error` and left out. Read it before the
// pictures are made: a picture made earlier keeps the words it had.
bool load_sprite_words(const std::string& path, std::string& error);

// Defines the word that "{key}" in a text stands for (an undefined key stays as written).
// Marks every frame the table paints words on.
void mark_sprite_words_frames(FrameMarks& marks);

void sprite_words_define(const std::string& key, const std::string& word);

// Paints the plates and the words of the rows covering subimage `sub` of the sprite into its
// placeholder picture, in the table's order; does nothing when no row covers it.
void paint_sprite_words(Image& img, const SpriteInfo& info, int sub);
// Writes one line of `text` in the game's small letters over `img`, as the words on pictures are
// written at their own size: their white body in `ink` and their outline a dark shade of it,
// centred on x = `cx` with its top at row `top`.
void paint_text_line(Image& img, const std::string& text, int cx, int top, Rgba ink);

} // namespace kv
