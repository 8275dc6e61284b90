// The world map's land, painted from where its places stand in their worlds' looks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "art/map_art.h"
#include "art/world_art.h"
#include "common/world_looks_fixture.h"
#include "engine/art/picture_threads.h"
#include "engine/art/sprite_art.h"

namespace kv {
namespace {

constexpr int kFirst = test::kFirstLookSheet;

class MapArt : public test::WorldLooksTest {};

TEST_F(MapArt, TheMapHasLandUnderItsPlacesAndRoadsBetweenThem) {
    std::string error;
    ASSERT_TRUE(
        load_world_looks(write("j\tJ\tsoil\tgrass\twood\t#7C5230\t#46AA3C\t#C4965A\t#4A2E18\n"
                               "c\tC\tstone\tcrystals\tslab\t#3A3448\t#2A2434\t#4A4458\t#60E0F0\n"),
                         kFirst, error));
    const std::vector<MapSite> sites = {{60, 60, &world_looks()[0]}, {180, 60, &world_looks()[1]}};
    const auto [light, dark] = paint_world_map(240, 160, sites, {{0, 1}}, picture_helpers());
    ASSERT_EQ(light.width(), 240);
    auto patch = [&](int x0, int y0) { // the mean of a patch of land, things on it and all
        int r = 0, g = 0, b = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) {
                r += light.at(x, y).r;
                g += light.at(x, y).g;
                b += light.at(x, y).b;
            }
        return Rgba{static_cast<uint8_t>(r / 64), static_cast<uint8_t>(g / 64),
                    static_cast<uint8_t>(b / 64), 255};
    };
    const Rgba sea = light.at(5, 155), road = light.at(120, 60), jungle = patch(50, 85),
               cave = patch(170, 85);
    EXPECT_GT(sea.b, sea.r + 60);   // far from every place: the sea
    EXPECT_GT(road.r, road.b + 40); // the road's sand between the two
    EXPECT_GT(jungle.g, jungle.r);  // each place's land in its world's colours
    EXPECT_LT(cave.r + cave.g + cave.b, jungle.r + jungle.g + jungle.b);
    EXPECT_NE(light.at(60, 60), jungle); // a plinth where the place's medallion stands
    EXPECT_LT(dark.at(120, 60).r + dark.at(120, 60).g, road.r + road.g); // the dark twin is darker
    // Every row of both pictures is painted, none left see-through; painted on one thread, the
    // bytes are the same.
    const auto [alone, dark_alone] = paint_world_map(240, 160, sites, {{0, 1}}, 0);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            ASSERT_TRUE(light.at(x, y).a == 255 && dark.at(x, y).a == 255) << x << ", " << y;
            ASSERT_TRUE(alone.at(x, y) == light.at(x, y) && dark_alone.at(x, y) == dark.at(x, y))
                << x << ", " << y;
        }
}

} // namespace
} // namespace kv
