// Fonts: sprite fonts made with font_add_sprite, and font 0, the built-in default.
//
// A sprite font takes its glyphs from the subimages of a sprite: subimage i is the character
// first_char + i. The glyph sprites the game names (listed in data/fonts/glyph_sprites.txt) are
// ours: font_add_sprite draws their pictures from the 5 x 7 bitmap font in
// data/fonts/glyphs_5x7.txt, for the characters from first_char to '~', and sets the sprite's
// size and frame count to fit. Any other sprite is used with the pictures it has.
//
// Metrics:
// - The line height is the glyph sprite's height.
// - Proportional: a glyph is placed so that its first inked column (alpha above 0) sits at the
//   pen, and the pen moves on by its inked width plus the separation.
// - Not proportional: every glyph is placed at the pen, which moves on by the sprite's width
//   plus the separation.
// - A character the font lacks (the space, when the font starts at '!') draws nothing and moves
//   the pen on by 0.4 of the line height in a proportional font, or like any glyph otherwise.
#pragma once

#include "engine/drawing/image.h"

#include <string>
#include <vector>

namespace kv {

// Returns the new font's id (1, 2, ...), or -1 when the sprite does not exist.
int font_add_sprite(int spr, int first_char, bool proportional, int separation);

// Where the glyph data files are read from (data/fonts by default); read on first use.
void font_set_data_folder(const std::string& folder);

// One character of a font as draw_text lays it out.
struct GlyphLayout {
    const Image* image = nullptr; // nullptr: nothing to draw
    int offset = 0;               // where the picture goes, relative to the pen
    int advance = 0;              // how far the pen moves on
};

class Font {
  public:
    // A character code (a Unicode code point) of this font.
    GlyphLayout glyph(char32_t c) const;
    int line_height() const { return cell_height_; }

  private:
    friend const Font& font_get(int font);
    friend int font_add_sprite(int, int, bool, int);
    const Image* picture(int index) const;

    int sprite_ = -1; // -1: the built-in font, whose pictures are `own_`
    int first_ = 32;
    bool proportional_ = true;
    int separation_ = 0;
    int cell_width_ = 0, cell_height_ = 0;
    std::vector<int> ink_left_, ink_width_; // per glyph; ink_width_ 0: no ink
    std::vector<Image> own_;
};

// The font with that id; font 0 for an id that names no font.
const Font& font_get(int font);
bool font_exists(int font);

} // namespace kv
