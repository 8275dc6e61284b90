#include "engine/drawing/draw.h"

#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/drawing/blit.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"

#include <gtest/gtest.h>
#include <png.h>

#include "common/same_image.h"
#include "common/temp_folder.h"

#include "kavlin_data_dir.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kv {

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
constexpr int kQuadSprite = 9001;    // 4 x 4: red, green / blue, white quadrants
constexpr int kFramesSprite = 9002;  // 1 x 1, three frames: red, green, blue
constexpr int kPaletteSprite = 9003; // 4 x 3 palette sheet
constexpr int kRampSprite = 9004;    // 4 x 1, red channel 0, 64, 128, 255
constexpr int kMaskSprite = 9005;    // 4 x 4, opaque left half, transparent right half
constexpr int kSheetSprite = 9006;   // 16 x 20, the placeholder palette sheet

void add_sprite(int number, int w, int h, std::vector<Image> frames, int xorig = 0, int yorig = 0) {
    SpriteInfo info;
    info.number = number;
    info.frames = static_cast<int>(frames.size());
    info.width = w;
    info.height = h;
    info.xorig = xorig;
    info.yorig = yorig;
    sprite_add(info);
    sprite_set_frame_images(number, std::move(frames));
}

Image solid(int w, int h, Rgba c) {
    return Image(w, h, c);
}

Rgba px(int x, int y) {
    return application_surface_image().at(x, y);
}

bool near(Rgba a, Rgba b, int tol = 1) {
    auto d = [](int p, int q) { return p > q ? p - q : q - p; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol && d(a.a, b.a) <= tol;
}

// A picture of random pixels from `seed` (which it moves on): half of them opaque, a quarter
// clear and a quarter partly clear.
Image random_picture(uint32_t& seed, int w, int h) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return uint8_t(seed >> 16);
    };
    Image p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t kind = next() % 4;
            p.at(x, y) = {next(), next(), next(), uint8_t(kind < 2 ? 255 : kind == 2 ? 0 : next())};
        }
    return p;
}

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        draw_reset();
        debug_log_clear();
        Image quad(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                quad.at(x, y) = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
        add_sprite(kQuadSprite, 4, 4, {quad});
        add_sprite(kFramesSprite, 1, 1,
                   {solid(1, 1, kRed), solid(1, 1, kGreen), solid(1, 1, kBlue)});
        draw_frame_begin(0, 0, 32, 32);
    }
};

TEST_F(DrawTest, SpriteScalesMirrorsTurnsTintsAndFades) {
    struct Case {
        const char* what;
        float xs, ys, angle;
        int colour;
        float alpha;
        std::vector<std::pair<std::pair<int, int>, Rgba>> expect;
    };
    const std::vector<Case> cases = {
        {"natural",
         1,
         1,
         0,
         0xFFFFFF,
         1,
         {{{10, 10}, kRed},
          {{12, 10}, kGreen},
          {{10, 12}, kBlue},
          {{13, 13}, kWhite},
          {{9, 9}, kBlack},
          {{14, 10}, kBlack}}},
        {"mirrored across the origin",
         -1,
         1,
         0,
         0xFFFFFF,
         1,
         {{{9, 10}, kRed}, {{7, 10}, kGreen}, {{6, 12}, kWhite}, {{10, 10}, kBlack}}},
        {"flipped", 1, -1, 0, 0xFFFFFF, 1, {{{10, 9}, kRed}, {{10, 7}, kBlue}, {{10, 10}, kBlack}}},
        {"doubled",
         2,
         2,
         0,
         0xFFFFFF,
         1,
         {{{11, 11}, kRed}, {{14, 10}, kGreen}, {{10, 14}, kBlue}, {{17, 17}, kWhite}}},
        // Counter-clockwise on screen: the sprite's right side points up.
        {"turned 90",
         1,
         1,
         90,
         0xFFFFFF,
         1,
         {{{10, 9}, kRed},
          {{10, 6}, kGreen},
          {{13, 9}, kBlue},
          {{13, 6}, kWhite},
          {{10, 10}, kBlack}}},
        {"turned 180", 1, 1, 180, 0xFFFFFF, 1, {{{9, 9}, kRed}, {{7, 9}, kGreen}, {{9, 7}, kBlue}}},
        // Colour 255 is red (the low byte); it multiplies the picture.
        {"tinted red", 1, 1, 0, 255, 1, {{{13, 13}, kRed}, {{12, 10}, kBlack}, {{10, 10}, kRed}}},
        {"half transparent",
         1,
         1,
         0,
         0xFFFFFF,
         0.5f,
         {{{10, 10}, {128, 0, 0, 255}}, {{13, 13}, {128, 128, 128, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw_frame_begin(0, 0, 32, 32);
        draw_record_enable(true);
        draw_record_clear();
        draw_sprite_ext(kQuadSprite, 0, 10, 10, c.xs, c.ys, c.angle, c.colour, c.alpha);
        ASSERT_EQ(draw_record().size(), 1u);
        EXPECT_EQ(draw_record()[0].function, "draw_sprite_ext");
        EXPECT_EQ(draw_record()[0].args, (std::vector<double>{kQuadSprite, 0, 10, 10, c.xs, c.ys,
                                                              c.angle, double(c.colour), c.alpha}));
        for (const auto& [at, colour] : c.expect)
            EXPECT_TRUE(near(px(at.first, at.second), colour))
                << "at " << at.first << "," << at.second << ": " << px(at.first, at.second)
                << " not " << colour;
    }
}

TEST_F(DrawTest, SpriteOriginAndViewOffsetPlaceThePicture) {
    add_sprite(kQuadSprite, 4, 4, {*sprite_frame_image(kQuadSprite, 0)}, 2, 2);
    // Room point (110, 60) in a view whose corner is (100, 50) is surface point (10, 10).
    draw_frame_begin(100, 50, 32, 32);
    draw_sprite(kQuadSprite, 0, 110, 60);
    EXPECT_EQ(px(8, 8), kRed);
    EXPECT_EQ(px(11, 11), kWhite);
    EXPECT_EQ(px(12, 12), kBlack);
}

TEST_F(DrawTest, SubimageWrapsAndNegativeTakesTheImageIndex) {
    draw_record_enable(true);
    draw_sprite(kFramesSprite, 4, 0, 0);                                  // 4 mod 3 = frame 1
    draw_sprite_ext(kFramesSprite, -1, 1, 0, 1, 1, 0, 0xFFFFFF, 1, 2.7f); // frame floor(2.7)
    draw_sprite(kFramesSprite, 3, 2, 0); // equal to the count: frame 0
    EXPECT_EQ(px(0, 0), kGreen);
    EXPECT_EQ(px(1, 0), kBlue);
    EXPECT_EQ(px(2, 0), kRed);
    EXPECT_EQ(draw_record()[1].args[1], 2);
}

TEST_F(DrawTest, MissingSpriteDrawsNothingAndLogsOnce) {
    draw_sprite_ext(8999, 0, 5, 5, 1, 1, 0, 0xFFFFFF, 1);
    draw_sprite(8999, 0, 5, 5);
    EXPECT_EQ(px(5, 5), kBlack);
    int lines = 0;
    for (const auto& l : debug_log_lines())
        lines += l.find("sprite 8999") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawTest, RectanglesCoverBothCornersAndCirclesTheirRadius) {
    draw_frame_begin(100, 200, 32, 32);
    draw_set_colour(make_colour_rgb(0, 255, 0));
    draw_rectangle(102, 202, 105, 205, false); // pixels 2..5 both ways
    EXPECT_EQ(px(2, 2), kGreen);
    EXPECT_EQ(px(5, 5), kGreen);
    EXPECT_EQ(px(6, 5), kBlack);
    EXPECT_EQ(px(1, 2), kBlack);
    draw_set_colour(make_colour_rgb(0, 0, 255));
    draw_rectangle(110, 210, 115, 215, true);
    EXPECT_EQ(px(10, 12), kBlue);
    EXPECT_EQ(px(15, 15), kBlue);
    EXPECT_EQ(px(12, 12), kBlack);
    draw_set_alpha(0.5f);
    draw_set_colour(make_colour_rgb(255, 255, 255));
    draw_circle(120, 220, 3, false);
    EXPECT_TRUE(near(px(20, 20), {128, 128, 128, 255}));
    EXPECT_EQ(px(20, 24), kBlack);
    // The state persists into the next frame.
    draw_frame_begin(0, 0, 8, 8);
    EXPECT_EQ(draw_get_colour(), 16777215);
    EXPECT_FLOAT_EQ(draw_get_alpha(), 0.5f);
}

TEST_F(DrawTest, PaletteShaderReplacesColoursByTheOffsetRow) {
    Image sheet(4, 3);
    const Rgba rows[3][4] = {
        {kBlack, kBlack, kBlack, kWhite},
        {kRed, kGreen, kBlue, kWhite},
        {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {100, 110, 120, 255}}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            sheet.at(x, y) = rows[y][x];
    add_sprite(kPaletteSprite, 4, 3, {sheet});
    Image ramp(4, 1);
    const uint8_t reds[4] = {0, 64, 128, 255};
    for (int x = 0; x < 4; ++x)
        ramp.at(x, 0) = {reds[x], 7, 7, 255};
    add_sprite(kRampSprite, 4, 1, {ramp});

    shader_set(0);
    texture_set_stage(shader_get_sampler_index(0, "Palette"),
                      sprite_get_texture(kPaletteSprite, 0));
    int offset = shader_get_uniform(0, "Offset");
    for (int row : {1, 2}) {
        shader_set_uniform_f(offset, row / 256.0f);
        draw_sprite(kRampSprite, 0, 0, row);
    }
    shader_reset();
    draw_sprite(kRampSprite, 0, 0, 3);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(px(x, 1), rows[1][x]) << x;
        EXPECT_EQ(px(x, 2), rows[2][x]) << x;
        EXPECT_EQ(px(x, 3), ramp.at(x, 0)) << x;
    }
    EXPECT_EQ(shader_get_uniform(0, "Other"), -1);
}

TEST_F(DrawTest, PaletteRowsRecolourText) {
    SpriteInfo sheet;
    sheet.number = kSheetSprite;
    sheet.width = 16;
    sheet.height = 20;
    sprite_add(sheet);
    sprite_set_art_kind(kSheetSprite, ArtKind::Palette);
    const Image& palette = *sprite_frame_image(kSheetSprite, 0);

    shader_set(0);
    texture_set_stage(0, sprite_get_texture(kSheetSprite, 0));
    draw_set_font(0);
    for (int row : {0, 7}) {
        draw_frame_begin(0, 0, 32, 16);
        shader_set_uniform_f(0, row / 256.0f);
        draw_text(2, 2, "I");
        // The letter's body takes the bright end of the row, its outline a dark one.
        const Rgba bright = palette.at(15, row);
        int body = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                body += px(x, y) == bright;
        EXPECT_GT(body, 5) << "row " << row;
    }
    EXPECT_NE(palette.at(15, 0), palette.at(15, 7));
}

TEST_F(DrawTest, SubtractBlendCutsAHoleThroughAWhiteMask) {
    // As the iris does: a view whose corner is (100, 50); the mask is drawn in the surface's own
    // coordinates and laid at the view corner.
    draw_frame_begin(100, 50, 16, 16);
    int mask = surface_create(8, 8);
    ASSERT_TRUE(surface_set_target(mask));
    draw_clear(16777215);
    draw_circle_color(4, 4, 2.5f, 0, 0, false);
    surface_reset_target();
    EXPECT_EQ(surface_image(mask)->at(4, 4), kBlack);
    EXPECT_EQ(surface_image(mask)->at(0, 0), kWhite);

    draw_clear(make_colour_rgb(200, 100, 50));
    gpu_set_blendmode(bm_subtract);
    draw_surface(mask, 100, 50);
    gpu_set_blendmode(bm_normal);
    EXPECT_EQ(px(4, 4).r, 200); // under the black disc: unchanged
    EXPECT_EQ(px(4, 4).g, 100);
    EXPECT_EQ(px(0, 0).r, 0); // under white: black
    EXPECT_EQ(px(0, 0).b, 0);
    EXPECT_EQ(px(9, 9).r, 200); // outside the surface
}

TEST_F(DrawTest, ColourWriteMaskComposesColourAndAlphaSeparately) {
    Image half(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            half.at(x, y) = kWhite;
    add_sprite(kMaskSprite, 4, 4, {half});

    int surf = surface_create(4, 4);
    surface_set_target(surf);
    draw_clear_alpha(16777215, 0);
    gpu_set_colourwriteenable(true, true, true, false);
    draw_set_colour(0);
    draw_rectangle(0, 0, 4, 4, false);
    draw_set_colour(16777215);
    draw_sprite_ext(kQuadSprite, 0, 0, 0, 1, 1, 0, 255, 1); // red where the picture is red or white
    EXPECT_EQ(surface_image(surf)->at(0, 0), (Rgba{255, 0, 0, 0}));
    gpu_set_colourwriteenable(false, false, false, true);
    draw_sprite(kMaskSprite, 0, 0, 0);
    gpu_set_colourwriteenable(true, true, true, true);
    surface_reset_target();
    EXPECT_EQ(surface_image(surf)->at(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(surface_image(surf)->at(3, 3), (Rgba{255, 0, 0, 0}));
    EXPECT_EQ(surface_image(surf)->at(2, 0), (Rgba{0, 0, 0, 0}));

    draw_clear(make_colour_rgb(0, 0, 255));
    draw_surface_stretched(surf, 0, 0, 8, 8);
    EXPECT_EQ(px(1, 1), kRed);  // opaque part of the surface
    EXPECT_EQ(px(7, 7), kBlue); // transparent part shows what was below
}

TEST_F(DrawTest, LostSurfacesAreReportedAndRecreated) {
    int a = surface_create(480, 270);
    int b = surface_create(16, 16);
    EXPECT_NE(a, application_surface);
    EXPECT_TRUE(surface_exists(a));
    EXPECT_FALSE(surface_exists(-1));

    draw_lose_surfaces();
    EXPECT_FALSE(surface_exists(a));
    EXPECT_FALSE(surface_exists(b));
    EXPECT_FALSE(surface_set_target(a));
    EXPECT_TRUE(surface_exists(application_surface));

    // The draw-begin pattern: free the lost id, make a new one. A lost id is not reused before
    // it is freed, so nobody else's surface can be freed by mistake.
    int other = surface_create(8, 8);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    surface_free(a);
    int again = surface_create(480, 270);
    EXPECT_TRUE(surface_exists(again));
    EXPECT_TRUE(surface_exists(other));
    ASSERT_TRUE(surface_set_target(again));
    draw_clear(255);
    surface_reset_target();
    EXPECT_EQ(surface_image(again)->at(479, 269), kRed);
}

// The inked columns of the text's white body in rows [y0, y1): first and last column, or -1, -1.
std::pair<int, int> body_columns(int y0, int y1) {
    int first = -1, last = -1;
    const Image& img = application_surface_image();
    for (int x = 0; x < img.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (img.at(x, y) == kWhite) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

TEST_F(DrawTest, TextLinesAlignEachOnItsOwn) {
    draw_frame_begin(0, 0, 120, 60);
    draw_set_font(0);
    const double lh = string_height("A");
    EXPECT_EQ(string_height("A\nB"), 2 * lh);
    EXPECT_EQ(string_width("AB\nABCD"), string_width("ABCD"));

    draw_set_halign(fa_center);
    draw_text(60, 0, "HELLO");
    auto [l, r] = body_columns(0, int(lh));
    EXPECT_NEAR((l + r + 1) / 2.0, 60, 1.5);

    // In a view whose corner is (1000, 500): room (1100, 560) is surface (100, 60).
    draw_frame_begin(1000, 500, 120, 60);
    draw_set_halign(fa_right);
    draw_set_valign(fa_bottom);
    draw_text(1100, 560, "AB\nABCD");
    auto first = body_columns(60 - int(2 * lh), 60 - int(lh));
    auto second = body_columns(60 - int(lh), 60);
    EXPECT_EQ(first.second, second.second); // both lines end at the same place
    EXPECT_LT(second.first, first.first);
    EXPECT_LE(second.second, 100);
    EXPECT_GE(second.second, 95);
    EXPECT_EQ(body_columns(0, 60 - int(2 * lh)).first, -1); // nothing above the block
}

TEST_F(DrawTest, SpriteFontsMeasureInkOrCells) {
    // Pictures are painted on other threads from the built-in font's glyphs while the game adds
    // its fonts: adding them never moves it.
    const Font* builtin = &font_get(0);
    for (int i = 0; i < 64; ++i)
        ASSERT_GT(font_add_sprite(1049, 46, false, -2), 0);
    EXPECT_EQ(&font_get(0), builtin);
    int hud = font_add_sprite(1049, 46, false, -2);
    int small = font_add_sprite(1042, 33, true, -4);
    ASSERT_GT(hud, 0);
    ASSERT_GT(small, 0);
    EXPECT_EQ(sprite_get_number(1049), 127 - 46);
    draw_set_font(hud);
    EXPECT_EQ(string_width("1"), string_width("8"));
    EXPECT_EQ(string_width("18"), 2 * (sprite_get_width(1049) - 2));
    EXPECT_EQ(string_height("1"), sprite_get_height(1049));
    draw_set_font(small);
    EXPECT_LT(string_width("I"), string_width("W"));
    EXPECT_GT(string_width("W"), 0);
    EXPECT_GT(string_width("A B"), string_width("AB"));
    EXPECT_EQ(font_add_sprite(8998, 33, true, 0), -1);
    draw_set_font(77); // no such font: font 0 and a log line
    EXPECT_EQ(draw_get_font(), 0);
}

// A glyph sprite's pictures are drawn on their first use; the ink a proportional font spaces its
// glyphs by, known before, is that of the pictures: from the first to the last column with any
// pixel that is not clear.
TEST_F(DrawTest, GlyphPicturesAreDrawnOnUseAndSpacedByTheirInk) {
    for (int spr : {1042, 1043, 1044, 1045, 1046, 1049}) {
        const int font = font_add_sprite(spr, 33, true, 1);
        ASSERT_GT(font, 0) << spr;
        EXPECT_FALSE(sprite_frame_made(spr, 0)) << spr;
        for (char32_t c = 33; c <= 126; ++c) {
            const GlyphLayout g = font_get(font).glyph(c);
            const Image* img = sprite_frame_image(spr, static_cast<int>(c - 33));
            ASSERT_NE(img, nullptr);
            int left = img->width(), right = -1;
            for (int y = 0; y < img->height(); ++y)
                for (int x = 0; x < img->width(); ++x)
                    if (img->at(x, y).a) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            if (right < 0) {
                EXPECT_EQ(g.image, nullptr) << spr << " " << static_cast<int>(c);
                continue;
            }
            EXPECT_EQ(g.image, img);
            EXPECT_EQ(-g.offset, left) << spr << " " << static_cast<int>(c);
            EXPECT_EQ(g.advance, right - left + 1 + 1) << spr << " " << static_cast<int>(c);
        }
    }
}

TEST_F(DrawTest, GlyphFileNumbersBeyondWhatAFontCanUseAreRefused) {
    // Each bad row once overflowed, allocated gigabytes or took half a minute to draw.
    const test::TempFolder folder("kavlin_glyphs_");
    const std::string& dir = folder.path();
    std::FILE* f = std::fopen((dir + "/glyph_sprites.txt").c_str(), "w");
    std::fputs("8990\t2\t0\t4\n"
               "8991\t2147483647\t0\t4\n"
               "8992\t100000\t0\t4\n"
               "8993\t3000\t0\t4\n"
               "8994\t1\t0\t2147483647\n"
               "2147483647\t1\t0\t4\n"
               "8995\t8\t1\t32\n",
               f);
    std::fclose(f);
    f = std::fopen((dir + "/glyphs_5x7.txt").c_str(), "w");
    std::fputs("glyph 99999999\n", f);
    std::fclose(f);
    font_set_data_folder(dir);
    EXPECT_GT(font_add_sprite(8990, 33, true, 0), 0);
    EXPECT_EQ(sprite_get_width(8990), 1 + 5 * 2 + 4);
    EXPECT_GT(font_add_sprite(8995, 120, true, 0), 0); // the largest a font may ask for
    EXPECT_EQ(sprite_get_width(8995), 1 + 6 * 8 + 32);
    for (int spr : {8991, 8992, 8993, 8994})
        EXPECT_EQ(font_add_sprite(spr, 33, true, 0), -1) << spr;
    std::vector<std::string> faults;
    for (const auto& line : debug_log_lines())
        if (line.rfind(dir, 0) == 0) faults.push_back(line.substr(dir.size()));
    EXPECT_EQ(faults.size(), 6u);
    EXPECT_EQ(
        faults[0].rfind("/glyphs_5x7.txt:1: expected \"glyph CODE\" with a character code", 0), 0u)
        << faults[0];
    for (size_t i = 1; i < faults.size(); ++i)
        EXPECT_EQ(faults[i].rfind("/glyph_sprites.txt:" + std::to_string(i + 1) +
                                      ": expected: sprite (0 to 65535)",
                                  0),
                  0u)
            << faults[i];
    font_set_data_folder(std::string(KAVLIN_DATA_DIR) + "/fonts");
}

// A glyph's first line is read as a word and a number, each after blanks: "glyph", then the code
// with an optional sign; what follows the number is a reminder of the character.
TEST_F(DrawTest, AGlyphsHeadIsTheWordGlyphAndACode) {
    const test::TempFolder folder("kavlin_glyphs_");
    const std::string& dir = folder.path();
    std::FILE* f = std::fopen((dir + "/glyph_sprites.txt").c_str(), "w");
    std::fputs("8990\t1\t0\t2\n", f);
    std::fclose(f);
    const struct {
        const char* head;
        bool read;
    } cases[] = {
        {"glyph 65 A", true},  {"glyph 65", true},    {"  glyph\t 65", true},
        {"glyph +65", true},   {"glyph 0065", true},  {"glyph 65A", true},
        {"glyph 65\r", true},  {"glyph -65", false},  {"glyph", false},
        {"glyph A", false},    {"glyphs 65", false},  {"Glyph 65", false},
        {"glyph +-65", false}, {"glyph ++65", false}, {"glyph 99999999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        f = std::fopen((dir + "/glyphs_5x7.txt").c_str(), "w");
        std::fprintf(f, "%s\n", c.head);
        for (int row = 0; row < 7; ++row)
            std::fputs("XXXXX\n", f);
        std::fclose(f);
        font_set_data_folder(dir);
        debug_log_clear();
        const int font = font_add_sprite(8990, 65, true, 0);
        ASSERT_GT(font, 0);
        EXPECT_EQ(font_get(font).glyph('A').image != nullptr, c.read);
        const auto lines = debug_log_lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("glyphs_5x7.txt:1: expected \"glyph CODE\"") !=
                                           std::string::npos;
                                }),
                  c.read ? 0 : 1);
    }
    font_set_data_folder(std::string(KAVLIN_DATA_DIR) + "/fonts");
}

// The plain way to draw a sprite, pixel by pixel over its bounding box, as the renderer's fast
// paths must match to the bit: a straight sprite maps each pixel centre on its own; a turned
// one walks its source point along the row in fixed point from the box's left edge.
// Normal blending, no palette, the channels of `write` written (every one by default).
using Channels = std::array<bool, 4>;
constexpr Channels kEveryChannel{true, true, true, true};

// The pens the pixel-by-pixel comparisons draw with: a colour and an alpha; the last three write
// some channels only (a picture's colours, or its alpha as a mask).
struct InkCase {
    int colour;
    float alpha;
    Channels write = kEveryChannel;
};
const InkCase kInks[] = {{0xFFFFFF, 1},
                         {0xFFFFFF, 0.6f},
                         {0x40A0F0, 1},
                         {0x40A0F0, 0.3f},
                         {0xFFFFFF, 1, {true, true, true, false}},
                         {0x40A0F0, 0.6f, {false, false, false, true}},
                         {0x40A0F0, 1, {true, false, true, true}}};

// x * y / 255, rounded.
uint32_t mul255_of(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Calls put(target pixel, source pixel) for each target pixel of `dst` that takes a source pixel
// of `src` drawn so, in rows from the top and each row from the left.
template <class Put>
void each_landing(Image& dst, const Image& src, double tx, double ty, double xorig, double yorig,
                  double xs, double ys, double angle, Put put) {
    const bool straight = std::fmod(angle, 360.0) == 0;
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double c = straight ? 1 : std::cos(rad), s = straight ? 0 : std::sin(rad);
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (double cx : {0.0, double(src.width())})
        for (double cy : {0.0, double(src.height())}) {
            const double u = (cx - xorig) * xs, v = (cy - yorig) * ys;
            const double x = tx + u * c + v * s, y = ty - u * s + v * c;
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            miny = std::min(miny, y);
            maxy = std::max(maxy, y);
        }
    const int x0 = std::max(0, int(std::floor(minx))),
              x1 = std::min(dst.width() - 1, int(std::ceil(maxx)));
    const int y0 = std::max(0, int(std::floor(miny))),
              y1 = std::min(dst.height() - 1, int(std::ceil(maxy)));
    const double A = c / xs, B = -s / xs, D = s / ys, E = c / ys;
    const double C = (0.5 - tx) * A + (0.5 - ty) * B + xorig,
                 F = (0.5 - tx) * D + (0.5 - ty) * E + yorig;
    const double sw = src.width(), sh = src.height();
    for (int py = y0; py <= y1; ++py) {
        if (straight) {
            for (int px = x0; px <= x1; ++px) {
                const double fx = std::floor(A * px + C), fy = std::floor(E * py + F);
                if (fx >= 0 && fy >= 0 && fx < sw && fy < sh)
                    put(dst.at(px, py), src.at(int(fx), int(fy)));
            }
            continue;
        }
        // Turned: in fixed point with 32 fractional bits, the row's first point and the step
        // rounded to it, each pixel's point the first plus its steps exactly.
        auto fixed = [](double v) {
            return static_cast<__int128>(std::llround(std::clamp(v, -0x1p30, 0x1p30) * 0x1p32));
        };
        const __int128 x_first = fixed(A * x0 + B * py + C), y_first = fixed(D * x0 + E * py + F);
        for (int px = x0; px <= x1; ++px) {
            const __int128 fx = (x_first + (px - x0) * fixed(A)) >> 32,
                           fy = (y_first + (px - x0) * fixed(D)) >> 32;
            if (fx >= 0 && fy >= 0 && fx < src.width() && fy < src.height())
                put(dst.at(px, py), src.at(int(fx), int(fy)));
        }
    }
}

void draw_pixel_by_pixel(Image& dst, const Image& src, double tx, double ty, double xorig,
                         double yorig, double xs, double ys, double angle, Rgba tint,
                         uint32_t alpha, Channels write = kEveryChannel) {
    const auto mul = mul255_of;
    auto put = [&](Rgba& d, Rgba p) {
        const uint32_t a = mul(p.a, alpha);
        if (a == 0) return;
        auto over = [&](uint32_t s, uint32_t t, uint8_t under) {
            return static_cast<uint8_t>(mul(mul(s, t), a) + mul(under, 255 - a));
        };
        const Rgba out{over(p.r, tint.r, d.r), over(p.g, tint.g, d.g), over(p.b, tint.b, d.b),
                       static_cast<uint8_t>(a + mul(d.a, 255 - a))};
        if (write[0]) d.r = out.r;
        if (write[1]) d.g = out.g;
        if (write[2]) d.b = out.b;
        if (write[3]) d.a = out.a;
    };
    each_landing(dst, src, tx, ty, xorig, yorig, xs, ys, angle, put);
}

// Quarter turns at half-pixel positions put pixel centres exactly on source edges, where the
// last bits of the sums decide; a turn just short of a quarter steps a hair's breadth across the
// rows, so that the ends of each row's run are guessed from a step close to 0; the other angles,
// scales, mirrors, origins and inks go through the other loops. Every case leaves the same bytes
// as the plain way.
TEST_F(DrawTest, FastPathsDrawWhatThePixelByPixelWayDraws) {
    constexpr int kSprite = 9010, kBackdrop = 9011;
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    Image picture(13, 9); // opaque, clear and partly clear pixels in no order
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t kind = next(4);
            picture.at(x, y) = {uint8_t(next(256)), uint8_t(next(256)), uint8_t(next(256)),
                                uint8_t(kind < 2    ? 255
                                        : kind == 2 ? 0
                                                    : next(256))};
        }
    Image backdrop(48, 40);
    for (int y = 0; y < backdrop.height(); ++y)
        for (int x = 0; x < backdrop.width(); ++x)
            backdrop.at(x, y) = {uint8_t(next(256)), uint8_t(next(256)), uint8_t(next(256)),
                                 uint8_t(next(256))};
    add_sprite(kSprite, 13, 9, {picture}, 5, 3);
    add_sprite(kBackdrop, 48, 40, {backdrop});

    const float angles[] = {0, 90, 180, 270, -90, 360, 45, 30, 1, 359, 12.25f, 135, 89.99f};
    const float scales[][2] = {{1, 1},         {-1, 1},       {1, -1},    {2, 2},
                               {-1.5f, 0.75f}, {0.25f, 0.5f}, {3, -1.25f}};
    const float places[][2] = {{20, 18}, {20.5f, 18.5f}, {20.25f, 17.75f}, {-2, 3.5f}, {45.5f, 38}};
    for (float angle : angles)
        for (const auto& scale : scales)
            for (const auto& place : places)
                for (const InkCase& ink : kInks) {
                    SCOPED_TRACE(testing::Message()
                                 << "angle " << angle << " scale " << scale[0] << "," << scale[1]
                                 << " at " << place[0] << "," << place[1] << " colour "
                                 << ink.colour << " alpha " << ink.alpha << " writing "
                                 << ink.write[0] << ink.write[1] << ink.write[2] << ink.write[3]);
                    draw_frame_begin(0, 0, 48, 40);
                    draw_sprite(kBackdrop, 0, 0, 0);
                    Image expected = application_surface_image();
                    const Rgba tint{uint8_t(ink.colour & 255), uint8_t((ink.colour >> 8) & 255),
                                    uint8_t(ink.colour >> 16), 255};
                    draw_pixel_by_pixel(
                        expected, picture, place[0], place[1], 5, 3, scale[0], scale[1], angle,
                        tint, static_cast<uint32_t>(std::lround(ink.alpha * 255)), ink.write);
                    gpu_set_colourwriteenable(ink.write[0], ink.write[1], ink.write[2],
                                              ink.write[3]);
                    draw_sprite_ext(kSprite, 0, place[0], place[1], scale[0], scale[1], angle,
                                    ink.colour, ink.alpha);
                    gpu_set_colourwriteenable(true, true, true, true);
                    EXPECT_TRUE(test::same_image(application_surface_image(), expected));
                }
}

// The first difference between two pictures of the same size, or "" when they are the same.
std::string first_difference(const Image& got, const Image& expected) {
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (!(got.at(x, y) == expected.at(x, y))) {
                std::ostringstream out;
                out << "first difference at " << x << "," << y << ": " << got.at(x, y) << " not "
                    << expected.at(x, y);
                return out.str();
            }
    return "";
}

// Turned pictures under every ink, the kinds with loops of their own and those without
// (subtraction, the palette), take the pixels the sampling rule gives: a picture taller than wide
// (a row and a column taken for each other show), and pictures wider and taller than 32,767
// pixels, whose whole parts do not fit 16 bits, turned by angles among them one just past a half
// turn (whose rows' ends, guessed in doubles, lose most to the pictures' sizes).
TEST_F(DrawTest, TurnedPicturesUnderEveryInkTakeThePixelsOfTheSamplingRule) {
    constexpr int kPicture = 9040, kBackdrop = 9041, kSheet = 9042;
    uint32_t seed = 3;
    add_sprite(kBackdrop, 48, 40, {random_picture(seed, 48, 40)});
    const Image sheet = random_picture(seed, 8, 2);
    add_sprite(kSheet, 8, 2, {sheet});

    struct PictureCase {
        const char* what;
        int w, h;
        double xorig, yorig, xs, ys;
    };
    const PictureCase pictures[] = {{"taller than wide", 7, 19, 3, 9, 2, 1.5},
                                    {"too wide", 32770, 3, 32758, 1, 2, 4},
                                    {"too tall", 3, 33000, 1, 32990, 4, 2}};
    enum class Way { Blend, Subtract, Palette };
    struct TurnedInk {
        Way way;
        int colour;
        float alpha;
    };
    const TurnedInk inks[] = {{Way::Blend, 0xFFFFFF, 1},       {Way::Blend, 0xFFFFFF, 0.6f},
                              {Way::Blend, 0x40A0F0, 0.3f},    {Way::Subtract, 0x40A0F0, 1},
                              {Way::Subtract, 0xFFFFFF, 0.6f}, {Way::Palette, 0xFFFFFF, 1},
                              {Way::Palette, 0x40A0F0, 0.6f}};
    const float angles[] = {30, 90, -90, 200, 179.99f};
    for (const PictureCase& pc : pictures) {
        const Image picture = random_picture(seed, pc.w, pc.h);
        add_sprite(kPicture, pc.w, pc.h, {picture}, int(pc.xorig), int(pc.yorig));
        for (const TurnedInk& ink : inks)
            for (float angle : angles)
                for (float place : {20.0f, 20.5f}) {
                    SCOPED_TRACE(testing::Message()
                                 << pc.what << " angle " << angle << " at " << place << " way "
                                 << int(ink.way) << " colour " << ink.colour << " alpha "
                                 << ink.alpha);
                    draw_frame_begin(0, 0, 48, 40);
                    draw_sprite(kBackdrop, 0, 0, 0);
                    Image expected = application_surface_image();
                    const uint32_t tint[3] = {uint32_t(ink.colour & 255),
                                              uint32_t((ink.colour >> 8) & 255),
                                              uint32_t(ink.colour >> 16)};
                    const uint32_t alpha = static_cast<uint32_t>(std::lround(ink.alpha * 255));
                    each_landing(
                        expected, picture, place, place, pc.xorig, pc.yorig, pc.xs, pc.ys, angle,
                        [&](Rgba& d, Rgba p) {
                            if (ink.way == Way::Palette) {
                                const Rgba from = sheet.at(p.r * sheet.width() / 256, 1);
                                p = {from.r, from.g, from.b, p.a};
                            }
                            const uint32_t a = mul255_of(p.a, alpha);
                            const uint32_t c[3] = {mul255_of(p.r, tint[0]), mul255_of(p.g, tint[1]),
                                                   mul255_of(p.b, tint[2])};
                            uint8_t* const channel[3] = {&d.r, &d.g, &d.b};
                            if (ink.way == Way::Subtract) {
                                for (int i = 0; i < 3; ++i)
                                    *channel[i] = uint8_t(mul255_of(*channel[i], 255 - c[i]));
                                d.a = uint8_t(mul255_of(d.a, 255 - a));
                                return;
                            }
                            if (a == 0) return;
                            for (int i = 0; i < 3; ++i)
                                *channel[i] =
                                    uint8_t(mul255_of(c[i], a) + mul255_of(*channel[i], 255 - a));
                            d.a = uint8_t(a + mul255_of(d.a, 255 - a));
                        });
                    if (ink.way == Way::Subtract) gpu_set_blendmode(bm_subtract);
                    if (ink.way == Way::Palette) {
                        shader_set(0);
                        texture_set_stage(shader_get_sampler_index(0, "Palette"),
                                          sprite_get_texture(kSheet, 0));
                        shader_set_uniform_f(shader_get_uniform(0, "Offset"), 1 / 256.0f);
                    }
                    draw_sprite_ext(kPicture, 0, place, place, float(pc.xs), float(pc.ys), angle,
                                    ink.colour, ink.alpha);
                    shader_reset();
                    gpu_set_blendmode(bm_normal);
                    const std::string wrong =
                        first_difference(application_surface_image(), expected);
                    if (!wrong.empty()) {
                        ADD_FAILURE() << wrong;
                        return;
                    }
                }
    }
}

// Turned pictures whose rows are of every length from one pixel to a whole frame's width, turned
// either way, scaled, mirrored and placed on and between pixels, take the pixels the sampling rule
// gives: small pictures, pictures wider and taller than 32,767 pixels, and pictures reaching so far
// from where they are drawn (60,000 pixels) that their rows' first points are not stepped down the
// rows but worked out row by row.
TEST_F(DrawTest, TurnedRowsOfEveryLengthTakeThePixelsOfTheSamplingRule) {
    constexpr int kPicture = 9050, kBackdrop = 9051;
    uint32_t seed = 11;
    add_sprite(kBackdrop, 48, 40, {random_picture(seed, 48, 40)});
    struct PictureCase {
        int w, h, xorig, yorig;
    };
    const PictureCase pictures[] = {
        {1, 1, 0, 0},         {1, 30, 0, 15},       {30, 1, 15, 0},      {5, 5, 2, 2},
        {16, 16, 8, 8},       {17, 23, 3, 20},      {40, 33, 20, 16},    {40000, 3, 39990, 1},
        {3, 40000, 1, 39990}, {60000, 2, 59990, 1}, {2, 60000, 1, 59990}};
    const float angles[] = {1,       -1,  30,   -30,     45,       -45,    89.99f,
                            -89.99f, 135, -135, 179.99f, -179.99f, 271.5f, -271.5f};
    const float scales[][2] = {{1, 1}, {-1.5f, 0.75f}, {2, 2}, {0.5f, 1}};
    const InkCase inks[] = {{0xFFFFFF, 1}, {0x40A0F0, 0.6f}};
    for (const PictureCase& pc : pictures) {
        const Image picture = random_picture(seed, pc.w, pc.h);
        add_sprite(kPicture, pc.w, pc.h, {picture}, pc.xorig, pc.yorig);
        for (float angle : angles)
            for (const auto& scale : scales)
                for (float place : {20.0f, 20.5f, 20.25f})
                    for (const InkCase& ink : inks) {
                        SCOPED_TRACE(testing::Message()
                                     << pc.w << " x " << pc.h << " angle " << angle << " scale "
                                     << scale[0] << "," << scale[1] << " at " << place << " colour "
                                     << ink.colour << " alpha " << ink.alpha);
                        draw_frame_begin(0, 0, 48, 40);
                        draw_sprite(kBackdrop, 0, 0, 0);
                        Image expected = application_surface_image();
                        const Rgba tint{uint8_t(ink.colour & 255), uint8_t((ink.colour >> 8) & 255),
                                        uint8_t(ink.colour >> 16), 255};
                        draw_pixel_by_pixel(expected, picture, place, place - 1, pc.xorig, pc.yorig,
                                            scale[0], scale[1], angle, tint,
                                            static_cast<uint32_t>(std::lround(ink.alpha * 255)));
                        draw_sprite_ext(kPicture, 0, place, place - 1, scale[0], scale[1], angle,
                                        ink.colour, ink.alpha);
                        const std::string wrong =
                            first_difference(application_surface_image(), expected);
                        if (!wrong.empty()) {
                            ADD_FAILURE() << wrong;
                            return;
                        }
                    }
    }
}

// A row's first point whose double lies on half a fixed-point unit rounds as the double does
// (halves away from zero), on whichever side of the half the exact sum lies: the rows stepped down
// from the first row's point, which follow the exact sum, must work such a row's point out on its
// own. Turned so that the picture's column is half the target's (A = 0.5), drawn at (0.5, 0.5) so
// that a row's point is B * py + xorig, with xorig set for one row's double to lie half a unit
// below a pixel edge, within 2^-32 pixels of it, every other pixel of the row changing with the
// rounding: at 1.5 - 2^-33 with the exact sum below it, and at -1.5 - 2^-33 (where away from zero
// is down) with the exact sum above it.
TEST_F(DrawTest, ARowsFirstPointOnAHalfUnitRoundsAsItsDouble) {
    uint32_t seed = 19;
    const Image picture = random_picture(seed, 256, 256);
    const double angle = 53, yorig = 100;
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double xs = 2 * std::cos(rad), B = -std::sin(rad) / xs;
    const Rgba white{255, 255, 255, 255};
    const struct {
        double point;         // the row's double
        bool exact_is_higher; // the side of the half the exact sum lies on
    } cases[] = {{1.5 - 0x1p-33, false}, {-1.5 - 0x1p-33, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // A row and an origin for which the row's double is the point, and its exact sum (in
        // 113 bits, which hold it whole) lies on the case's side of the half.
        int row = -1;
        double xorig = 0;
        for (int py = 1; py < 40 && row < 0; ++py) {
            double o = c.point - B * py;
            for (int k = 0; k < 8; ++k)
                o = std::nextafter(o, -1e9);
            for (int k = 0; k < 16 && row < 0; ++k, o = std::nextafter(o, 1e9)) {
                const __float128 exact = static_cast<__float128>(B) * py + o;
                if (B * py + o == c.point &&
                    (c.exact_is_higher ? exact > c.point : exact < c.point)) {
                    row = py;
                    xorig = o;
                }
            }
        }
        ASSERT_GE(row, 0);
        draw_frame_begin(0, 0, 48, 40);
        Image expected = application_surface_image();
        draw_pixel_by_pixel(expected, picture, 0.5, 0.5, xorig, yorig, xs, xs, angle, white, 255);
        drawing::blit(picture, 0.5, 0.5, xorig, yorig, xs, xs, angle, drawing::Pen(white, 255));
        EXPECT_EQ(first_difference(application_surface_image(), expected), "") << "row " << row;
    }
}

// A picture whose rows are drawn stretch by stretch, by how much they cover: all clear, all
// opaque, opaque and clear stretches at the row's ends, stretches too short to stand on their
// own, partly clear pixels at the ends and alone in an opaque row. Drawn unturned, unscaled and
// scaled, clipped by every edge of the frame, with inks that copy and inks that blend, into a frame
// drawn on before and into one just begun (whose clear is still owed); each case leaves the
// bytes of the plain way.
TEST_F(DrawTest, RowRunsDrawWhatThePixelByPixelWayDraws) {
    constexpr int kSprite = 9013, kBackdrop = 9014;
    const char* rows[] = {
        "........................", // '.' clear, '#' opaque, 'o' partly clear
        "########################", "#######..........#######", "..........##############",
        "#.#.##..###...####.....#", "oo####################oo", "###########o############",
        "...ooo...###ooo###...ooo", "o......................o",
    };
    const int w = 24, h = static_cast<int>(std::size(rows));
    uint32_t seed = 5;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return uint8_t(seed >> 16);
    };
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[y][x];
            picture.at(x, y) = {next(), next(), next(),
                                uint8_t(c == '#'   ? 255
                                        : c == '.' ? 0
                                                   : 1 + next() % 254)};
        }
    Image backdrop(48, 40);
    for (int y = 0; y < backdrop.height(); ++y)
        for (int x = 0; x < backdrop.width(); ++x)
            backdrop.at(x, y) = {next(), next(), next(), next()};
    add_sprite(kSprite, w, h, {picture});
    add_sprite(kBackdrop, 48, 40, {backdrop});

    const float places[][2] = {{0, 0},   {-5, 3},         {-23, 10}, {30, -4},
                               {47, 36}, {11.5f, 20.25f}, {-1, 35}};
    // Unscaled, and scaled, mirrored and shrunk, whose rows skip the clear runs too.
    const float scales[][2] = {{1, 1}, {-1, 1}, {2, 1.5f}, {0.5f, 1}, {-1.5f, 0.5f}};
    for (bool drawn_on : {true, false})
        for (const auto& place : places)
            for (const auto& scale : scales)
                for (const InkCase& ink : kInks) {
                    SCOPED_TRACE(testing::Message()
                                 << (drawn_on ? "over a picture" : "on a new frame") << " scale "
                                 << scale[0] << "," << scale[1] << " at " << place[0] << ","
                                 << place[1] << " colour " << ink.colour << " alpha " << ink.alpha
                                 << " writing " << ink.write[0] << ink.write[1] << ink.write[2]
                                 << ink.write[3]);
                    Image expected(48, 40, kBlack);
                    draw_frame_begin(0, 0, 48, 40);
                    if (drawn_on) {
                        draw_sprite(kBackdrop, 0, 0, 0);
                        expected = application_surface_image();
                    }
                    const Rgba tint{uint8_t(ink.colour & 255), uint8_t((ink.colour >> 8) & 255),
                                    uint8_t(ink.colour >> 16), 255};
                    draw_pixel_by_pixel(
                        expected, picture, place[0], place[1], 0, 0, scale[0], scale[1], 0, tint,
                        static_cast<uint32_t>(std::lround(ink.alpha * 255)), ink.write);
                    gpu_set_colourwriteenable(ink.write[0], ink.write[1], ink.write[2],
                                              ink.write[3]);
                    draw_sprite_ext(kSprite, 0, place[0], place[1], scale[0], scale[1], 0,
                                    ink.colour, ink.alpha);
                    gpu_set_colourwriteenable(true, true, true, true);
                    const std::string wrong =
                        first_difference(application_surface_image(), expected);
                    if (!wrong.empty()) {
                        ADD_FAILURE() << wrong;
                        return;
                    }
                }
}

// A wide picture's scaled rows, whose source columns are looked up eight at a time from a window
// of 16 source pixels when they fit in it and gathered when not, and whose clear runs are skipped
// from 64 target pixels on: shrunk so that eight target pixels take 15, 16 and 17 source pixels,
// mirrored, and drawn 63, 64 and 65 pixels wide, under every ink, each leaves the bytes of the
// plain way.
TEST_F(DrawTest, WideScaledRowsDrawWhatThePixelByPixelWayDraws) {
    constexpr int kSprite = 9016, kBackdrop = 9017, w = 160, h = 6;
    uint32_t seed = 17;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    // Each row in stretches of 1 to 24 pixels, clear, opaque or partly clear in turn at random.
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            const uint32_t kind = next() % 3, length = 1 + next() % 24;
            for (uint32_t i = 0; i < length && x < w; ++i, ++x)
                picture.at(x, y) = {uint8_t(next()), uint8_t(next()), uint8_t(next()),
                                    uint8_t(kind == 0   ? 0
                                            : kind == 1 ? 255
                                                        : 1 + next() % 254)};
        }
    const Image backdrop = random_picture(seed, 200, h);
    add_sprite(kSprite, w, h, {picture});
    add_sprite(kBackdrop, 200, h, {backdrop});

    struct Case {
        float xs, x;
    };
    const Case cases[] = {{7.0f / 15, 2},    {7.0f / 16, 2},     {7.0f / 17, 2},
                          {-7.0f / 16, 90},  {63.0f / w, 0.5f},  {64.0f / w, 0.5f},
                          {65.0f / w, 0.5f}, {-64.0f / w, 80.5f}};
    for (const Case& c : cases)
        for (const InkCase& ink : kInks) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << c.xs << " at " << c.x << " colour " << ink.colour
                         << " alpha " << ink.alpha << " writing " << ink.write[0] << ink.write[1]
                         << ink.write[2] << ink.write[3]);
            draw_frame_begin(0, 0, 200, h);
            draw_sprite(kBackdrop, 0, 0, 0);
            Image expected = application_surface_image();
            const Rgba tint{uint8_t(ink.colour & 255), uint8_t((ink.colour >> 8) & 255),
                            uint8_t(ink.colour >> 16), 255};
            draw_pixel_by_pixel(expected, picture, c.x, 0, 0, 0, c.xs, 1, 0, tint,
                                static_cast<uint32_t>(std::lround(ink.alpha * 255)), ink.write);
            gpu_set_colourwriteenable(ink.write[0], ink.write[1], ink.write[2], ink.write[3]);
            draw_sprite_ext(kSprite, 0, c.x, 0, c.xs, 1, 0, ink.colour, ink.alpha);
            gpu_set_colourwriteenable(true, true, true, true);
            const std::string wrong = first_difference(application_surface_image(), expected);
            if (!wrong.empty()) {
                ADD_FAILURE() << wrong;
                return;
            }
        }
}

// A picture drawn again and again with one faded, tinted or masked ink is put from a copy of its
// pixels premultiplied for that ink, made on its second draw with it. Every draw, before the copy
// and from it, unscaled, stretched, shrunk and mirrored, and then a surface drawn faded after
// each change of its pixels (the copy must go with them), leaves the bytes of the plain way.
TEST_F(DrawTest, InkedCopiesDrawWhatThePixelByPixelWayDraws) {
    constexpr int kSprite = 9030, kBackdrop = 9031;
    uint32_t seed = 11;
    const Image picture = random_picture(seed, 24, 9);
    add_sprite(kSprite, 24, 9, {picture}, 5, 3);
    add_sprite(kBackdrop, 48, 40, {random_picture(seed, 48, 40)});
    auto check = [](const Image& expected) {
        const std::string wrong = first_difference(application_surface_image(), expected);
        if (!wrong.empty()) ADD_FAILURE() << wrong;
        return wrong.empty();
    };

    const float scales[][2] = {{1, 1}, {2, 2}, {-1.5f, 0.75f}, {0.5f, 0.5f}, {1, 3}};
    for (const InkCase& ink : kInks) {
        if (ink.colour == 0xFFFFFF && ink.alpha == 1 && ink.write == kEveryChannel)
            continue; // a plain ink
        for (const auto& scale : scales)
            for (int draw = 0; draw < 3; ++draw) { // marked, copied, from the copy
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale[0] << "," << scale[1] << " draw " << draw
                             << " colour " << ink.colour << " alpha " << ink.alpha);
                draw_frame_begin(0, 0, 48, 40);
                draw_sprite(kBackdrop, 0, 0, 0);
                Image expected = application_surface_image();
                const Rgba tint{uint8_t(ink.colour & 255), uint8_t((ink.colour >> 8) & 255),
                                uint8_t(ink.colour >> 16), 255};
                draw_pixel_by_pixel(expected, picture, 20.5, 17, 5, 3, scale[0], scale[1], 0, tint,
                                    static_cast<uint32_t>(std::lround(ink.alpha * 255)), ink.write);
                gpu_set_colourwriteenable(ink.write[0], ink.write[1], ink.write[2], ink.write[3]);
                draw_sprite_ext(kSprite, 0, 20.5, 17, scale[0], scale[1], 0, ink.colour, ink.alpha);
                gpu_set_colourwriteenable(true, true, true, true);
                if (!check(expected)) return;
            }
    }

    const int surface = surface_create(20, 20);
    for (int change = 0; change < 3; ++change) {
        surface_set_target(surface);
        draw_clear_alpha(make_colour_rgb(40 * change, 200, 90),
                         0.25f * static_cast<float>(change + 1));
        draw_sprite(kSprite, 0, static_cast<float>(3 * change), 6);
        surface_reset_target();
        const Image drawn = *surface_image(surface);
        for (int draw = 0; draw < 3; ++draw) {
            SCOPED_TRACE(testing::Message()
                         << "surface after change " << change << ", draw " << draw);
            draw_frame_begin(0, 0, 48, 40);
            draw_sprite(kBackdrop, 0, 0, 0);
            Image expected = application_surface_image();
            draw_pixel_by_pixel(expected, drawn, 7, 9, 0, 0, 1, 1, 0, kWhite, 153);
            draw_set_alpha(0.6f);
            draw_surface(surface, 7, 9);
            draw_set_alpha(1);
            if (!check(expected)) return;
        }
    }
    surface_free(surface);
}

// A picture cut to its content (a part frame) is drawn where it stood in its frame: placed,
// scaled, mirrored and turned, through the inks with loops of their own and those without
// (subtraction, the palette), over a picture and on a new frame, it leaves the bytes its whole
// frame leaves. Turned by a half turn or more, the frame's clear right margin stands at the left,
// where each row's walk starts, so that a margin lost in the cut moves the walk off its points. The
// frame's clear border is clear black; within the box, clear pixels keep their colours, which a
// subtractive pen still puts.
TEST_F(DrawTest, ACutPictureDrawsWhatItsWholeFrameDraws) {
    constexpr int kWhole = 9050, kCut = 9051, kBackdrop = 9052, kSheet = 9053;
    uint32_t seed = 13;
    add_sprite(kBackdrop, 48, 40, {random_picture(seed, 48, 40)});
    add_sprite(kSheet, 8, 2, {random_picture(seed, 8, 2)});
    const Image content = random_picture(seed, 11, 9);
    Image whole(20, 15);
    for (int y = 0; y < content.height(); ++y)
        for (int x = 0; x < content.width(); ++x)
            whole.at(5 + x, 3 + y) = content.at(x, y);
    whole.at(5, 3) = whole.at(15, 11) = {200, 100, 50, 255}; // the box's corners are kept
    const Image cut = whole.cut_to_content();
    ASSERT_EQ(cut.left(), 5);
    ASSERT_EQ(cut.top(), 3);
    ASSERT_EQ(cut.width(), 11);
    ASSERT_EQ(cut.height(), 9);
    add_sprite(kWhole, 20, 15, {whole}, 7, 6);
    add_sprite(kCut, 20, 15, {cut}, 7, 6);

    enum class Way { Blend, Subtract, Palette };
    struct CutInk {
        Way way;
        InkCase ink;
    };
    std::vector<CutInk> inks = {{Way::Subtract, {0x40A0F0, 1}}, {Way::Palette, {0xFFFFFF, 0.6f}}};
    for (const InkCase& ink : kInks)
        inks.push_back({Way::Blend, ink});
    const float angles[] = {0, 90, 30, 200, 179.99f, 180, 135};
    const float scales[][2] = {{1, 1},        {-1, 1},        {2, 1.5f},
                               {0.5f, 0.75f}, {-1.5f, -0.5f}, {1.5f, 1}};
    const float places[][2] = {{20, 18}, {20.5f, 18.25f}, {-3, 2}, {46, 39}};
    auto draw = [](int spr, bool drawn_on, const CutInk& c, float angle, const float* scale,
                   const float* place) {
        draw_frame_begin(0, 0, 48, 40);
        if (drawn_on) draw_sprite(kBackdrop, 0, 0, 0);
        if (c.way == Way::Subtract) gpu_set_blendmode(bm_subtract);
        if (c.way == Way::Palette) {
            shader_set(0);
            texture_set_stage(shader_get_sampler_index(0, "Palette"),
                              sprite_get_texture(kSheet, 0));
            shader_set_uniform_f(shader_get_uniform(0, "Offset"), 1 / 256.0f);
        }
        gpu_set_colourwriteenable(c.ink.write[0], c.ink.write[1], c.ink.write[2], c.ink.write[3]);
        draw_sprite_ext(spr, 0, place[0], place[1], scale[0], scale[1], angle, c.ink.colour,
                        c.ink.alpha);
        gpu_set_colourwriteenable(true, true, true, true);
        shader_reset();
        gpu_set_blendmode(bm_normal);
        return application_surface_image();
    };
    for (bool drawn_on : {true, false})
        for (const CutInk& c : inks)
            for (float angle : angles)
                for (const auto& scale : scales)
                    for (const auto& place : places) {
                        SCOPED_TRACE(testing::Message()
                                     << (drawn_on ? "over a picture" : "on a new frame") << " way "
                                     << int(c.way) << " colour " << c.ink.colour << " alpha "
                                     << c.ink.alpha << " angle " << angle << " scale " << scale[0]
                                     << "," << scale[1] << " at " << place[0] << "," << place[1]);
                        const Image expected = draw(kWhole, drawn_on, c, angle, scale, place);
                        const std::string wrong = first_difference(
                            draw(kCut, drawn_on, c, angle, scale, place), expected);
                        if (!wrong.empty()) {
                            ADD_FAILURE() << wrong;
                            return;
                        }
                    }
}

// A picture cut to its content keeps the box of every pixel that is not clear black (a partly
// clear one, a clear one with a colour), and where the box stood; a picture all clear black is
// cut to nothing.
TEST(ImageTest, CutToContentKeepsTheBoxOfEveryPixelNotClearBlack) {
    Image frame(10, 8);
    frame.at(3, 6) = {0, 0, 0, 40};
    frame.at(7, 2) = {9, 0, 0, 0};
    const Image cut = frame.cut_to_content();
    EXPECT_EQ(cut.left(), 3);
    EXPECT_EQ(cut.top(), 2);
    EXPECT_EQ(cut.width(), 5);
    EXPECT_EQ(cut.height(), 5);
    EXPECT_TRUE(test::same_image(test::in_frame(cut, 10, 8), frame));
    EXPECT_TRUE(Image(6, 4).cut_to_content().empty());
}

// A row's runs follow the alpha alone, wherever pixels of another opacity sit in a long opaque,
// clear or partly clear stretch (inside the first sixteen pixels, on their last, just after them,
// in the second sixteen): the colour channels are all alike, so a test of any byte but the alpha
// would miss it.
TEST(ImageTest, RowRunsFollowTheAlphaAloneInLongStretches) {
    struct Case {
        Rgba ground, odd;
        int odd_length;
        Opacity ground_runs, odd_runs;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 0}, 1, Opacity::Opaque, Opacity::Mixed},
        {{0, 0, 0, 0}, {0, 0, 0, 255}, 1, Opacity::Clear, Opacity::Mixed},
        {{255, 255, 255, 128}, {255, 255, 255, 255}, 4, Opacity::Mixed, Opacity::Opaque},
        {{0, 0, 0, 1}, {0, 0, 0, 0}, 4, Opacity::Mixed, Opacity::Clear}};
    constexpr int kWidth = 40;
    for (const Case& c : cases)
        for (int at : {10, 15, 16, 31}) {
            SCOPED_TRACE(testing::Message()
                         << "ground alpha " << int(c.ground.a) << ", other pixels from " << at);
            Image row(kWidth, 1, c.ground);
            for (int x = at; x < at + c.odd_length; ++x)
                row.at(x, 0) = c.odd;
            const std::vector<PixelRun> expected = {{0, at, c.ground_runs},
                                                    {at, at + c.odd_length, c.odd_runs},
                                                    {at + c.odd_length, kWidth, c.ground_runs}};
            const auto runs = row.runs(0);
            ASSERT_EQ(runs.size(), expected.size());
            for (size_t i = 0; i < runs.size(); ++i) {
                EXPECT_EQ(runs[i].start, expected[i].start);
                EXPECT_EQ(runs[i].end, expected[i].end);
                EXPECT_EQ(runs[i].opacity, expected[i].opacity);
            }
        }
}

// A new frame is cleared to opaque black however its rows are first reached: by opaque rows
// that cover them from the left (once or piece by piece), by rows that start further in or
// hold clear pixels, by primitives, by text and by reading the frame as a surface. The frame
// before left a picture behind, which must not show through anywhere.
TEST_F(DrawTest, NewFrameIsBlackUnderWhateverIsDrawnFirst) {
    constexpr int kOpaque = 9015, kHoled = 9016;
    Image holed(20, 6, kGreen);
    for (int y = 0; y < 6; ++y)
        holed.at(3 * y, y) = {0, 0, 0, 0};
    add_sprite(kOpaque, 20, 6, {solid(20, 6, kBlue)});
    add_sprite(kHoled, 20, 6, {holed});
    struct Step {
        const char* what;
        std::function<void()> draw;
    };
    const Step steps[] = {
        {"opaque rows from the left, then on from where they end",
         [] {
             draw_sprite(kOpaque, 0, -4, 0);
             draw_sprite(kOpaque, 0, 16, 0);
             draw_sprite(kOpaque, 0, 36, 2);
         }},
        {"opaque rows that start further in", [] { draw_sprite(kOpaque, 0, 3, 10); }},
        {"opaque rows whose cover is broken by a gap",
         [] {
             draw_sprite(kOpaque, 0, 0, 20);
             draw_sprite(kOpaque, 0, 24, 20);
         }},
        {"rows with clear pixels", [] { draw_sprite(kHoled, 0, 0, 30); }},
        {"opaque rows over rows drawn on",
         [] {
             draw_sprite(kHoled, 0, 0, 30);
             draw_sprite(kOpaque, 0, 0, 32);
         }},
        {"a faded opaque sprite",
         [] { draw_sprite_ext(kOpaque, 0, 0, 5, 1, 1, 0, 0xFFFFFF, 0.5f); }},
        {"a turned and a scaled sprite",
         [] {
             draw_sprite_ext(kOpaque, 0, 5, 5, 1, 1, 30, 0xFFFFFF, 1);
             draw_sprite_ext(kOpaque, 0, 0, 14, 2, 1, 0, 0xFFFFFF, 1);
         }},
        {"primitives and text",
         [] {
             draw_rectangle(2, 2, 20, 6, false);
             draw_circle(20, 20, 5, false);
             draw_text(1, 24, "AB");
         }},
        {"the frame read as a surface",
         [] {
             draw_sprite(kOpaque, 0, 0, 0);
             const int s = surface_create(40, 40);
             surface_set_target(s);
             draw_surface(application_surface, 0, 0);
             surface_reset_target();
             draw_surface(s, 8, 0);
             surface_free(s);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Drawn into a frame cleared at once (read at its start, which pays the whole clear) and
        // into one whose clear is owed, each over a frame of green.
        Image cleared_at_once;
        for (bool read_first : {true, false}) {
            draw_frame_begin(0, 0, 64, 40);
            draw_clear(0x00FF00);
            draw_frame_end();
            draw_frame_begin(0, 0, 64, 40);
            if (read_first) {
                EXPECT_EQ(application_surface_image().at(63, 39), kBlack);
            }
            step.draw();
            draw_frame_end();
            if (read_first) cleared_at_once = application_surface_image();
        }
        EXPECT_EQ(first_difference(application_surface_image(), cleared_at_once), "");
    }
}

// A filled rectangle is a white picture over its pixels, inclusive of both corners' pixels: the
// washes of faded and tinted inks, which fill four pixels at a time, blend as one pixel at a time.
TEST_F(DrawTest, RectangleWashesBlendAsPixelByPixel) {
    constexpr int kBackdrop = 9012;
    uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return uint8_t(seed >> 16);
    };
    Image backdrop(48, 40);
    for (int y = 0; y < backdrop.height(); ++y)
        for (int x = 0; x < backdrop.width(); ++x)
            backdrop.at(x, y) = {next(), next(), next(), next()};
    add_sprite(kBackdrop, 48, 40, {backdrop});
    struct Case {
        int colour;
        float alpha;
        int l, t, r, b;
        Channels write = kEveryChannel;
    };
    for (const Case& c : {Case{0xFFFFFF, 0.6f, 3, 2, 40, 30}, Case{0x40A0F0, 1, 0, 0, 47, 39},
                          Case{0x40A0F0, 0.3f, 5, 7, 6, 9}, Case{0x102030, 0.01f, 10, 1, 12, 38},
                          Case{0, 1, 0, 0, 47, 39, {true, true, true, false}},
                          Case{0x40A0F0, 0.5f, 2, 3, 45, 37, {false, false, false, true}}}) {
        SCOPED_TRACE(testing::Message() << "colour " << c.colour << " alpha " << c.alpha);
        draw_frame_begin(0, 0, 48, 40);
        draw_sprite(kBackdrop, 0, 0, 0);
        Image expected = application_surface_image();
        Image white(c.r - c.l + 1, c.b - c.t + 1);
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x)
                white.at(x, y) = {255, 255, 255, 255};
        const Rgba tint{uint8_t(c.colour & 255), uint8_t((c.colour >> 8) & 255),
                        uint8_t(c.colour >> 16), 255};
        draw_pixel_by_pixel(expected, white, c.l, c.t, 0, 0, 1, 1, 0, tint,
                            static_cast<uint32_t>(std::lround(c.alpha * 255)), c.write);
        draw_set_colour(c.colour);
        draw_set_alpha(c.alpha);
        gpu_set_colourwriteenable(c.write[0], c.write[1], c.write[2], c.write[3]);
        draw_rectangle(float(c.l), float(c.t), float(c.r), float(c.b), false);
        gpu_set_colourwriteenable(true, true, true, true);
        draw_set_alpha(1);
        draw_set_colour(0xFFFFFF);
        EXPECT_TRUE(test::same_image(application_surface_image(), expected));
    }
}

// A disc or a ring covers the pixels whose centres lie within its radius (a ring: not within
// radius - 1), however its rows are walked; clipped, tiny and frame-wide ones included.
TEST_F(DrawTest, CirclesCoverThePixelsWithinTheirRadius) {
    auto mul = [](uint32_t x, uint32_t y) {
        uint32_t t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    struct Case {
        float x, y, r;
        bool outline;
        float alpha;
    };
    for (const Case& c : {Case{24, 20, 10, false, 1}, Case{24.3f, 19.7f, 9.6f, false, 0.5f},
                          Case{2, 3, 7.25f, false, 1}, Case{46.5f, 38.5f, 12, true, 1},
                          Case{20, 20, 0.3f, false, 1}, Case{20.5f, 20.5f, 1, true, 0.7f},
                          Case{24, 20, 80, false, 0.4f}, Case{10.1f, 30.9f, 15.5f, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "circle at " << c.x << "," << c.y << " radius " << c.r);
        draw_frame_begin(0, 0, 48, 40);
        draw_clear(0x204060);
        Image expected = application_surface_image();
        const uint32_t a = static_cast<uint32_t>(std::lround(double(c.alpha) * 255));
        const Rgba ink{0x30, 0xC0, 0x90, 255};
        const double r2 = double(c.r) * c.r, ri = std::max(0.0, c.r - 1.0), ri2 = ri * ri;
        for (int py = 0; py < expected.height(); ++py)
            for (int px = 0; px < expected.width(); ++px) {
                const double dx = px + 0.5 - c.x, dy = py + 0.5 - c.y, d2 = dx * dx + dy * dy;
                if (d2 > r2 || (c.outline && d2 < ri2)) continue;
                Rgba& d = expected.at(px, py);
                auto over = [&](uint8_t s, uint8_t under) {
                    return uint8_t(mul(s, a) + mul(under, 255 - a));
                };
                d = {over(ink.r, d.r), over(ink.g, d.g), over(ink.b, d.b),
                     uint8_t(a + mul(d.a, 255 - a))};
            }
        draw_set_colour(0x90C030);
        draw_set_alpha(c.alpha);
        draw_circle(c.x, c.y, c.r, c.outline);
        draw_set_alpha(1);
        draw_set_colour(0xFFFFFF);
        EXPECT_TRUE(test::same_image(application_surface_image(), expected));
    }
}

TEST_F(DrawTest, ScreenshotIsAReadableOpaquePng) {
    draw_frame_begin(0, 0, 20, 10);
    draw_sprite(kQuadSprite, 0, 0, 0);
    const test::TempFolder folder("kavlin_draw_");
    const std::string path = folder.file("shot.png");
    ASSERT_TRUE(draw_screenshot(path));

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr));
    EXPECT_EQ(img.width, 20u);
    EXPECT_EQ(img.height, 10u);
    EXPECT_EQ(buf[0], 255); // red at (0, 0)
    EXPECT_EQ(buf[1], 0);
    size_t far = (9 * 20 + 19) * 4;
    EXPECT_EQ(buf[far], 0);       // black background
    EXPECT_EQ(buf[far + 3], 255); // opaque

    EXPECT_FALSE(write_png(application_surface_image(), "/nonexistent-folder/x.png"));
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// A light is white and solid at its origin and clear at its edge.
TEST(PlaceholderArtTest, LightsFade) {
    SpriteInfo light;
    light.number = 9101;
    light.width = light.height = 128;
    light.xorig = light.yorig = 64;
    Image glow = make_placeholder(light, ArtKind::Light, 0);
    EXPECT_EQ(glow.at(64, 64).r, 255);
    EXPECT_GT(glow.at(64, 64).a, 250);
    EXPECT_GT(glow.at(64, 64).a, glow.at(64, 32).a);
    EXPECT_EQ(glow.at(0, 0).a, 0);
    SpriteInfo band; // one pixel wide, from its top down
    band.number = 9102;
    band.width = 1;
    band.height = 64;
    Image fade = make_placeholder(band, ArtKind::Light, 0);
    EXPECT_GT(fade.at(0, 0).a, 250);
    EXPECT_GT(fade.at(0, 10).a, fade.at(0, 40).a);
    EXPECT_LT(fade.at(0, 63).a, 5);
}

} // namespace
} // namespace kv
