// The glyph files of the sprite fonts: the input up to a line "%%" is the bitmap file
// glyphs_5x7.txt, the rest the glyph sprite list glyph_sprites.txt. The first glyph sprite the
// list names is made into a font of the last few characters (enough to try its sizes, and quick),
// and text is laid out with it.
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/drawing/font.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kv;
    std::string_view text = fuzz::text_of(data, size);
    size_t split = text.find("\n%%\n");
    std::string_view bitmaps = text.substr(0, split);
    std::string_view sprites = split == std::string_view::npos ? "" : text.substr(split + 4);
    fuzz::put_file("glyphs_5x7.txt", bitmaps);
    fuzz::put_file("glyph_sprites.txt", sprites);
    font_set_data_folder(fuzz::scratch_folder());

    // The first line that is not a comment.
    std::istringstream lines{std::string(sprites)};
    std::string line;
    while (std::getline(lines, line) && (line.empty() || line[0] == '#')) {
    }
    int font = font_add_sprite(std::atoi(line.c_str()), 'u', true, 1);
    if (font >= 0) {
        const Font& f = font_get(font);
        for (char32_t c : U"Az ~\u00e9")
            f.glyph(c);
    }
    font_get(0).glyph(U'A');
    return fuzz::end_run();
}
