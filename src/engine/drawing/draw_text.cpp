// Text: draw_text puts each glyph of the current font through the pen, line by line and aligned
// as the drawing state says; string_width and string_height measure text so.
#include "engine/drawing/draw.h"

#include "engine/drawing/blit.h"
#include "engine/drawing/draw_state.h"
#include "engine/drawing/font.h"
#include "engine/drawing/pen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kv {

using namespace drawing;

namespace {

// Decodes UTF-8; a malformed byte stands for itself.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; 0xE2 gives 2, and the mask 0x3F
        // >> 2 = 0x0F keeps its low four bits.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra ? b & (0x3F >> extra) : b;
        // The last continuation byte must lie inside the string, so a sequence cut off at the end
        // counts as malformed.
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        // Drops the partly built code and steps on by one byte only, so the bytes after a bad lead
        // are decoded afresh.
        if (!ok) {
            c = b;
            extra = 0;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::vector<char32_t>> text_lines(const std::string& text) {
    // Starting with one line makes empty text one line high; "a\n" gives two, the last empty.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : code_points(text)) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Sums the same advances by which draw_text moves its pen, so measured and drawn widths agree.
int line_width(const Font& font, const std::vector<char32_t>& line) {
    int w = 0;
    for (char32_t c : line)
        w += font.glyph(c).advance;
    return w;
}

} // namespace

void draw_text(float x, float y, const std::string& text) {
    record("draw_text", {x, y}, text);
    if (!finite({x, y})) return;
    const DrawState& s = st();
    const Font& font = font_get(s.font);
    auto lines = text_lines(text);
    int lh = font.line_height();
    double top = y;
    // Three lines of height 10 at y = 100 start at 85 for fa_middle and at 70 for fa_bottom.
    if (s.valign == fa_middle)
        top -= lh * static_cast<double>(lines.size()) / 2;
    else if (s.valign == fa_bottom)
        top -= lh * static_cast<double>(lines.size());
    auto [ox, oy] = target_origin();
    Pen pen(rgb_of(s.colour), alpha_byte(s.alpha));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line is aligned by its own width, not by that of the widest.
        int w = line_width(font, lines[i]);
        double pen_x = x;
        if (s.halign == fa_center)
            pen_x -= w / 2.0;
        else if (s.halign == fa_right)
            pen_x -= w;
        double line_y = top + lh * static_cast<double>(i);
        for (char32_t c : lines[i]) {
            GlyphLayout g = font.glyph(c);
            // A character without a picture still moves the pen. The target's origin is taken off
            // here only, so layout stays in the caller's coordinates.
            if (g.image) blit(*g.image, pen_x + g.offset - ox, line_y - oy, 0, 0, 1, 1, 0, pen);
            pen_x += g.advance;
        }
    }
}

void draw_text(float x, float y, double value) {
    draw_text(x, y, real_text(value));
}
void draw_text(float x, float y, const Value& value) {
    draw_text(x, y, value.text());
}

// The widest line counts; empty text gives 0.
double string_width(const std::string& text) {
    const Font& font = font_get(st().font);
    int w = 0;
    for (const auto& line : text_lines(text))
        w = std::max(w, line_width(font, line));
    return w;
}

double string_height(const std::string& text) {
    return font_get(st().font).line_height() * static_cast<double>(text_lines(text).size());
}

} // namespace kv
