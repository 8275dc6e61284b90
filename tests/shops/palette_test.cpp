// The data the screens draw from: the palette rows that colour their texts, and the frame
// counts of the board's and the locator shop's picture sprites.
#include <set>
#include <tuple>

#include "engine/drawing/draw.h"
#include "engine/drawing/sprite.h"
#include "ids/sprites.h"
#include "shops/shop_fixture.h"

namespace kv::test {
namespace {

// The most common opaque colour of a text drawn through the palette shader in `row`.
std::tuple<int, int, int> text_colour(int row) {
    draw_frame_begin(0, 0, 96, 24);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    draw_set_font(global.font_small);
    shader_set(0);
    texture_set_stage(shader_get_sampler_index(0, "Palette"), sprite_get_texture(spr_palette, 0));
    shader_set_uniform_f(shader_get_uniform(0, "Offset"), static_cast<float>(row / 256.0));
    draw_text(2, 2, "BACK TO MAP");
    shader_reset();
    std::map<std::tuple<int, int, int>, int> counts;
    const Image& img = application_surface_image();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 96; ++x)
            if (const Rgba p = img.at(x, y); p.a == 255 && (p.r | p.g | p.b))
                ++counts[{p.r, p.g, p.b}];
    std::tuple<int, int, int> best{};
    int most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) std::tie(best, most) = std::tie(c, n);
    return best;
}

TEST_F(ShopTest, TheScreensFourPaletteRowsColourTextApart) {
    shop_room({});
    std::set<std::tuple<int, int, int>> colours;
    for (int row : {0, 2, 4, 7})
        colours.insert(text_colour(row));
    EXPECT_EQ(colours.size(), 4u);
}

TEST(ShopSprites, TheBoardAndLocatorPicturesHaveTheirFrames) {
    ensure_game();
    EXPECT_EQ(sprite_get_number(1029), 26); // frame, locked and the 24 entries
    EXPECT_EQ(sprite_get_number(1032), 3);  // frame and the two locators
    EXPECT_EQ(sprite_get_number(1031), 36); // frame, locked and the 34 wares
    EXPECT_EQ(sprite_get_number(spr_slot_machine),
              6); // the slot machine's frame, cell and four symbols
}

} // namespace
} // namespace kv::test
