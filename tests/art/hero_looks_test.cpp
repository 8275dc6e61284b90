// The hero's looks in every skin, measured on his pictures: his face shows eyes whose whites show
// round their pupils on every head of his, in play and on the HUD, and every part of him stands
// out of every world's backdrop and of white clouds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/colours.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game_fixture.h"
#include "kavlin_data_dir.h"

namespace kv {
namespace {

class HeroLooks : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
};

using test::lab;
using test::lab_apart;

std::vector<const SpriteInfo*> hero_sheets() {
    std::vector<const SpriteInfo*> out;
    for (int number = 0; number < kSpriteNumberLimit; ++number)
        if (const SpriteInfo* info = sprite_find(number);
            info && info->name.rfind("spr_player_skin", 0) == 0)
            out.push_back(info);
    return out;
}

// His heads on his sheets: every pose's (22 to 44 but his hair picture 37) and his grimace's.
std::vector<int> head_subimages() {
    std::vector<int> subs;
    for (int sub = 22; sub <= 44; ++sub)
        if (sub != 37) subs.push_back(sub);
    subs.push_back(130);
    return subs;
}

// A part's edge, the commonest colour of the pixels on its rim (those beside a clear one or on the
// picture's side), and its fill, the commonest of the others.
struct FillAndEdge {
    Rgba fill, edge;
};
FillAndEdge fill_and_edge(const Image& img) {
    auto key = [](Rgba c) { return (c.r << 16) | (c.g << 8) | c.b; };
    std::map<int, int> inside, rim;
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= img.width() || y >= img.height() || !img.at(x, y).a;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.at(x, y).a != 255) continue;
            const bool on_rim =
                clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
            ++(on_rim ? rim : inside)[key(img.at(x, y))];
        }
    auto commonest = [](const std::map<int, int>& counts) {
        const auto it = std::max_element(counts.begin(), counts.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
        const int k = it == counts.end() ? 0 : it->first;
        return Rgba{static_cast<uint8_t>(k >> 16), static_cast<uint8_t>(k >> 8),
                    static_cast<uint8_t>(k), 255};
    };
    return {commonest(inside), commonest(rim)};
}

// Every world's backdrop colours: its sky from top to bottom, its land and its accent.
std::vector<std::pair<std::string, Rgba>> backdrop_colours() {
    std::ifstream in(KAVLIN_DATA_DIR "/art/backdrop_palettes.tsv");
    std::vector<std::pair<std::string, Rgba>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("motif", 0) == 0) continue;
        std::istringstream cells(line);
        std::string world, cell;
        std::getline(cells, world, '\t');
        for (const char* what : {"sky top", "sky bottom", "land", "accent"}) {
            std::getline(cells, cell, '\t');
            const unsigned v = std::stoul(cell.substr(1), nullptr, 16);
            out.emplace_back(world + " " + what,
                             Rgba{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                  static_cast<uint8_t>(v), 255});
        }
    }
    return out;
}

// Each eye of a face: its white (a patch of pure white pixels) and, in the box round it grown by a
// pixel, as many white pixels as dark ones (a pupil, and a rim if there is one), the dark ones at
// least two: a pupil, forward in the eye. Two eyes to a face.
void expect_eyes(const Image& img, const std::string& what) {
    SCOPED_TRACE(what);
    auto white = [&](int x, int y) {
        const Rgba c = img.at(x, y);
        return c.a && c.r == 255 && c.g == 255 && c.b == 255;
    };
    auto dark = [&](int x, int y) { return img.at(x, y).a && lab(img.at(x, y))[0] < 15; };
    std::vector<uint8_t> seen(static_cast<size_t>(img.width()) * img.height());
    int eyes = 0;
    for (int y0 = 0; y0 < img.height(); ++y0)
        for (int x0 = 0; x0 < img.width(); ++x0) {
            if (!white(x0, y0) || seen[static_cast<size_t>(y0) * img.width() + x0]) continue;
            ++eyes;
            int left = x0, right = x0, top = y0, bottom = y0;
            std::vector<std::pair<int, int>> todo{{x0, y0}};
            seen[static_cast<size_t>(y0) * img.width() + x0] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.width() || ny >= img.height() ||
                            !white(nx, ny) || seen[static_cast<size_t>(ny) * img.width() + nx])
                            continue;
                        seen[static_cast<size_t>(ny) * img.width() + nx] = 1;
                        todo.emplace_back(nx, ny);
                    }
            }
            int whites = 0, darks = 0, pupil = 0;
            double white_x = 0, pupil_x = 0;
            for (int y = std::max(0, top - 1); y <= std::min(img.height() - 1, bottom + 1); ++y)
                for (int x = std::max(0, left - 1); x <= std::min(img.width() - 1, right + 1);
                     ++x) {
                    whites += white(x, y), darks += dark(x, y);
                    if (white(x, y)) white_x += x;
                    // The pupil: the dark pixels within the white's own rows and columns.
                    if (dark(x, y) && x >= left && x <= right && y >= top && y <= bottom)
                        ++pupil, pupil_x += x;
                }
            EXPECT_GE(whites, darks) << "eye " << eyes << " at " << left << ", " << top;
            EXPECT_GE(darks, 2) << "eye " << eyes << " at " << left << ", " << top;
            // He looks the way he faces, to the right on his sheets and his HUD faces.
            ASSERT_GT(pupil, 0) << "eye " << eyes << " at " << left << ", " << top;
            EXPECT_GT(pupil_x / pupil, white_x / whites + 0.5)
                << "eye " << eyes << " at " << left << ", " << top << " looks back";
        }
    EXPECT_EQ(eyes, 2);
}

TEST_F(HeroLooks, EveryHeadOfHisShowsTheWhitesOfHisEyesRoundTheirPupils) {
    const std::vector<const SpriteInfo*> sheets = hero_sheets();
    ASSERT_EQ(sheets.size(), 24u);
    for (const SpriteInfo* sheet : sheets)
        for (int sub : head_subimages())
            expect_eyes(make_placeholder(*sheet, ArtKind::PartSheet, sub),
                        sheet->name + " head " + std::to_string(sub));
    const SpriteInfo* hud = sprite_find(1048); // spr_hud_face, a frame per skin
    ASSERT_NE(hud, nullptr);
    for (int skin = 0; skin < hud->frames; ++skin)
        expect_eyes(make_placeholder(*hud, sprite_art_kind(hud->number), skin),
                    "the HUD's face " + std::to_string(skin));
}

// A part reads on a backdrop when its fill or its edge stands out of it at a glance: the light
// skins' by their fill on the dark worlds and by their ink on the light ones, the dark skins' the
// other way round.
TEST_F(HeroLooks, EverySkinsFaceAndGlovesReadOnEveryWorldsBackdrop) {
    const auto backdrops = backdrop_colours();
    ASSERT_GE(backdrops.size(), 40u);
    for (const SpriteInfo* sheet : hero_sheets())
        for (auto [part, sub] : {std::pair{"face", 23}, {"glove", 86}, {"fist", 85}}) {
            const FillAndEdge p = fill_and_edge(make_placeholder(*sheet, ArtKind::PartSheet, sub));
            for (const auto& [backdrop, colour] : backdrops)
                EXPECT_GE(std::max(lab_apart(p.fill, colour), lab_apart(p.edge, colour)), 30)
                    << sheet->name << " " << part << " on " << backdrop;
        }
}

// Every part of him keeps an edge that shows on white, as his white glove on a white cloud.
TEST_F(HeroLooks, EveryPartOfHisShowsOnWhite) {
    constexpr Rgba kCloud{255, 255, 255, 255};
    for (const SpriteInfo* sheet : hero_sheets())
        for (auto [part, sub] : {std::pair{"head", 23},
                                 {"body", 0},
                                 {"whirl of hair", 57},
                                 {"shoe", 60},
                                 {"fist", 85},
                                 {"glove", 86}}) {
            const FillAndEdge p = fill_and_edge(make_placeholder(*sheet, ArtKind::PartSheet, sub));
            EXPECT_GE(std::max(lab_apart(p.fill, kCloud), lab_apart(p.edge, kCloud)), 50)
                << sheet->name << " " << part;
        }
}

} // namespace
} // namespace kv
