// Cut-out figures hold together: in every frame of every animation of data/art/figures.tsv, drawn
// from its sheet's pictures, the parts touch one another as one figure (legs at the hips, hair on
// the head, a head on its neck, a tail at its root), and a figure shows at most one head. Parts
// kept apart (the hero's hands and shoes, which float beside and under him; a far wing or foot that
// one pose draws unmirrored) are listed below with the reason, as are the parts that a given frame
// carries beyond the reach of the picture every other pose joins (a body a hit bursts apart, a
// sting thrust out, leg pictures a pose raises as arms), and the figures that show more than one
// head. Pairs that stand side by side (two legs, hands that hold each other) must touch each other,
// not only the figure. And no join of touching parts jumps in one frame where the frames about it
// hold it still, which a part's offset slipped in that frame would do while the figure holds
// together.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "animation/anim_data.h"
#include "animation/pose_parts.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "engine/readers/table_file.h"
#include "game/game_init.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv {
namespace {

constexpr int kHeroSheet = spr_player_skin0,
              kMosquitoSheet = spr_gnat_skin0; // the ride's rider and mount

// Parts that stand apart from the figure by design: of the sheets first..last, the subimages in
// the ranges subs (first and last of each), in the animations listed (in all, when none is).
struct Apart {
    int first, last;
    std::vector<std::pair<int, int>> subs;
    const char* reason;
    std::vector<std::string> animations = {};
};

const std::vector<Apart> kApart = {
    {78,
     103,
     {{60, 84}, {85, 125}},
     "the hero's shoes and hands: he has no legs or arms, and his shoes float under him, his hands "
     "beside him"},
    {78, 103, {{126, 129}, {132, 144}}, "the drops, bubbles and sparkles about the hero's head"},
    {78,
     103,
     {{0, 21}},
     "the hero's body in his third special idle, which sways off to the side of his head and "
     "shoes as he peers about and back: with no neck or legs, nothing holds it to them",
     {"anim_player_idle_special3"}},
    {78,
     103,
     {{1, 1}},
     "the hero's body in the one frame of his third special idle that draws this pose of it, where "
     "it springs up after his raised hand a step ahead of his head",
     {"anim_player_idle_special3"}},
    {122,
     122,
     {{50, 51}},
     "the stick the small trailwarden swings back and flings out at the hero, and catches again",
     {"anim_twsmall_attack"}},
    {108, 112, {{71, 73}}, "the stars that circle the mosquito's head as it reels"},
    {108, 112, {{77, 79}}, "the tears and drops of sweat that fly from the mosquito's face"},
    {122,
     122,
     {{67, 70}},
     "the dust the big trailwarden kicks up behind it as it runs away",
     {"anim_twbig_run", "anim_twbig_scared"}},
    {122, 122, {{71, 73}}, "the fly that buzzes about the big trailwarden and the plum it carries"},
    {165, 165, {{17, 17}}, "the glove the Bulkmite's punch throws out far ahead of him"},
    {178, 179, {{59, 62}}, "the stars that circle a dizzy Gloomkin's head"},
    {178,
     179,
     {{47, 58}},
     "the stone the Gloomkin calls up between its hands and throws, and the pieces it breaks into",
     {"anim_gloomkin_stone"}},
    {178,
     179,
     {{36, 43}},
     "the dark ball the Gloomkin gathers at its hand and throws, the specks of dark that swirl in "
     "to it, and the balls its super shot scatters",
     {"anim_gloomkin_shoot", "anim_gloomkin_supershoot"}},
    {215, 215, {{5, 9}}, "the glints that twinkle over the prickly fruits' skin and rim"},
    {221, 221, {{2, 3}}, "the cymbal trap's lower cymbal: the two stand apart until they clash"},
    {224, 224, {{4, 8}}, "the dust the spiket kicks up behind it as it moves and rises"},
    {241, 241, {{0, 22}}, "the bubbles that rise and burst along the lava, each on its own"},
    {276, 276, {{11, 12}}, "the spiked ball the red robot swings on its chain and throws"},
    {294,
     294,
     {{12, 13}},
     "the snare's gloves, which float beside its drum as the hero's hands do"},
    {306, 306, {{14, 17}}, "the specks that circle about the bad note"},
    {313, 314, {{9, 11}}, "Brassolo's hands, which float beside him as the hero's do"},
    {348,
     349,
     {{17, 17}},
     "the small Bouldrek's feet, left standing where the big one burst while his body and head are "
     "thrown up out of the burst",
     {"anim_bouldrek_small_spawn"}},
    {348,
     349,
     {{13, 13}},
     "the small Bouldrek's head, which looks about high over the burst and falls back onto his "
     "body after it",
     {"anim_bouldrek_small_spawn"}},
    {403,
     403,
     {{44, 44}, {64, 64}},
     "the bar the little pirate swings round, which hangs where it is"},
    {403,
     403,
     {{48, 50}, {34, 34}},
     "the hand the little pirate flings far out ahead of him as he throws his ring",
     {"anim_pirate1_throw"}},
    {404,
     404,
     {{17, 17}},
     "the hand the bomb pirate flings out ahead of him as he lets go of his bomb",
     {"anim_pirate2_throw"}},
    {449, 450, {{3, 5}}, "the streaks the hoplite's spear leaves in the air as he swings it"},
    {465,
     466,
     {{38, 44}},
     "the washing machine's door and hinge, drawn with the orb widow as she climbs out of it",
     {"anim_orbwidow_comeout"}},
    {465,
     466,
     {{18, 18}},
     "the orb the orb widow throws up and over her head as she readies her ray",
     {"anim_orbwidow_shoot1"}},
    {489, 489, {{75, 75}}, "the drop the spider shoots down from the roof"},
    {512, 512, {{30, 32}}, "the teeth the teeth fish loses as it dies, which fall away"},
    {579,
     580,
     {{9, 9}},
     "the brim of the top hat the chess master takes off, sets down and throws"},
    {579, 580, {{10, 10}}, "the chessboard the chess master holds before him, throws and catches"},
    {579, 580, {{15, 15}}, "the top hat the chess master takes off, sets down and throws"},
    {579, 580, {{18, 21}}, "the chess pieces the chess master's hat shoots and he throws"},
    {579,
     580,
     {{12, 12}, {17, 17}},
     "the gloves the chess master flings up in despair as he loses, which bob in the air over him",
     {"anim_chessmaster_lose"}},
    {593,
     596,
     {{7, 7}},
     "the pest's wings as it leaps off the wall: the pose draws its far wing unmirrored, out "
     "behind it by the wall",
     {"anim_menace_walled_jump"}},
    {647, 648, {{5, 8}}, "Vexhollow's clawed hands, which float beside him as the hero's do"},
    {647, 648, {{15, 16}}, "Vexhollow's floating hand and the orb he holds in it"},
    {714, 715, {{10, 10}}, "the sax stone's fist, which floats beside it as the hero's hands do"},
    {716,
     717,
     {{13, 13}},
     "the young pest that flies about its mother, which her poses carry 30 to 60 px over her head, "
     "beyond the reach of any picture of its subimage"},
    {830,
     830,
     {{6, 10}},
     "the spiked burrs that bob about the spike platform, above it and under it"},
    {751,
     751,
     {{15, 15}},
     "the minion's hands, flung up as it is hit, which float as the hero's do"},
    {873,
     873,
     {{5, 12}},
     "the small jungle mushrooms, a troupe of creatures that hop and stack on each other and "
     "huddle at the big one's foot"},
    {956, 956, {{4, 7}}, "the sparks the pink spring throws off as it springs"},
    {999, 999, {{11, 14}}, "the sparkles that circle the small power"},
    {999, 999, {{17, 21}}, "the star that circles the power fist and the power shot"},
    {999, 1000, {{4, 7}}, "the glints that run over the one-up statue and the big power"},
    {999,
     1000,
     {{22, 29}, {31, 31}},
     "the sparkles that twinkle about the fists and the one-up statue"},
    {1201, 1201, {{19, 33}}, "the sparkles that twinkle about the fairy Fennora"},
    {1201,
     1201,
     {{11, 15}},
     "Fennora's wings as she talks: the pose draws her far wing unmirrored, out beyond her side",
     {"anim_fennora_talk"}},
    {1209, 1209, {{0, 0}}, "the bush Junglor comes out of and falls back into"},
    {1209, 1209, {{18, 20}}, "the crate that falls on Junglor"},
    {1216, 1216, {{8, 11}}, "the sparkles of the spell the monk casts"},
    {1219, 1219, {{0, 0}}, "the family's pet, which sits beside them"},
    {1220, 1220, {{13, 13}}, "the musician's guitar, which falls to him before he holds it"},
    {1225, 1225, {{34, 35}}, "Quilbo's hands, which float beside him as the hero's do"},
};

// Parts that a given frame (one the animation data fixes, not one of our own in between) carries
// beyond the reach of the picture that joins the body in every other pose: one picture serves
// every pose that names it, so no shape reaches both. Listed as kApart is, with the frames and
// how far; unlike a part kept apart, such a part still joins the figure where it meets it, and
// only its own standing apart is let pass.
const std::vector<Apart> kBeyondReach = {
    {593,
     596,
     {{9, 9}},
     "the pest's legs that grip the wall, which its leap off the wall leaves there as its body "
     "springs 10 to 20 px away (given frames 4 to 6), beyond the reach of legs that stand out "
     "from its body to the wall in every other pose",
     {"anim_menace_walled_jump"}},
    {593,
     596,
     {{4, 4}},
     "the pest's near leg, planted at its foot as its body crouches onto it to jump and lifts "
     "off it to throw (given frames 4 to 7 of each) and swings 18 px forward (the throw's given "
     "frame 27), beyond the reach of a thin leg that stands out from under its body in its "
     "other poses without crossing it",
     {"anim_menace_jump", "anim_menace_throw"}},
    {593,
     596,
     {{6, 6}, {13, 13}, {22, 22}},
     "the dying pest's far leg, its foot and its arm, which its tumble (given frames 5 to 9 and "
     "15 to 18) carries off its body, out to where only bars across its body would reach them",
     {"anim_menace_dead"}},
    {78,
     103,
     {{9, 9}, {35, 37}, {44, 44}, {48, 48}, {76, 79}},
     "the hero in his headstand on the mosquito after the fight: the given frame 14, which ours "
     "lead to and hold, draws him whole but 6 px above its back",
     {"anim_kavgnat_win"}},
    {78,
     103,
     {{8, 8}},
     "the hero's body as he rises into his headstand on the mosquito (given frame 7), which lifts "
     "him clear of its back, only his shoes and hands about him",
     {"anim_kavgnat_win"}},
    {108,
     112,
     {{31, 31}, {37, 37}, {56, 56}},
     "the mosquito's legs that it kicks out about it as it reels under its hurt rider, clear of "
     "its body",
     {"anim_kavgnat_hurt"}},
    {108,
     112,
     {{2, 2}, {34, 35}, {67, 67}},
     "the mosquito's wing, front leg and face, which touch the hero rather than its body as he "
     "rises into his headstand on it",
     {"anim_kavgnat_win"}},
    {108,
     112,
     {{0, 0}, {27, 28}},
     "the mosquito's far wing, abdomen and hind leg, which its dash stretches out a body's length "
     "behind its head (given frames 0 to 2)",
     {"anim_gnatrix_dash"}},
    {108,
     112,
     {{4, 5}, {27, 27}, {31, 31}, {33, 33}, {42, 42}, {51, 51}, {55, 55}, {67, 67}},
     "the pieces the mosquito falls into as it dies (every frame given): its body's halves, which "
     "drop from above it, its legs, and its wings, which flutter down on their own",
     {"anim_gnatrix_die"}},
    {108,
     112,
     {{2, 3}, {18, 19}, {31, 31}, {38, 38}, {50, 50}, {59, 60}},
     "the pieces a hit bursts the mosquito into (every frame given): its eyes, wings, legs and "
     "body fly out up to 60 px round it and back together",
     {"anim_gnatrix_hurt"}},
    {108,
     112,
     {{74, 76}, {13, 13}},
     "the mosquito's sting, which its poke thrusts 20 to 60 px out at the hero, beyond the reach "
     "of its body, and the leg it flings up as it strikes (given frames 19 to 26)",
     {"anim_gnatrix_poke"}},
    {108,
     112,
     {{31, 31}},
     "the mosquito's front leg, which its turn holds 5 px out from its head (given frames 9 to "
     "11), the leg every other pose joins",
     {"anim_gnatrix_turn"}},
    {348,
     349,
     {{24, 24}, {48, 48}},
     "the boulder Bouldrek throws: he swings it up from beside him and over his head, and the "
     "given frame 21 holds it high behind his head, where the frames before it already set one "
     "of its stones (given frames 4 to 24); drawn over his head, a boulder that reached down to "
     "his shoulders from there would hide his face",
     {"anim_bouldrek_throw"}},
    {122,
     122,
     {{53, 58}},
     "the huge trailwarden's feet, which its hurt kicks out 30 to 50 px from its thrown body with "
     "no leg drawn between (given frames 2 to 7)",
     {"anim_twhuge_hurt"}},
    {122,
     122,
     {{43, 50}},
     "the big trailwarden's leg pictures, which the given frames of his plum and his hurts raise "
     "as arms 40 to 75 px up beside his head",
     {"anim_twbig_hurt", "anim_twbig_hurt_plum", "anim_twbig_plum"}},
    {122,
     122,
     {{53, 66}},
     "the big trailwarden's feet and hands, which the same frames set 10 to 27 px out from his "
     "crouching body with no leg or arm drawn between",
     {"anim_twbig_hurt", "anim_twbig_hurt_plum", "anim_twbig_plum"}},
    {262,
     263,
     {{18, 18}},
     "the leg the moth kicks with: the kick's given frame 4 puts it 50 px out and 31 down from the "
     "hip it hangs from in every other pose",
     {"anim_moth_kick"}},
    {405,
     406,
     {{18, 18}},
     "the arm the blow flings 73 px out from the pirate mama in the given frames 3 and 4 of her "
     "hurt, the arm that hangs at her back as she jumps, lands and comes out",
     {"anim_piratemama_hurt"}},
    {465,
     466,
     {{2, 2}, {16, 16}, {28, 28}},
     "the orb widow's head, abdomen and its hourglass, 4 to 12 px off her body where the given "
     "frame 69 of her death (and ours before it) swings away the leg that joins them",
     {"anim_orbwidow_die"}},
    {465,
     466,
     {{0, 0}, {8, 8}, {14, 15}, {28, 28}, {32, 33}, {37, 37}},
     "the orb widow's head, body, legs and abdomen, which the blow of her hurt tosses apart (given "
     "frames 1 and 11 to 13)",
     {"anim_orbwidow_hurt"}},
    {465,
     466,
     {{16, 17}, {28, 29}},
     "the orb widow's abdomen, its hourglass and the leg under it, which her turn swings over her "
     "back 10 to 20 px above her body (given frames 8 to 11)",
     {"anim_orbwidow_turn"}},
    {465,
     466,
     {{14, 16}},
     "the orb widow's abdomen's hourglass (16) and the leg (14) under it, which go with her "
     "abdomen where the landing lifts it off her body",
     {"anim_orbwidow_landing"}},
    {465,
     466,
     {{27, 29}},
     "the orb widow's abdomen, which the landing lifts 30 to 70 px off her body (given frames 0 to "
     "7)",
     {"anim_orbwidow_landing"}},
    {465,
     466,
     {{32, 32}},
     "the leg the orb widow holds out in the given frame 6 of her third shot, the leg her other "
     "poses join to her body",
     {"anim_orbwidow_shoot3"}},
    {532,
     533,
     {{32, 34}},
     "the tip of Kragg's tail, which flies up and falls away as he dies (the given frames 92 to "
     "104 and ours about them)",
     {"anim_kragg_die"}},
    {532,
     533,
     {{43, 51}},
     "the pieces of Kragg's low pincer and its arm, which stand 60 to 65 px out from his fallen "
     "body from the given frame 52 of his death on",
     {"anim_kragg_die"}},
    {532,
     533,
     {{46, 47}},
     "Kragg's low pincer and its arm as they come home 12 px short of his body in the given frame "
     "8 of his third throw",
     {"anim_kragg_throw3"}},
    {712,
     713,
     {{0, 8}, {11, 19}, {22, 33}},
     "every part of the Kragg mosquito but its head (9, 10) and body (20, 21): its hurt (every "
     "frame given) bursts its pincers, legs and tail out up to 80 px from its body and draws them "
     "back in",
     {"anim_kraggnat_hurt"}},
    {716,
     717,
     {{11, 12}, {14, 15}},
     "the pest mother's hand with the pot it holds, her leg and her narrow wing at the wall, which "
     "stay there a frame or two as her body springs 10 to 20 px off it, drops in her hurt or "
     "swings out in her shot: her wing, standing behind her and never a disc over her front, no "
     "longer spans the gap",
     {"anim_pestmama_jump", "anim_pestmama_walled_hurt", "anim_pestmama_walled_jump",
      "anim_pestmama_walled_shoot"}},
    {1209,
     1209,
     {{12, 15}},
     "Junglor's arm and leg pictures, which his first jump flings 30 px out from his shoulder as "
     "the arm that tosses the seeds (given frames 0 to 2) and lifts 13 px apart as his raised leg "
     "(given frame 6)",
     {"anim_junglor_jump1"}},
};

// Pairs of parts that touch each other wherever a frame of the sheets first..last shows both, in
// the animations listed (in all, when none is): subimages a and b (the same subimage twice for a
// mirrored pair).
struct Pair {
    int first, last, a, b;
    const char* what;
    std::vector<std::string> animations = {};
};
const std::vector<Pair> kPairs = {
    {441, 442, 1, 2, "Romama's legs, side by side as she stands", {"anim_romama_idle"}},
    {1219, 1219, 5, 6, "the father's hand holding his child's"},
};

// The figures that show more than one head in some frame: a head subimage that the poses also use
// as another part, or heads of their own.
struct ManyHeads {
    int first, last;
    const char* figure;
};
const std::vector<ManyHeads> kManyHeads = {
    {108, 112, "gnat"},       {122, 122, "twbig"},   {610, 610, "bigclown"},
    {706, 707, "stonekragg"}, {979, 979, "boulder"}, {1219, 1219, "family"},
    {1225, 1225, "quilbo1"},
};

// Whether `list` holds subimage `sub` of `sheet` in animation `anim`.
bool listed(const std::vector<Apart>& list, int sheet, int sub, const std::string& anim) {
    return std::any_of(list.begin(), list.end(), [&](const Apart& a) {
        return sheet >= a.first && sheet <= a.last &&
               std::any_of(a.subs.begin(), a.subs.end(),
                           [&](auto r) { return sub >= r.first && sub <= r.second; }) &&
               (a.animations.empty() ||
                std::find(a.animations.begin(), a.animations.end(), anim) != a.animations.end());
    });
}

bool many_heads(int sheet) {
    return std::any_of(kManyHeads.begin(), kManyHeads.end(),
                       [&](const ManyHeads& m) { return sheet >= m.first && sheet <= m.last; });
}

struct Figure {
    int sheet;
    std::vector<std::string> animations = {};
};

std::vector<Figure> load_figures(const std::string& path) {
    std::vector<TableRow> rows;
    std::string error;
    EXPECT_TRUE(read_table_file(path, {"sheet", "figure", "animations"}, rows, error)) << error;
    std::vector<Figure> figures;
    for (const TableRow& r : rows) {
        Figure f{};
        EXPECT_TRUE(parse_table_int(r.cells[0], f.sheet)) << path << ":" << r.line;
        for (size_t at = 0; at <= r.cells[2].size();) {
            const size_t comma = std::min(r.cells[2].find(',', at), r.cells[2].size());
            if (comma > at) f.animations.push_back(r.cells[2].substr(at, comma - at));
            at = comma + 1;
        }
        figures.push_back(f);
    }
    return figures;
}

int part_sheet(const AnimPart& p, int sheet) {
    return p.sheet == AnimSheet::hero       ? kHeroSheet
           : p.sheet == AnimSheet::mosquito ? kMosquitoSheet
                                            : sheet;
}

struct Sets {
    std::vector<int> up;
    explicit Sets(size_t n) : up(n) { std::iota(up.begin(), up.end(), 0); }
    int find(int i) { return up[i] == i ? i : up[i] = find(up[i]); }
    void join(int a, int b) { up[find(a)] = find(b); }
};

// The opaque pixels of each part picture, from its origin, made once.
const std::vector<std::pair<int, int>>& opaque_pixels(int spr, int sub) {
    static std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> made;
    auto [at, fresh] = made.try_emplace({spr, sub});
    if (fresh) {
        const SpriteInfo* info = sprite_find(spr);
        if (const Image* img = info ? sprite_frame_image(spr, sub) : nullptr)
            for (int y = 0; y < img->height(); ++y)
                for (int x = 0; x < img->width(); ++x)
                    if (img->at(x, y).a)
                        at->second.emplace_back(img->left() + x - info->xorig,
                                                img->top() + y - info->yorig);
    }
    return at->second;
}

// One frame as drawn from `sheet`: its parts but those kept apart, which of them show a pixel,
// which touch each other and the groups of touching parts.
struct Drawn {
    struct Placed {
        const AnimPart* part;
        int spr, sub;    // the part: its sheet and subimage
        PartPicture pic; // the picture it is drawn in there
    };
    std::vector<Placed> placed;
    int heads = 0;
    std::vector<bool> shown;
    std::vector<std::vector<bool>> touch;
    Sets sets{0};
};

Drawn draw_frame(const Animation& a, long long f, int sheet) {
    const std::string& anim = a.name;
    Drawn d;
    std::vector<Drawn::Placed>& placed = d.placed;
    for (const AnimPart& p : a.frame_parts(f)) {
        const int spr = part_sheet(p, sheet);
        const SpriteInfo* info = sprite_find(spr);
        if (!info || info->frames < 1) continue;
        const int sub = p.subimage % info->frames;
        if (listed(kApart, spr, sub, anim)) continue;
        d.heads += part_look_is_head(spr, sub);
        placed.push_back({&p, spr, sub, part_picture(a, f, p, spr)});
    }
    d.sets = Sets(placed.size());
    d.shown.assign(placed.size(), false);
    d.touch.assign(placed.size(), std::vector<bool>(placed.size(), false));
    // Where each part's pixels land: a mirrored part's pixel column x lands left of its origin.
    auto land = [](const AnimPart& p, std::pair<int, int> at) {
        return std::pair{p.kx > 0 ? p.dx + at.first : p.dx - at.first - 1,
                         p.ky > 0 ? p.dy + at.second : p.dy - at.second - 1};
    };
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Drawn::Placed& q : placed)
        for (auto at : opaque_pixels(q.pic.sheet, q.pic.sub)) {
            auto [x, y] = land(*q.part, at);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (left > right) return d;
    // Each pixel of the figure, with a clear one round it, holds the last part drawn there; a
    // part touches every part that holds a pixel at or next to one of its own.
    const int w = right - left + 3, h = bottom - top + 3;
    std::vector<int> owner(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
    for (size_t i = 0; i < placed.size(); ++i)
        for (auto at : opaque_pixels(placed[i].pic.sheet, placed[i].pic.sub)) {
            auto [x, y] = land(*placed[i].part, at);
            x += 1 - left, y += 1 - top;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    const int o = owner[static_cast<size_t>(ny) * w + nx];
                    if (o >= 0 && o != static_cast<int>(i)) {
                        d.sets.join(o, static_cast<int>(i));
                        d.touch[o][i] = d.touch[i][o] = true;
                    }
                }
            owner[static_cast<size_t>(y) * w + x] = static_cast<int>(i);
            d.shown[i] = true;
        }
    return d;
}

// What is wrong with one frame drawn from `sheet`: the parts that touch none of the figure's
// largest group of touching parts (subimage and offset), and the heads beyond the first; empty
// when it holds together.
std::string frame_fault(Drawn& d, int sheet, const std::string& anim) {
    const std::vector<Drawn::Placed>& placed = d.placed;
    const std::vector<bool>& shown = d.shown;
    const std::vector<std::vector<bool>>& touch = d.touch;
    Sets& sets = d.sets;
    if (std::find(shown.begin(), shown.end(), true) == shown.end()) return "";
    std::vector<int> size(placed.size(), 0);
    for (size_t i = 0; i < placed.size(); ++i)
        if (shown[i]) ++size[sets.find(static_cast<int>(i))];
    std::string fault;
    const int main = static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
    for (size_t i = 0; i < placed.size(); ++i)
        if (shown[i] && sets.find(static_cast<int>(i)) != main &&
            !listed(kBeyondReach, placed[i].spr, placed[i].sub, anim))
            fault += " " + std::to_string(placed[i].sub) + "(" +
                     std::to_string(placed[i].part->dx) + "," + std::to_string(placed[i].part->dy) +
                     ")";
    if (!fault.empty()) fault = "apart:" + fault;
    // Each part of a pair touches one of its partners, where the frame shows a partner.
    for (const Pair& pair : kPairs)
        for (size_t i = 0; i < placed.size(); ++i) {
            const int spr = placed[i].spr, sub = placed[i].sub;
            if (spr < pair.first || spr > pair.last || (sub != pair.a && sub != pair.b) ||
                (!pair.animations.empty() &&
                 std::find(pair.animations.begin(), pair.animations.end(), anim) ==
                     pair.animations.end()))
                continue;
            const int partner = sub == pair.a ? pair.b : pair.a;
            bool partnered = false, met = false;
            for (size_t j = 0; j < placed.size(); ++j)
                if (j != i && placed[j].spr == spr && placed[j].sub == partner) {
                    partnered = true;
                    met = met || touch[i][j];
                }
            if (partnered && !met) fault += std::string(" ") + pair.what + " apart";
        }
    if (d.heads > 1 && !many_heads(sheet)) fault += " heads: " + std::to_string(d.heads);
    return fault;
}

// The same part as part i of `from` in `to`: the same picture, mirrored the same way, the n-th of
// its kind in both, where both show as many of its kind; else -1.
int same_part(const Drawn& from, int i, const Drawn& to) {
    const auto key = [](const Drawn& d, int k) {
        const AnimPart& p = *d.placed[k].part;
        return std::tuple{d.placed[k].spr, d.placed[k].sub, p.kx, p.ky};
    };
    const auto of_its_kind = [&](const Drawn& d) {
        std::vector<int> parts;
        for (int k = 0; k < static_cast<int>(d.placed.size()); ++k)
            if (key(d, k) == key(from, i)) parts.push_back(k);
        return parts;
    };
    const std::vector<int> here = of_its_kind(from), there = of_its_kind(to);
    if (here.size() != there.size()) return -1;
    return there[static_cast<size_t>(std::find(here.begin(), here.end(), i) - here.begin())];
}

// Where part a stands from part b of a frame.
std::pair<int, int> between(const Drawn& d, int a, int b) {
    return {d.placed[a].part->dx - d.placed[b].part->dx,
            d.placed[a].part->dy - d.placed[b].part->dy};
}

// The joins of frame f that jump for that frame alone: two parts that touch in the frames either
// side of it and stand from each other the same way in those and in the frames next to them,
// which f moves kJoinJump px or more from each other, as a slip of one part's offset would. (A
// figure that shakes moves a join to and fro every frame.) The check above lets a join pass
// wherever its parts still touch; this one sees it move while the figure holds together.
constexpr int kJoinJump = 4;
std::string join_jumps(const std::vector<Drawn>& frames, size_t f) {
    if (f == 0 || f + 1 >= frames.size()) return "";
    // The frames from f - 2 to f + 2 that the animation has, and in each the parts of f - 1.
    const Drawn& before = frames[f - 1];
    std::vector<std::pair<const Drawn*, std::vector<int>>> around;
    for (size_t g = f - std::min<size_t>(f, 2); g <= f + 2 && g < frames.size(); ++g) {
        std::vector<int> same(before.placed.size());
        for (size_t a = 0; a < same.size(); ++a)
            same[a] = same_part(before, static_cast<int>(a), frames[g]);
        around.emplace_back(&frames[g], std::move(same));
    }
    const auto [at, in_at] = around[f < 2 ? f : 2];
    const auto [after, in_after] = around[(f < 2 ? f : 2) + 1];
    std::string fault;
    for (int a = 0; a < static_cast<int>(before.placed.size()); ++a)
        for (int b = a + 1; b < static_cast<int>(before.placed.size()); ++b) {
            if (!before.touch[a][b] || in_at[a] < 0 || in_at[b] < 0 || in_after[a] < 0 ||
                in_after[b] < 0 || !after->touch[in_after[a]][in_after[b]])
                continue;
            const std::pair<int, int> still = between(before, a, b);
            const auto [x, y] = between(*at, in_at[a], in_at[b]);
            if (std::max(std::abs(x - still.first), std::abs(y - still.second)) < kJoinJump)
                continue;
            // Every other frame about f holds the join still.
            bool held = true;
            for (const auto& [d, same] : around)
                held = held && (d == at || (same[a] >= 0 && same[b] >= 0 &&
                                            between(*d, same[a], same[b]) == still));
            if (held)
                fault += " " + std::to_string(before.placed[a].sub) + "-" +
                         std::to_string(before.placed[b].sub) + " by (" +
                         std::to_string(x - still.first) + "," + std::to_string(y - still.second) +
                         ")";
        }
    return fault.empty() ? "" : "jumps:" + fault;
}

// The hero's stretch turns his body round (mirrored) over shoes that stay unmirrored, so that a
// body picture placed for his plain poses lands on the other side of his shoes. In every frame of
// his stretch and his plain idle he stands over his shoes, which float under him with no legs: a
// shoe shows a pixel under the body's columns, below its lowest row and within a short drop of it,
// and no shoe pixel lies in the body's columns at or above that row.
TEST(FigureJoins, TheHeroStandsOverHisShoes) {
    test::ensure_game();
    const AnimationTable anims = load_animation_folder(game_data_dir() + "/animations");
    constexpr int kLastBody = 21, kFirstFoot = 60, kLastFoot = 84, kDrop = 14;
    auto land = [](const AnimPart& p, std::pair<int, int> at) {
        return std::pair{p.kx > 0 ? p.dx + at.first : p.dx - at.first - 1, p.dy + at.second};
    };
    for (const char* name : {"anim_player_idle_special2", "anim_player_idle"}) {
        const Animation* anim = anims.find(name);
        ASSERT_NE(anim, nullptr) << name;
        for (long long f = 0; f < static_cast<long long>(anim->present.size()); ++f) {
            SCOPED_TRACE(std::string(name) + " frame " + std::to_string(f));
            std::map<int, int> body_bottom; // column -> lowest row of the body there
            std::vector<std::pair<int, int>> shoes;
            for (const AnimPart& p : anim->frame_parts(f)) {
                const bool body = p.subimage <= kLastBody,
                           shoe = p.subimage >= kFirstFoot && p.subimage <= kLastFoot;
                for (auto at : opaque_pixels(kHeroSheet, p.subimage)) {
                    const auto [x, y] = land(p, at);
                    if (body)
                        body_bottom[x] = std::max(body_bottom.count(x) ? body_bottom[x] : y, y);
                    if (shoe) shoes.emplace_back(x, y);
                }
            }
            if (body_bottom.empty() || shoes.empty()) continue;
            int bottom = INT_MIN;
            for (auto [x, y] : body_bottom)
                bottom = std::max(bottom, y);
            auto under = [&](std::pair<int, int> s) { return body_bottom.count(s.first) > 0; };
            EXPECT_TRUE(std::any_of(shoes.begin(), shoes.end(),
                                    [&](std::pair<int, int> s) {
                                        return under(s) && s.second > bottom &&
                                               s.second <= bottom + kDrop;
                                    }))
                << "the body's lowest row is " << bottom;
            EXPECT_FALSE(
                std::any_of(shoes.begin(), shoes.end(),
                            [&](std::pair<int, int> s) { return under(s) && s.second <= bottom; }))
                << "a shoe reaches into the body, whose lowest row is " << bottom;
        }
    }
}

TEST(FigureJoins, EveryFrameHoldsTogether) {
    test::ensure_game();
    const std::string data = game_data_dir();
    const AnimationTable anims = load_animation_folder(data + "/animations");
    const std::vector<Figure> figures = load_figures(data + "/art/figures.tsv");
    ASSERT_FALSE(figures.empty());
    int faults = 0;
    // A sheet whose parts have the same shapes as a sheet checked before (another skin of the
    // hero) is checked once.
    std::vector<std::pair<std::vector<std::vector<std::pair<int, int>>>, std::vector<std::string>>>
        checked;
    for (const Figure& fig : figures) {
        const SpriteInfo* info = sprite_find(fig.sheet);
        ASSERT_NE(info, nullptr) << fig.sheet;
        std::vector<std::vector<std::pair<int, int>>> shapes;
        for (int sub = 0; sub < info->frames; ++sub)
            shapes.push_back(opaque_pixels(fig.sheet, sub));
        if (std::find(checked.begin(), checked.end(), std::pair{shapes, fig.animations}) !=
            checked.end())
            continue;
        checked.emplace_back(std::move(shapes), fig.animations);
        for (const std::string& name : fig.animations) {
            const Animation* anim = anims.find(name);
            ASSERT_NE(anim, nullptr) << name;
            const long long n =
                std::max<long long>(1, static_cast<long long>(anim->present.size()));
            std::vector<Drawn> drawn;
            for (long long f = 0; f < n; ++f)
                drawn.push_back(draw_frame(*anim, f, fig.sheet));
            std::string first_fault;
            int frames = 0;
            for (size_t f = 0; f < drawn.size(); ++f) {
                std::string fault = frame_fault(drawn[f], fig.sheet, name);
                const std::string jumps = join_jumps(drawn, f);
                if (!jumps.empty()) fault += (fault.empty() ? "" : " ") + jumps;
                if (fault.empty()) continue;
                if (first_fault.empty()) first_fault = "frame " + std::to_string(f) + ": " + fault;
                ++frames;
            }
            if (frames) {
                ++faults;
                ADD_FAILURE() << "sheet " << fig.sheet << " " << name << ", " << frames
                              << " frames, first " << first_fault;
            }
        }
    }
    EXPECT_EQ(faults, 0);
}

} // namespace
} // namespace kv
