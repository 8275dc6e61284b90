/*
 * Paints captions and simple plates over sprite frames as a table directs. Loading turns each good
 * table row into a WordsRow; painting a frame walks those rows in table order, lays the plate
 * first and then the text in the glyphs of font 0. Named words in braces are looked up only while
 * painting, so they may be defined after the table is loaded but must be there before the frame is
 * painted. The rows and the words are shared by every function here.
 */
#include "engine/art/sprite_words.h"

#include "engine/art/paint.h"
#include "engine/drawing/font.h"
#include "engine/readers/table_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kv {

namespace {

constexpr int kMaxScale = 8;
constexpr char kLineBreak = '|';
constexpr double kRimShade = 0.45;        // a plate's rim is its fill darkened to this
constexpr Rgba kRingInside{0, 0, 0, 110}; // an empty ring is seen through, a little darkened

// None leaves the picture already in the frame under the text; Clear empties the frame first and
// paints no shape.
enum class Plate { None, Clear, Box, Disc, Ring };
enum class Part { All, Top, Bottom };

// Covers subimages sub_first to sub_last, both included. x_percent and y_percent place the centre
// of the text box within the frame, and scale is an upper limit that paint_text may lower.
struct WordsRow {
    int spr, sub_first, sub_last;
    Plate plate;
    Rgba plate_colour;
    int scale, x_percent, y_percent;
    Rgba ink;
    Part part;
    std::string text;
};

std::vector<WordsRow>& rows() {
    static std::vector<WordsRow> list;
    return list;
}

std::map<std::string, std::string>& words() {
    static std::map<std::string, std::string> defined;
    return defined;
}

using art::parse_colour;

// "-", "clear", or a shape and its colour: "box:#RRGGBB", "disc:#RRGGBB", "ring:#RRGGBB".
bool parse_plate(const std::string& cell, Plate& plate, Rgba& colour) {
    if (cell == "-" || cell == "clear") {
        plate = cell == "-" ? Plate::None : Plate::Clear;
        return true;
    }
    static const std::pair<const char*, Plate> shapes[] = {
        {"box:", Plate::Box}, {"disc:", Plate::Disc}, {"ring:", Plate::Ring}};
    for (const auto& [prefix, p] : shapes) {
        const std::string pre = prefix;
        if (cell.compare(0, pre.size(), pre) == 0) {
            plate = p;
            return parse_colour(cell.substr(pre.size()), colour);
        }
    }
    return false;
}

// Alpha is kept: at 0.45 a channel of 200 becomes 90.
Rgba shade(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * k), 0L, 255L));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Clears the frame and paints the plate's shape filling it: a box with rounded corners or a disc
// with a darker rim, or a ring, its rim in the colour and its inside seen through.
void paint_plate(Image& img, Plate plate, Rgba colour) {
    const int w = img.width(), h = img.height();
    img.fill({});
    if (plate == Plate::Clear || plate == Plate::None) return;
    // The corner radius is a quarter of the shorter side, 4 for a 32x16 frame, so r never exceeds
    // w - r or h - r and the clamps below have a valid range.
    const double r = std::min(w, h) * 0.25;
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const double px = x + 0.5, py = y + 0.5;
        if (plate != Plate::Box) {
            // Pixel centres are mapped to -1..1 on both axes, so on a frame that is not square the
            // disc or ring becomes an ellipse touching all four sides.
            const double u = px / w * 2 - 1, v = py / h * 2 - 1;
            return u * u + v * v <= 1.0;
        }
        // The nearest point of the box shrunk by r; being within r of it is what rounds the
        // corners and leaves the sides straight.
        const double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            // A pixel inside with any of its four neighbours outside is rim. Positions beyond the
            // frame count as outside, so a box's edge pixels get their rim too.
            const bool rim = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            if (plate == Plate::Ring)
                img.at(x, y) = rim ? colour : kRingInside;
            else
                img.at(x, y) = rim ? shade(colour, kRimShade) : colour;
        }
}

// Replaces each {key} that has a defined word. An unknown key or a brace that is not closed stays
// as written: only the "{" is copied and the scan goes on behind it, so in "{a{b}" the {b} is
// still found. The inserted word is not expanded again.
std::string expand(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '{' ? text.find('}', i) : std::string::npos;
        auto it = end == std::string::npos ? words().end()
                                           : words().find(text.substr(i + 1, end - i - 1));
        if (it == words().end()) {
            out += text[i];
            continue;
        }
        out += it->second;
        i = end;
    }
    return out;
}

// Gives at least one line, and keeps empty ones: "A||B" makes three, the middle one a blank line
// of full height.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == kLineBreak)
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// In font pixels before scaling. Taking the bytes as unsigned keeps codes above 127 from turning
// negative.
int line_width(const Font& font, const std::string& line) {
    int w = 0;
    for (unsigned char c : line)
        w += font.glyph(c).advance;
    return w;
}

// The glyph picture at `scale`, tinted: its white body takes the ink, its dark outline a dark
// shade of it, its shadow stays as it is. Only the rows of the text box's half `part` are laid.
void lay_glyph(Image& img, const Image& glyph, int x0, int y0, int scale, Rgba ink, int split,
               Part part) {
    for (int gy = 0; gy < glyph.height(); ++gy)
        for (int gx = 0; gx < glyph.width(); ++gx) {
            const Rgba g = glyph.at(gx, gy);
            if (!g.a) continue;
            // The glyph's red channel serves as its brightness: at 255 the pixel is the ink
            // itself, at 51 an ink of 200 becomes 40, and black stays black. The alpha comes from
            // the glyph, not the ink.
            const double k = g.r / 255.0;
            const Rgba c{static_cast<uint8_t>(std::lround(ink.r * k)),
                         static_cast<uint8_t>(std::lround(ink.g * k)),
                         static_cast<uint8_t>(std::lround(ink.b * k)), g.a};
            for (int dy = 0; dy < scale; ++dy) {
                const int y = y0 + gy * scale + dy;
                if ((part == Part::Top && y >= split) || (part == Part::Bottom && y < split))
                    continue;
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = x0 + gx * scale + dx;
                    // Text too large even at scale 1 is cut off at the frame's edge here.
                    if (img.contains(x, y)) art::blend_over(img.at(x, y), c);
                }
            }
        }
}

void paint_text(Image& img, const WordsRow& row) {
    const Font& font = font_get(0);
    // Expanded before splitting, so a defined word may itself hold line breaks.
    const std::vector<std::string> lines = split_lines(expand(row.text));
    int widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, line_width(font, l));
    const int line_h = font.line_height();
    // The largest scale up to the row's at which the text fits the frame, 1 at the least.
    int scale = row.scale;
    while (scale > 1 && (widest * scale > img.width() - 2 ||
                         line_h * scale * static_cast<int>(lines.size()) > img.height()))
        --scale;
    const int box_h = line_h * scale * static_cast<int>(lines.size());
    const int top = static_cast<int>(std::lround(img.height() * row.y_percent / 100.0)) - box_h / 2;
    // The middle of the whole text box, not of each line. A box 20 high centred at 32 runs from 22
    // to 41; Top lays rows 22 to 31 and Bottom 32 to 41, so the two halves join without overlap.
    const int split = top + box_h / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        int pen = static_cast<int>(std::lround(img.width() * row.x_percent / 100.0)) -
                  line_width(font, lines[i]) * scale / 2;
        const int y = top + static_cast<int>(i) * line_h * scale;
        for (unsigned char c : lines[i]) {
            const GlyphLayout g = font.glyph(c);
            if (g.image)
                lay_glyph(img, *g.image, pen + g.offset * scale, y, scale, row.ink, split,
                          row.part);
            pen += g.advance * scale;
        }
    }
}

} // namespace

// Unlike a table row's text, this is one line at scale 1, centred on cx, with no words replaced
// and no line breaks.
void paint_text_line(Image& img, const std::string& text, int cx, int top, Rgba ink) {
    const Font& font = font_get(0);
    int pen = cx - line_width(font, text) / 2;
    for (unsigned char c : text) {
        const GlyphLayout g = font.glyph(c);
        if (g.image) lay_glyph(img, *g.image, pen + g.offset, top, 1, ink, 0, Part::All);
        pen += g.advance;
    }
}

void mark_sprite_words_frames(FrameMarks& marks) {
    for (const WordsRow& r : rows())
        marks.mark(r.spr, r.sub_first, r.sub_last);
}

bool load_sprite_words(const std::string& path, std::string& error) {
    std::vector<TableRow> table;
    const int last_frame = kSpriteFrameLimit - 1;
    bool ok = read_table_file(path,
                              {whole_column("sprite", 0, kSpriteNumberLimit - 1),
                               whole_column("sub_first", 0, last_frame),
                               whole_column("sub_last", 0, last_frame), "plate",
                               whole_column("scale", 1, kMaxScale), whole_column("x", 0, 100),
                               whole_column("y", 0, 100), "ink", "part", "text"},
                              table, error);
    // Emptied even after a failed read, so rows of an earlier table do not mix with this one's.
    // Good rows are kept although a bad one makes the result false.
    rows().clear();
    for (const auto& r : table) {
        WordsRow w{};
        const std::string& part = r.cells[8];
        // An unknown part falls to All here only for the moment; the check below refuses its row.
        w.part = part == "top" ? Part::Top : part == "bottom" ? Part::Bottom : Part::All;
        w.spr = r.whole(0);
        w.sub_first = r.whole(1);
        w.sub_last = r.whole(2);
        w.scale = r.whole(4);
        w.x_percent = r.whole(5);
        w.y_percent = r.whole(6);
        bool good = parse_plate(r.cells[3], w.plate, w.plate_colour) &&
                    parse_colour(r.cells[7], w.ink) &&
                    (part == "all" || part == "top" || part == "bottom");
        if (!good) {
            add_table_error(
                error, path, r.line,
                "expected numbers, a plate (-, clear, box:#RRGGBB, disc:#RRGGBB, ring:#RRGGBB), a "
                "scale of 1 "
                "to 8, x and y in percent, an ink #RRGGBB, a part (all, top, bottom) and a text");
            ok = false;
            continue;
        }
        // Checks the text as the table has it, with its {key} marks still in place.
        if (const std::string fault = drawn_text_fault("text", r.cells[9]); !fault.empty()) {
            add_table_error(error, path, r.line, fault);
            ok = false;
            continue;
        }
        // "-" stands for no text, which leaves a row that paints just its plate.
        w.text = r.cells[9] == "-" ? "" : r.cells[9];
        rows().push_back(std::move(w));
    }
    return ok;
}

// A later definition of the same key replaces the earlier one; frames already painted keep the old
// word until they are painted again.
void sprite_words_define(const std::string& key, const std::string& word) {
    words()[key] = word;
}

// Every matching row is applied, so several can put text on one frame. Only the first of them
// should carry a plate, since any plate but "-" clears what the rows before it painted.
void paint_sprite_words(Image& img, const SpriteInfo& info, int sub) {
    for (const auto& row : rows()) {
        if (row.spr != info.number || sub < row.sub_first || sub > row.sub_last) continue;
        if (row.plate != Plate::None) paint_plate(img, row.plate, row.plate_colour);
        if (!row.text.empty()) paint_text(img, row);
    }
}

} // namespace kv
