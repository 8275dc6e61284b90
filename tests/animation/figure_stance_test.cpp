// Cut-out figures stand where they hit: a kind's idle and walk poses, drawn from its part sheet's
// pictures, put the figure's feet on its mask's bottom row and its middle over the mask's middle,
// facing either way. A part sheet whose origin or part offsets do not fit the animation offsets
// draws the body beside or above the area that hurts the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "animation/anim_data.h"
#include "animation/pose_parts.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/runner/object_table.h"
#include "game/game_init.h"
#include "game_fixture.h"

namespace kv {
namespace {

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
    bool empty() const { return left > right; }
    double centre_x() const { return (left + right + 1) / 2.0; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// Calls `at(x, y)` for each pixel part `p` of a frame covers, drawn from `sheet` with the
// frame's anchor at (0, 0), unscaled.
template <class At> void each_part_pixel(const AnimPart& p, PartPicture pic, At at) {
    const SpriteInfo* info = sprite_find(pic.sheet);
    const Image* img = sprite_frame_image(pic.sheet, pic.sub);
    if (!img || !info) return;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            if (!img->at(x, y).a) continue;
            // A mirrored part's pixel column lands left of its origin; a part picture stands
            // where it was cut from its frame.
            const int fx = img->left() + x - info->xorig, fy = img->top() + y - info->yorig;
            at(p.kx > 0 ? p.dx + fx : p.dx - fx - 1, p.ky > 0 ? p.dy + fy : p.dy - fy - 1);
        }
}

// The same for each pixel frame `f` of `anim` covers.
template <class At> void each_drawn_pixel(const Animation& anim, int sheet, long long f, At at) {
    for (const AnimPart& p : anim.frame_parts(f))
        each_part_pixel(p, part_picture(anim, f, p, sheet), at);
}

// The pixels frame `f` of `anim` covers, drawn from `sheet` with its anchor at (0, 0), unscaled.
Box drawn_box(const Animation& anim, int sheet, long long f) {
    Box box;
    each_drawn_pixel(anim, sheet, f, [&box](int x, int y) { box.add(x, y); });
    return box;
}

Box mask_box(int mask) {
    Box box;
    if (const SpriteInfo* m = sprite_find(mask)) {
        box.add(m->bbox_left - m->xorig, m->bbox_top - m->yorig);
        box.add(m->bbox_right - m->xorig, m->bbox_bottom - m->yorig);
    }
    return box;
}

struct Stance {
    const char* kind;
    std::vector<int> sheets;        // the part sheets (skins) it is drawn from
    std::vector<const char*> poses; // its standing and walking animations
    int lift = 0;                   // how far above its position the kind draws the figure
};

// Every kind with a mask of its own that is drawn in cut-out parts, by its standing and walking
// poses (a flyer or leaper: its flying or leaping pose, over the box of its mask). Left out on
// purpose: the mosquito bosses, flyers whose sheets are also the ride's, laid out against the
// hero's sheet.
const std::vector<Stance> kStances = {
    {"oGrumbletWalk", {150}, {"anim_grumblet_walk"}},
    {"oGrumbletChomp", {150}, {"anim_grumblet_idle"}},
    {"oGrumbletDash", {150}, {"anim_grumblet_idle"}},
    {"oGrumbletFly", {150}, {"anim_grumblet_fly"}},
    {"oGrumbletFlySquare", {150}, {"anim_grumblet_fly"}},
    {"oHunter", {171}, {"anim_hunter_idle"}},
    {"oTrailwardenBig", {122}, {"anim_twbig_idle", "anim_twbig_walk"}},
    {"oTrailwardenSmall", {122}, {"anim_twsmall_idle", "anim_twsmall_walk"}},
    {"oTrailwardenFlower", {122}, {"anim_twflower_idle", "anim_twflower_walk"}},
    {"oTrailwardenHuge", {122}, {"anim_twhuge_idle"}},
    {"oMoth", {262, 263}, {"anim_moth_idle", "anim_moth_walk"}},
    {"oMothCruel", {262, 263}, {"anim_moth_idle", "anim_moth_walk"}},
    {"oPiranha", {527}, {"anim_piranha"}},
    {"oSnare", {294}, {"anim_snare_idle", "anim_snare_walk"}, 16},
    {"oGloomkin1", {178, 179}, {"anim_gloomkin_idle"}},
    {"oGloomkin2", {178, 179}, {"anim_gloomkin_idle"}},
    {"oGloomkin3", {178, 179}, {"anim_gloomkin_idle"}},
    {"oRedboss", {282, 283}, {"anim_redboss_idle"}},
};

// How far the feet may sit from the mask's bottom row, and the middle from the mask's middle.
constexpr int kFeetSlack = 3;
constexpr double kMiddleSlack = 5;

TEST(FigureStance, EveryFigureStandsOverItsMask) {
    test::ensure_game();
    const std::string data = game_data_dir();
    std::vector<ObjectRow> objects;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    const AnimationTable anims = load_animation_folder(data + "/animations");

    for (const Stance& s : kStances) {
        const ObjectRow* kind = find_object(objects, s.kind);
        ASSERT_NE(kind, nullptr) << s.kind;
        const Box mask = mask_box(kind->mask);
        ASSERT_FALSE(mask.empty()) << s.kind << ": no mask";
        for (const char* name : s.poses) {
            const Animation* anim = anims.find(name);
            ASSERT_NE(anim, nullptr) << name;
            for (int sheet : s.sheets) {
                Box body = drawn_box(*anim, sheet, 0);
                body.top -= s.lift, body.bottom -= s.lift;
                SCOPED_TRACE(std::string(s.kind) + " " + name + " sheet " + std::to_string(sheet) +
                             ": drawn x " + std::to_string(body.left) + ".." +
                             std::to_string(body.right) + ", y " + std::to_string(body.top) + ".." +
                             std::to_string(body.bottom) + "; mask x " + std::to_string(mask.left) +
                             ".." + std::to_string(mask.right) + ", y " + std::to_string(mask.top) +
                             ".." + std::to_string(mask.bottom));
                ASSERT_FALSE(body.empty());
                EXPECT_LE(std::abs(body.bottom - mask.bottom), kFeetSlack)
                    << "feet off the mask's bottom row";
                // Facing left mirrors the figure about its anchor; the mask stays.
                EXPECT_LE(std::abs(body.centre_x() - mask.centre_x()), kMiddleSlack)
                    << "facing right";
                EXPECT_LE(std::abs(-body.centre_x() - mask.centre_x()), kMiddleSlack)
                    << "facing left";
            }
        }
    }
}

// The box of the pixels one part of a frame covers, as drawn_box places them.
Box part_box(const Animation& anim, long long f, const AnimPart& p, int sheet) {
    Box box;
    each_part_pixel(p, part_picture(anim, f, p, sheet), [&box](int x, int y) { box.add(x, y); });
    return box;
}

// A bird stands on its feet: in every frame of the honker, as it jumps, lands and is hurt, each
// of its webbed feet (22 to 26) reaches down to its body's lowest third or below it (the body
// squashes down over its feet as it lands), none at its belly or beak.
TEST(FigureStance, TheHonkersFeetAreUnderItsBody) {
    test::ensure_game();
    const AnimationTable anims = load_animation_folder(game_data_dir() + "/animations");
    for (const char* name : {"anim_honker_jump", "anim_honker_hurt", "anim_honker_land"}) {
        const Animation* anim = anims.find(name);
        ASSERT_NE(anim, nullptr) << name;
        for (long long f = 0; f < anim->frame_entries(); ++f) {
            Box body;
            for (const AnimPart& p : anim->frame_parts(f))
                if (p.subimage >= 11 && p.subimage <= 13) {
                    const Box b = part_box(*anim, f, p, 710);
                    body.add(b.left, b.top), body.add(b.right, b.bottom);
                }
            if (body.empty()) continue;
            for (const AnimPart& p : anim->frame_parts(f)) {
                if (p.subimage < 22 || p.subimage > 26) continue;
                EXPECT_GE(part_box(*anim, f, p, 710).bottom,
                          body.bottom - (body.bottom - body.top) / 3)
                    << name << " frame " << f << ": foot " << p.subimage << " at (" << p.dx << ","
                    << p.dy << ")";
            }
        }
    }
}

// The share of the mask's box that frame `f` of `anim`, drawn from `sheet`, covers.
double box_covered(const Animation& anim, int sheet, long long f, const Box& mask) {
    const int w = mask.right - mask.left + 1, h = mask.bottom - mask.top + 1;
    std::vector<char> covered(static_cast<size_t>(w) * h, 0);
    each_drawn_pixel(anim, sheet, f, [&](int x, int y) {
        const int px = x - mask.left, py = y - mask.top;
        if (px >= 0 && py >= 0 && px < w && py < h) covered[py * w + px] = 1;
    });
    return static_cast<double>(std::count(covered.begin(), covered.end(), 1)) / covered.size();
}

// A big figure on a small mask is drawn over the whole of it in every standing frame, so that
// what hurts the hero is the figure, not the floor under her.
TEST(FigureStance, ThePestMotherCoversHerBoxStanding) {
    test::ensure_game();
    const std::string data = game_data_dir();
    std::vector<ObjectRow> objects;
    std::string error;
    ASSERT_TRUE(load_object_table(data + "/objects.tsv", objects, error)) << error;
    const AnimationTable anims = load_animation_folder(data + "/animations");
    const ObjectRow* kind = find_object(objects, "oPestmama");
    ASSERT_NE(kind, nullptr);
    const Box mask = mask_box(kind->mask);
    const Animation* idle = anims.find("anim_pestmama_idle");
    ASSERT_NE(idle, nullptr);
    for (int sheet : {716, 717})
        for (long long f = 0; f < idle->frame_entries(); ++f)
            EXPECT_GE(box_covered(*idle, sheet, f, mask), 0.44)
                << "sheet " << sheet << " frame " << f;
}

} // namespace
} // namespace kv
