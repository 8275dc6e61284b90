#include "engine/drawing/font.h"

#include "engine/core/log.h"
#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/files.h"

#include "kavlin_data_dir.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace kv {

namespace {

constexpr int kGlyphColumns = 5, kGlyphRows = 7;
constexpr char32_t kFirstPrintable = 32, kLastPrintable = 126;
constexpr double kSpaceOfLineHeight = 0.4; // a missing character's advance in a proportional font

// What the glyph files may ask for. A glyph picture is about 6 * scale + right pixels wide and
// 7 * scale + 3 high: these bounds keep every picture well within a screen.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kMaxGlyphScale = 8;
constexpr int kMaxGlyphRight = 32;
constexpr int kMaxGlyphSprite = 65535;

// Glyph colours. The body is white so that the draw colour tints it as it is; the outline's red
// channel is low, so that the palette-swap shader maps it to the dark end of a palette row while
// the body takes the bright end.
constexpr Rgba kBody{255, 255, 255, 255};
constexpr Rgba kOutline{48, 48, 48, 255};
constexpr Rgba kShadow{0, 0, 0, 150};

// Rows of a 5 x 7 glyph, bit 4 the leftmost column.
using Bitmap = std::array<uint8_t, kGlyphRows>;

struct GlyphStyle {
    int scale = 1;
    bool bold = false;
    int right = 2;
};

// The built-in font: 5 x 7 glyphs at scale 1, proportional, no separation.
constexpr GlyphStyle kDefaultStyle{1, false, 2};

struct GlyphData {
    bool loaded = false;
    bool have_bitmaps = false;
    std::unordered_map<char32_t, Bitmap> bitmaps;
    std::unordered_map<int, GlyphStyle> sprites; // glyph sprites by number
};

std::string& data_folder() {
    static std::string folder = std::string(KAVLIN_DATA_DIR) + "/fonts";
    return folder;
}

GlyphData& glyph_data() {
    static GlyphData data;
    return data;
}

void report(const std::string& path, int line, const std::string& what) {
    show_debug_message(path + ":" + std::to_string(line) + ": " + what);
}

// The text of a glyph file; false (with a log line ending in `consequence`) when it cannot be
// read.
bool open_glyph_file(const std::string& path, std::string& text, const std::string& consequence) {
    const std::string fault = read_file_capped(path, kDataFileLimit, text);
    if (!fault.empty()) {
        show_debug_message(fault + ": " + consequence);
        return false;
    }
    return true;
}

// Takes the next line of `rest` (as getline does: up to a '\n', which is dropped); false when
// nothing is left.
bool next_line(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return true;
}

// The character code of a line "glyph CODE", read as a stream reads a word and then a number:
// blanks before each, an optional sign, the digits; what follows them is not looked at. -1 for
// a line of another form or a number beyond a long's range.
long glyph_code(std::string_view line) {
    auto skip_blanks = [&line] {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
    };
    skip_blanks();
    size_t word = 0;
    while (word < line.size() && !std::isspace(static_cast<unsigned char>(line[word])))
        ++word;
    if (line.substr(0, word) != "glyph") return -1;
    line.remove_prefix(word);
    skip_blanks();
    if (!line.empty() && line.front() == '+' && line.size() > 1 && line[1] != '-')
        line.remove_prefix(1);
    long code = -1;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), code);
    return error == std::errc() ? code : -1;
}

void read_bitmaps(GlyphData& data) {
    std::string path = data_folder() + "/glyphs_5x7.txt", file;
    if (!open_glyph_file(path, file, "every character is drawn as a block")) return;
    data.have_bitmaps = true;
    std::string_view rest = file, text;
    int line = 0;
    while (next_line(rest, text)) {
        ++line;
        if (text.empty() || text[0] == '#') continue;
        const long code = glyph_code(text);
        if (code < 0 || code > static_cast<long>(kLastCodePoint)) {
            report(path, line, "expected \"glyph CODE\" with a character code of 0 to 1114111");
            continue;
        }
        Bitmap rows{};
        int first_line = line;
        bool ok = true;
        for (int r = 0; r < kGlyphRows && ok; ++r) {
            ok = next_line(rest, text);
            ++line;
            ok = ok && text.size() >= kGlyphColumns;
            for (int c = 0; ok && c < kGlyphColumns; ++c) {
                if (text[static_cast<size_t>(c)] == 'X')
                    rows[static_cast<size_t>(r)] |= 1 << (kGlyphColumns - 1 - c);
                else if (text[static_cast<size_t>(c)] != '.')
                    ok = false;
            }
        }
        if (!ok) {
            report(path, line,
                   "glyph " + std::to_string(code) + " (line " + std::to_string(first_line) +
                       ") needs 7 rows of 5 columns of X and .");
            continue;
        }
        data.bitmaps[static_cast<char32_t>(code)] = rows;
    }
}

void read_glyph_sprites(GlyphData& data) {
    std::string path = data_folder() + "/glyph_sprites.txt", file;
    if (!open_glyph_file(path, file, "the game's fonts use the pictures of their sprites")) return;
    std::string_view rest = file, text;
    int line = 0;
    while (next_line(rest, text)) {
        ++line;
        if (text.empty() || text[0] == '#') continue;
        std::istringstream row{std::string(text)};
        int spr = 0, scale = 0, bold = 0, right = 0;
        if (!(row >> spr >> scale >> bold >> right) || spr < 0 || spr > kMaxGlyphSprite ||
            scale < 1 || scale > kMaxGlyphScale || right < 2 || right > kMaxGlyphRight ||
            (bold != 0 && bold != 1)) {
            report(path, line,
                   "expected: sprite (0 to " + std::to_string(kMaxGlyphSprite) + "), scale (1 to " +
                       std::to_string(kMaxGlyphScale) + "), bold (0 or 1), right (2 to " +
                       std::to_string(kMaxGlyphRight) + ")");
            continue;
        }
        data.sprites[spr] = {scale, bold == 1, right};
    }
}

const GlyphData& loaded_glyph_data() {
    GlyphData& data = glyph_data();
    if (!data.loaded) {
        data.loaded = true;
        read_bitmaps(data);
        read_glyph_sprites(data);
    }
    return data;
}

// The glyph of a character; without the bitmap file every printable character is a full block,
// so that text still shows where it is.
Bitmap bitmap_of(char32_t c) {
    const GlyphData& data = loaded_glyph_data();
    auto it = data.bitmaps.find(c);
    if (it != data.bitmaps.end()) return it->second;
    Bitmap blank{};
    if (!data.have_bitmaps && c > kFirstPrintable && c <= kLastPrintable)
        blank.fill((1 << kGlyphColumns) - 1);
    return blank;
}

int glyph_width(const GlyphStyle& s) {
    return 1 + (kGlyphColumns + (s.bold ? 1 : 0)) * s.scale + s.right;
}
int glyph_height(const GlyphStyle& s) {
    return kGlyphRows * s.scale + 3;
}

// The first and last columns of a glyph's body in its picture, -1 and -1 for a glyph without
// ink: the body of character column c starts at picture column 1 + c * scale, and a bold glyph
// has each inked column doubled to its right.
std::pair<int, int> body_columns(const Bitmap& bits, const GlyphStyle& s) {
    int inked = 0; // bit 4 the leftmost column
    for (uint8_t row : bits)
        inked |= row;
    if (!inked) return {-1, -1};
    int first = 0, last = kGlyphColumns - 1;
    while (!(inked >> (kGlyphColumns - 1 - first) & 1))
        ++first;
    while (!(inked >> (kGlyphColumns - 1 - last) & 1))
        --last;
    if (s.bold) ++last;
    return {1 + first * s.scale, 1 + (last + 1) * s.scale - 1};
}

// The first inked column and the inked width of a glyph's picture (0, 0 when it has no ink), as
// ink_columns finds them in the picture below: the outline's column left of the body, and the
// shadow strip along the bottom out to the right margin.
std::pair<int, int> glyph_ink(const Bitmap& bits, const GlyphStyle& s) {
    const auto [left, right] = body_columns(bits, s);
    if (right < 0) return {0, 0};
    return {left - 1, std::min(glyph_width(s) - 1, right + s.right) - (left - 1) + 1};
}

// A glyph picture: the letter in white at (1, 1), a 1 pixel dark outline round it, a soft shadow
// one pixel down and right, and a shadow strip along the bottom row from the outline's left
// column to the end of the right margin, which gives a proportional font its spacing.
Image make_glyph(const Bitmap& bits, const GlyphStyle& s) {
    int w = glyph_width(s), h = glyph_height(s);
    std::vector<uint8_t> body(static_cast<size_t>(w) * h, 0);
    auto at = [&](std::vector<uint8_t>& m, int x, int y) -> uint8_t& {
        return m[static_cast<size_t>(y) * w + x];
    };
    int left_edge = w, right_edge = -1;
    for (int r = 0; r < kGlyphRows; ++r)
        for (int c = 0; c < kGlyphColumns + (s.bold ? 1 : 0); ++c) {
            auto on = [&](int col) {
                return col >= 0 && col < kGlyphColumns &&
                       (bits[r] >> (kGlyphColumns - 1 - col) & 1);
            };
            if (!on(c) && !(s.bold && on(c - 1))) continue;
            for (int dy = 0; dy < s.scale; ++dy)
                for (int dx = 0; dx < s.scale; ++dx) {
                    int x = 1 + c * s.scale + dx;
                    at(body, x, 1 + r * s.scale + dy) = 1;
                    left_edge = std::min(left_edge, x);
                    right_edge = std::max(right_edge, x);
                }
        }
    Image img(w, h);
    if (right_edge < 0) return img;
    // The outline: every other pixel next to the body. The body and its outline together are the
    // body spread by a pixel each way: across each row first, then down the columns.
    std::vector<uint8_t> across(body.size(), 0), inked(body.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(across, x, y) =
                at(body, x, y) | (x > 0 && at(body, x - 1, y)) | (x + 1 < w && at(body, x + 1, y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(inked, x, y) = at(across, x, y) | (y > 0 && at(across, x, y - 1)) |
                              (y + 1 < h && at(across, x, y + 1));
    for (int y = 0; y < h; ++y) {
        Rgba* to = img.row(y);
        for (int x = 0; x < w; ++x) {
            if (at(body, x, y))
                to[x] = kBody;
            else if (at(inked, x, y))
                to[x] = kOutline;
            else if (x > 0 && y > 0 && at(inked, x - 1, y - 1))
                to[x] = kShadow;
        }
    }
    Rgba* bottom = img.row(h - 1);
    for (int x = left_edge - 1; x <= right_edge + s.right && x < w; ++x)
        if (!bottom[x].a) bottom[x] = kShadow;
    return img;
}

std::vector<Bitmap> bitmaps_of(char32_t first, int count) {
    std::vector<Bitmap> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(bitmap_of(first + static_cast<char32_t>(i)));
    return out;
}

std::vector<Image> make_glyphs(char32_t first, int count, const GlyphStyle& style) {
    std::vector<Image> out;
    out.reserve(static_cast<size_t>(count));
    for (const Bitmap& bits : bitmaps_of(first, count))
        out.push_back(make_glyph(bits, style));
    return out;
}

// Sets the pictures of one of the game's glyph sprites for the characters from `first` to '~',
// each drawn on its first use, and makes the sprite's table entry fit them: the glyphs' bitmaps.
std::vector<Bitmap> build_glyph_sprite(int spr, int first, const GlyphStyle& style) {
    int count = std::max(1, static_cast<int>(kLastPrintable) + 1 - first);
    SpriteInfo info;
    if (const SpriteInfo* old = sprite_find(spr)) info = *old;
    info.number = spr;
    info.frames = count;
    info.width = glyph_width(style);
    info.height = glyph_height(style);
    info.xorig = info.yorig = 0;
    info.bbox_left = info.bbox_top = 0;
    info.bbox_right = info.width - 1;
    info.bbox_bottom = info.height - 1;
    sprite_add(info);
    std::vector<Bitmap> bits = bitmaps_of(static_cast<char32_t>(std::max(first, 0)), count);
    sprite_set_frame_maker(spr, count, [bits, style](int sub) {
        return make_glyph(bits[static_cast<size_t>(sub)], style);
    });
    return bits;
}

// First inked column and inked width of a picture (0, 0 when it has no ink).
std::pair<int, int> ink_columns(const Image& img) {
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y) {
        const Rgba* p = img.row(y);
        for (int x = 0; x < left; ++x)
            if (p[x].a) {
                left = x;
                break;
            }
        for (int x = img.width() - 1; x > right; --x)
            if (p[x].a) {
                right = x;
                break;
            }
    }
    return right < 0 ? std::pair{0, 0} : std::pair{left, right - left + 1};
}

// Slot 0 of the list only holds font 0's number: the built-in font itself lives apart, so a
// game font added while pictures are painted on other threads never moves the glyphs they read.
std::vector<Font>& fonts() {
    static std::vector<Font> list(1);
    return list;
}

Font& builtin_font() {
    static Font font;
    return font;
}

} // namespace

void font_set_data_folder(const std::string& folder) {
    data_folder() = folder;
    glyph_data() = GlyphData{};
}

const Image* Font::picture(int index) const {
    if (sprite_ < 0) return &own_[static_cast<size_t>(index)];
    return sprite_frame_image(sprite_, index);
}

GlyphLayout Font::glyph(char32_t c) const {
    auto missing = [this]() -> GlyphLayout {
        return {nullptr, 0,
                proportional_
                    ? std::max(1, static_cast<int>(std::lround(cell_height_ * kSpaceOfLineHeight)))
                    : cell_width_ + separation_};
    };
    long index = static_cast<long>(c) - first_;
    if (index < 0 || index >= static_cast<long>(ink_width_.size())) return missing();
    int i = static_cast<int>(index);
    if (proportional_ && ink_width_[static_cast<size_t>(i)] == 0) return missing();
    const Image* img = picture(i);
    if (!proportional_) return {img, 0, cell_width_ + separation_};
    return {img, -ink_left_[static_cast<size_t>(i)],
            ink_width_[static_cast<size_t>(i)] + separation_};
}

int font_add_sprite(int spr, int first_char, bool proportional, int separation) {
    const GlyphData& data = loaded_glyph_data();
    std::vector<Bitmap> glyphs;
    GlyphStyle style;
    if (auto it = data.sprites.find(spr); it != data.sprites.end()) {
        style = it->second;
        glyphs = build_glyph_sprite(spr, first_char, style);
    }
    const SpriteInfo* info = sprite_find(spr);
    if (!info) {
        show_debug_message("font_add_sprite: sprite " + std::to_string(spr) + " does not exist");
        return -1;
    }
    Font f;
    f.sprite_ = spr;
    f.first_ = first_char;
    f.proportional_ = proportional;
    f.separation_ = separation;
    f.cell_width_ = info->width;
    f.cell_height_ = info->height;
    for (int i = 0; i < std::max(1, info->frames); ++i) {
        // A glyph's ink is known from its bitmap, before its picture is drawn.
        const Image* img = glyphs.empty() ? sprite_frame_image(spr, i) : nullptr;
        auto [left, width] = !glyphs.empty() ? glyph_ink(glyphs[static_cast<size_t>(i)], style)
                             : img           ? ink_columns(*img)
                                             : std::pair{0, 0};
        f.ink_left_.push_back(left);
        f.ink_width_.push_back(width);
    }
    fonts().push_back(std::move(f));
    return static_cast<int>(fonts().size()) - 1;
}

bool font_exists(int font) {
    return font >= 0 && static_cast<size_t>(font) < fonts().size();
}

const Font& font_get(int font) {
    // The built-in font's glyphs are made on its own first use, not on a game font's.
    if (font > 0 && font_exists(font)) return fonts()[static_cast<size_t>(font)];
    Font& builtin = builtin_font();
    if (builtin.own_.empty()) {
        int count = static_cast<int>(kLastPrintable - kFirstPrintable) + 1;
        builtin.own_ = make_glyphs(kFirstPrintable, count, kDefaultStyle);
        builtin.first_ = static_cast<int>(kFirstPrintable);
        builtin.cell_width_ = glyph_width(kDefaultStyle);
        builtin.cell_height_ = glyph_height(kDefaultStyle);
        for (const Image& img : builtin.own_) {
            auto [left, width] = ink_columns(img);
            builtin.ink_left_.push_back(left);
            builtin.ink_width_.push_back(width);
        }
    }
    return builtin;
}

} // namespace kv
