// The figures read as what they are in every frame they move through, measured on each frame as
// its parts' pictures land: the Gloomkin's eyes on its face under its hood and its limbs of one
// cloth with its robe, the pest mother's wing never a disc over her front, the honker's feet
// hanging under its body, the hoplite falling with his head on his body, Bouldrek's head showing
// over the slabs of his chest and arms and his chest one stone in the air, the orb widow's face on
// her body.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "animation/anim_data.h"
#include "animation/pose_parts.h"
#include "engine/art/paint.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/drawing_needs.h"
#include "engine/drawing/image.h"
#include "engine/drawing/sprite.h"
#include "game/game_init.h"
#include "game_fixture.h"
#include "ids/sprites.h"

namespace kv {
namespace {

using Place = std::pair<int, int>;

// One frame of an animation drawn from a part sheet: where each part's pixels land, from the
// animation's anchor, and which part shows at each place (the last drawn there).
struct Frame {
    std::vector<int> subs;                 // each drawn part's subimage, back to front
    std::vector<std::vector<Place>> lands; // where each part's pixels land
    std::map<Place, int> shows;            // the part (its index) showing at each place
    std::map<Place, Rgba> colours;         // the colour showing at each place

    // The places of the parts whose subimage `is` accepts, and those where one of them shows.
    std::vector<Place> of(const std::function<bool(int)>& is) const {
        std::vector<Place> out;
        for (size_t i = 0; i < subs.size(); ++i)
            if (is(subs[i])) out.insert(out.end(), lands[i].begin(), lands[i].end());
        return out;
    }
    std::vector<Place> showing(const std::function<bool(int)>& is) const {
        std::vector<Place> out;
        for (const auto& [at, i] : shows)
            if (is(subs[static_cast<size_t>(i)])) out.push_back(at);
        return out;
    }
};

Frame draw(const Animation& anim, long long f, int sheet) {
    Frame d;
    const SpriteInfo* info = sprite_find(sheet);
    for (const AnimPart& p : anim.frame_parts(f)) {
        const PartPicture pic = part_picture(anim, f, p, sheet);
        const Image* img = info ? sprite_frame_image(pic.sheet, pic.sub) : nullptr;
        if (!img) continue;
        std::vector<Place> lands;
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x) {
                if (!img->at(x, y).a) continue;
                // A mirrored part's pixel column x lands left of its origin.
                const int u = img->left() + x - info->xorig, v = img->top() + y - info->yorig;
                const Place at{p.kx > 0 ? p.dx + u : p.dx - u - 1,
                               p.ky > 0 ? p.dy + v : p.dy - v - 1};
                lands.push_back(at);
                d.shows[at] = static_cast<int>(d.subs.size());
                d.colours[at] = img->at(x, y);
            }
        d.subs.push_back(p.subimage);
        d.lands.push_back(std::move(lands));
    }
    return d;
}

struct Extent {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    explicit Extent(const std::vector<Place>& places) {
        for (auto [x, y] : places)
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
            bottom = std::max(bottom, y);
    }
    bool empty() const { return left > right; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The share of `places` that also lie among `over`.
double share_on(const std::vector<Place>& places, const std::vector<Place>& over) {
    if (places.empty()) return 0;
    std::vector<Place> sorted = over;
    std::sort(sorted.begin(), sorted.end());
    const long on = std::count_if(places.begin(), places.end(), [&](Place at) {
        return std::binary_search(sorted.begin(), sorted.end(), at);
    });
    return static_cast<double>(on) / static_cast<double>(places.size());
}

auto subs_in(int first, int last) {
    return [=](int sub) { return sub >= first && sub <= last; };
}

constexpr double kOnBody = 0.3;
constexpr double kEyesShow = 0.7;      // of the Gloomkin's eyes' pixels
constexpr double kWingOverFace = 0.15; // of the pest mother's face, behind her wing
constexpr int kLegOverBody = 8;        // rows of a front leg over the honker's belly in the air
constexpr int kHurtLegOverBody = 7;    // and as its hurt kicks a foot back under it
constexpr int kLifted = 3;             // rows above the ground of a foot off it
constexpr int kLiftedFootShows = 18;   // rows such a foot behind the body shows above it
constexpr size_t kHeadShows = 7;       // tenths of Bouldrek's head
constexpr double kChestShare = 0.7;    // of his body stones' pixels, in his chest in the air
constexpr double kSeamLight = 4;       // lightness apart from the cloth's of a seam's pixel
constexpr int kOverlapLooked = 10;     // pixels of a limb over the body worth a look
constexpr int kSeamShare = 5;          // hundredths of them that may be seam
constexpr double kFaceInBody = 0.1;    // the share of the orb widow's face behind her body's top
constexpr int kFaceOffCentre = 8;      // px between her face's middle and her body's
constexpr double kFaceShows = 0.33;    // the share of her face that shows in each frame

class FigurePoses : public ::testing::Test {
  protected:
    void SetUp() override { test::ensure_game(); }
    static const AnimationTable& anims() {
        static const AnimationTable table = load_animation_folder(game_data_dir() + "/animations");
        return table;
    }
    // The animations whose names begin with `prefix`, in name order.
    static std::vector<std::string> named(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& [name, anim] : anims().by_name)
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Calls `check` with every frame of each animation named, drawn from `sheet`.
    static void each_frame(int sheet, const std::vector<std::string>& names,
                           const std::function<void(const Frame&)>& check) {
        for (const std::string& name : names) {
            const Animation* anim = anims().find(name);
            ASSERT_NE(anim, nullptr) << name;
            for (long long f = 0; f < static_cast<long long>(anim->present.size()); ++f) {
                if (!anim->present[static_cast<size_t>(f)]) continue;
                SCOPED_TRACE(name + " frame " + std::to_string(f));
                check(draw(*anim, f, sheet));
            }
        }
    }
};

// The Gloomkin's head is one: wherever it shows its face (3 to 7), each of its eyes (8) lies on
// the face and shows, and its pointed hood (0 to 2) stands over the face, as wide as it, its foot
// behind the face's top and over its middle, not beside it; the face its hurt, dizzy spin and great
// shot show with no eyes of their own (7) has its eyes drawn on it. The dark ball its great shot
// gathers, and the bubbles it bursts into, swell over the hood, not over its eyes.
TEST_F(FigurePoses, TheGloomkinsEyesAndHoodAreOnItsFace) {
    const auto face = subs_in(3, 7);
    int looked = 0;
    for (const int sheet : {spr_gloomkin_parts, spr_gloomkin_parts2}) {
        // The face its frames show with no eyes of their own has its eyes drawn on it.
        EXPECT_TRUE(part_look_is_head(sheet, 7));
        for (const std::string& name : named("anim_gloomkin_")) {
            // Dizzy, its eyes roll about its face and past its rim.
            const double on = name == "anim_gloomkin_dizzy" ? 0.5 : 0.8;
            each_frame(sheet, {name}, [&](const Frame& d) {
                const std::vector<Place> faces = d.of(face);
                if (faces.empty()) return;
                ++looked;
                for (size_t i = 0; i < d.subs.size(); ++i)
                    if (d.subs[i] == 8) {
                        EXPECT_GE(share_on(d.lands[i], faces), on) << "an eye";
                    }
                // Most of its eyes show: nothing drawn after them hides them, but for the stone
                // it lifts past its face.
                const auto eye = [](int sub) { return sub == 8; };
                if (const std::vector<Place> eyes = d.of(eye);
                    !eyes.empty() && name != "anim_gloomkin_stone") {
                    EXPECT_GE(share_on(eyes, d.showing(eye)), kEyesShow) << "its eyes";
                }
                const Extent f(faces), hood(d.of(subs_in(0, 2)));
                if (hood.empty()) return;
                EXPECT_GE(hood.width(), f.width()) << "the hood";
                EXPECT_LE(hood.left * 2, f.left + f.right) << "the hood";
                EXPECT_GE(hood.right * 2, f.left + f.right) << "the hood";
                EXPECT_GE(hood.bottom, f.top + 1) << "the hood";
                EXPECT_LT(hood.top, f.top - 3) << "the hood";
            });
        }
    }
    EXPECT_GT(looked, 300);
}

// The Gloomkin's body is one cloak: its arms, hands, legs and feet (12 to 28, 30 to 32) are of
// the cloth of its robe (9 to 11), so that where one lies over the robe or another of them no
// seam, a pale rim or a dark outline, runs across the cloth as the outlined bubbles' rims did;
// the pale rim lies round the figure's outside, where it meets the dark cave (and along the
// robe's hem where it hangs over the feet).
TEST_F(FigurePoses, TheGloomkinsBodyIsOneCloak) {
    const auto robe = subs_in(9, 11);
    const auto limb = [](int sub) { return (sub >= 12 && sub <= 28) || (sub >= 30 && sub <= 32); };
    int looked = 0;
    for (const int sheet : {spr_gloomkin_parts, spr_gloomkin_parts2})
        each_frame(sheet, named("anim_gloomkin_"), [&](const Frame& d) {
            // How many of the body's parts cover each place.
            std::map<Place, int> covers;
            for (size_t i = 0; i < d.subs.size(); ++i)
                if (robe(d.subs[i]) || limb(d.subs[i]))
                    for (Place at : d.lands[i])
                        ++covers[at];
            // The cloth's lightness: the middle one of the places where the body shows.
            std::vector<double> light;
            for (const auto& [at, n] : covers)
                if (const int sub = d.subs[static_cast<size_t>(d.shows.at(at))];
                    robe(sub) || limb(sub))
                    light.push_back(art::lightness(d.colours.at(at)));
            if (light.empty()) return;
            std::nth_element(light.begin(), light.begin() + light.size() / 2, light.end());
            const double cloth = light[light.size() / 2];
            // Of the places where a limb shows over another part of the body, those of a seam: a
            // rim's pale light or a dark outline.
            int over = 0, seam = 0;
            for (const auto& [at, n] : covers)
                if (n > 1 && limb(d.subs[static_cast<size_t>(d.shows.at(at))])) {
                    ++over;
                    seam += std::abs(art::lightness(d.colours.at(at)) - cloth) > kSeamLight;
                }
            if (over < kOverlapLooked) return;
            ++looked;
            EXPECT_LE(seam * 100, over * kSeamShare) << seam << " of " << over;
        });
    EXPECT_GT(looked, 100);
}

// The pest mother's clear wing (14), seen flat or edge-on, is narrow and stands behind her:
// clinging to the wall and springing from it she holds it out beside her body (3) and belly (5),
// not over her front as the round disc was. Firing from the wall and struck off it, her poses
// swing its place up across her; there it is drawn edge-on against the wall behind her head, so
// that on the wall it never lies over her face and jaw (0 to 2). (As she fires it swings out from
// her back for a few frames, crossing only the rim of her face.)
TEST_F(FigurePoses, ThePestMothersWingIsNarrowAndBehindHer) {
    const auto wing = [](int sub) { return sub == 14; };
    const auto body = [](int sub) { return sub == 3 || sub == 5; };
    const auto face = subs_in(0, 2);
    const Extent flat(draw(*anims().find("anim_pestmama_walled"), 0, spr_pestmama_parts).of(wing));
    EXPECT_LE(flat.width() * 3, flat.height());
    for (const int sheet : {spr_pestmama_parts, spr_pestmama_parts2}) {
        each_frame(sheet, {"anim_pestmama_walled", "anim_pestmama_walled_jump"},
                   [&](const Frame& d) {
                       const std::vector<Place> wings = d.of(wing);
                       if (!wings.empty()) {
                           EXPECT_LE(share_on(wings, d.of(body)), 0.2);
                       }
                   });
        each_frame(sheet,
                   {"anim_pestmama_walled", "anim_pestmama_walled_jump",
                    "anim_pestmama_walled_shoot", "anim_pestmama_walled_hurt"},
                   [&](const Frame& d) {
                       const std::vector<Place> faces = d.of(face);
                       ASSERT_FALSE(faces.empty());
                       EXPECT_LE(share_on(faces, d.showing(wing)), kWingOverFace);
                   });
    }
}

// The honker's webbed feet (22 to 26) hang under its body (11 to 13): in every frame of its jump,
// its hurt and its landing, each foot reaches below the body's lowest row, and of a foot drawn in
// front of the body little lies over it, as a foot jutting from its belly would; the leg of a
// front foot runs only a few rows up its belly in the air (the jump, whose last frame it falls
// in) and as its hurt kicks a foot back under it, whose foot pictures (pose_parts.tsv) have legs
// that only meet the belly's bottom; landing, the body squashes down over its feet. A foot off the
// ground drawn behind the body hangs under it, its leg hidden by the body, not standing up beside
// its belly: little of it shows above the body's lowest row (most where the hurt lifts a foot
// ahead of the body as it stands high). One foot picture (22) serves the jump and the
// landing, whose tall stance needs its long leg to reach the body.
TEST_F(FigurePoses, TheHonkersFeetHangUnderItsBody) {
    const struct {
        const char* name;
        int leg_over; // rows a front foot's leg may run up the belly
    } kCases[] = {{"anim_honker_jump", kLegOverBody},
                  {"anim_honker_hurt", kHurtLegOverBody},
                  {"anim_honker_land", INT_MAX}};
    for (const int sheet : {spr_honker_parts, spr_honker_parts2})
        for (const auto& c : kCases)
            each_frame(sheet, {c.name}, [&](const Frame& d) {
                std::vector<Place> body = d.of(subs_in(11, 13));
                if (body.empty()) return;
                const int bottom = Extent(body).bottom;
                std::sort(body.begin(), body.end());
                bool behind = true; // what is drawn before the body
                for (size_t i = 0; i < d.subs.size(); ++i) {
                    behind = behind && !(d.subs[i] >= 11 && d.subs[i] <= 13);
                    if (d.subs[i] < 22 || d.subs[i] > 26) continue;
                    const Extent foot(d.lands[i]);
                    EXPECT_GT(foot.bottom, bottom) << "foot " << d.subs[i];
                    if (behind) {
                        if (-foot.bottom < kLifted) continue;
                        int top = foot.bottom;
                        for (const auto& [at, part] : d.shows)
                            if (part == static_cast<int>(i)) top = std::min(top, at.second);
                        EXPECT_LE(bottom - top, kLiftedFootShows) << "lifted foot " << d.subs[i];
                        continue;
                    }
                    // Of a foot in front, its rows over the body.
                    std::vector<Place> over;
                    for (Place at : d.lands[i])
                        if (std::binary_search(body.begin(), body.end(), at)) over.push_back(at);
                    EXPECT_LE(share_on(d.lands[i], body), kOnBody) << "foot " << d.subs[i];
                    if (!over.empty()) {
                        EXPECT_LE(Extent(over).height(), c.leg_over) << "foot " << d.subs[i];
                    }
                }
            });
}

// The orb widow's face (0 to 6) sits on her body (7 to 12): drawn behind it, it stands over the
// body's middle, not beside it, its lower part set into the body's top, not floating above it, in
// every frame of all her animations, her front face (2) and the face she looks up with as she
// throws her orb (6) too, and her death's last slumps, where her head once swung out 42 px beside
// her. Where the given places carry her head off her body (the blow of her hurt, her landing's
// crouch under her turned face, her death's slump and a few frames of her spin, turn, coming out,
// shots, jump and fall) her face is drawn from her pose sheet, set over in its picture so that it
// lands on her body. The few frames left keep her face where the frames put it: the frames of her
// death whose abdomen lies on her body's top, her face peering out above it (29 to 32), the frames
// whose flung leg (hurt 10) or raised legs (landing 31 to 33) only her face holds to her, and her
// spin's frame 6, whose picture must cover the band the spin sweeps.
TEST_F(FigurePoses, TheOrbWidowsFaceSitsOnHerBody) {
    const std::map<std::string, std::vector<long long>> kApart = {
        {"anim_orbwidow_die", {29, 30, 31, 32}},
        {"anim_orbwidow_hurt", {10}},
        {"anim_orbwidow_landing", {31, 32, 33}},
        {"anim_orbwidow_spin", {6}}};
    int looked = 0;
    for (const int sheet : {spr_orbwidow_parts, spr_orbwidow_parts2})
        for (const std::string& name : named("anim_orbwidow_")) {
            const auto apart = kApart.find(name);
            const Animation& anim = *anims().find(name);
            for (long long f = 0; f < static_cast<long long>(anim.present.size()); ++f) {
                if (!anim.present[static_cast<size_t>(f)] ||
                    (apart != kApart.end() &&
                     std::count(apart->second.begin(), apart->second.end(), f)))
                    continue;
                const Frame d = draw(anim, f, sheet);
                const std::vector<Place> face = d.of(subs_in(0, 6)), body = d.of(subs_in(7, 12));
                if (face.empty() || body.empty()) continue;
                ++looked;
                const Extent fe(face), b(body);
                EXPECT_LE(std::abs((fe.left + fe.right) - (b.left + b.right)), 2 * kFaceOffCentre)
                    << name << " frame " << f << ": her face beside her body";
                EXPECT_GE(share_on(face, body), kFaceInBody)
                    << name << " frame " << f << ": her face above her body";
            }
        }
    EXPECT_GT(looked, 600);
}

// Most of the orb widow's face shows: in every frame of her moves, the top of her body, her
// abdomen (27 to 29), its hourglass (16) and the legs drawn after her face leave at least a third
// of it in sight, also as she turns over in her fall, where her abdomen swings over her back and
// once crossed her face (frames 3 to 5), at the end of her hurt and in her turn, and as she dies,
// where her abdomen slumps over her back, lifted over her face with its hourglass on its far side.
// (Coming out, her face rises from behind the washing machine's door.)
TEST_F(FigurePoses, TheOrbWidowsFaceShowsUnderHerAbdomen) {
    const auto face = subs_in(0, 6);
    int looked = 0;
    for (const int sheet : {spr_orbwidow_parts, spr_orbwidow_parts2})
        for (const std::string& name : named("anim_orbwidow_")) {
            if (name == "anim_orbwidow_comeout") continue;
            each_frame(sheet, {name}, [&](const Frame& d) {
                const std::vector<Place> faces = d.of(face);
                if (faces.empty()) return;
                ++looked;
                EXPECT_GE(static_cast<double>(d.showing(face).size()),
                          kFaceShows * static_cast<double>(faces.size()));
            });
        }
    EXPECT_GT(looked, 300);
}

// The hoplite falls as one body: in every frame of his death his body (29) carries his head on
// its top, the highest of him, and his fist (10) and arm (9) are lower, at his sides, not a second
// head beside him.
TEST_F(FigurePoses, TheHopliteFallsWithHisHeadOnHisBody) {
    for (const int sheet : {spr_hoplite_parts, spr_hoplite_parts2}) {
        EXPECT_TRUE(part_look_is_head(sheet, 29));
        EXPECT_FALSE(part_look_is_head(sheet, 10));
        each_frame(sheet, {"anim_hoplite_die"}, [&](const Frame& d) {
            const Extent body(d.of([](int sub) { return sub == 29; }));
            const Extent rest(d.of([](int sub) { return sub != 29; }));
            ASSERT_FALSE(body.empty());
            EXPECT_LT(body.top + 16, rest.top) << "his head, above the rest of him";
        });
    }
}

// Bouldrek keeps his head in his attacks and as the stones strike him: his chest, shoulder and arm
// stones sit low under his chin or stand back from his face where they are drawn over it, his body
// stone (5) hollowed where his head sits as he crouches to smash the ground, in the air his chest
// one stone under his chin, in his laser his chest stones (3, 33) under his chin as his head drops
// onto them, and as he throws his body stone under his head and his arms across his chest, not
// his face; the boulder swings up over his head. Struck, his chest and body stones drop under his
// chin as he reels and as he slumps into a heap and stands again, and the arm he flings across the
// heap lies beside his head; whistling, only his fingers reach his mouth, and as he calls the
// stones his head stays up over his body with his arm beside it. So in every frame of these most
// of his frowning head (10 to 15) shows.
TEST_F(FigurePoses, BouldreksHeadShowsOverHisSlabs) {
    const auto head = subs_in(10, 15);
    const char* const kAttacks[] = {
        "anim_bouldrek_anticipate", "anim_bouldrek_boulder",     "anim_bouldrek_jump",
        "anim_bouldrek_inair",      "anim_bouldrek_laser",       "anim_bouldrek_hurt1",
        "anim_bouldrek_hurt2",      "anim_bouldrek_smashground", "anim_bouldrek_summonstone",
        "anim_bouldrek_throw",      "anim_bouldrek_whistle"};
    int looked = 0;
    for (const char* attack : kAttacks) {
        const Animation* anim = anims().find(attack);
        ASSERT_NE(anim, nullptr) << attack;
        for (const int sheet : {spr_bouldrek_parts, spr_bouldrek_parts2})
            for (long long f = 0; f < static_cast<long long>(anim->present.size()); ++f) {
                if (!anim->present[static_cast<size_t>(f)]) continue;
                const Frame d = draw(*anim, f, sheet);
                const size_t heads = d.of(head).size(), showing = d.showing(head).size();
                ASSERT_GT(heads, 0u);
                ++looked;
                EXPECT_GE(showing * 10, heads * kHeadShows)
                    << attack << " frame " << f << ": " << showing << " of " << heads;
            }
    }
    EXPECT_GT(looked, 600);
}

// In the air Bouldrek's body is one big chest stone under his head, not a tangle of slabs: in
// every frame most of what shows of his body's stones (all but his head, 10 to 15, and his limbs,
// 16 to 32) is of one stone, whose top meets his chin and which spans the middle of his head.
TEST_F(FigurePoses, BouldreksChestInTheAirIsOneStoneUnderHisHead) {
    const auto head = subs_in(10, 15);
    for (const int sheet : {spr_bouldrek_parts, spr_bouldrek_parts2})
        each_frame(sheet, {"anim_bouldrek_inair"}, [&](const Frame& d) {
            const Extent h(d.of(head));
            ASSERT_FALSE(h.empty());
            std::map<int, std::vector<Place>> stones; // where each body stone shows
            size_t body = 0;
            for (const auto& [at, i] : d.shows)
                if (const int sub = d.subs[static_cast<size_t>(i)]; sub < 10 || sub > 32) {
                    stones[i].push_back(at);
                    ++body;
                }
            ASSERT_FALSE(stones.empty());
            const std::vector<Place>& chest =
                std::max_element(stones.begin(), stones.end(), [](const auto& a, const auto& b) {
                    return a.second.size() < b.second.size();
                })->second;
            EXPECT_GE(static_cast<double>(chest.size()), kChestShare * static_cast<double>(body))
                << "the biggest stone";
            const Extent c(chest);
            EXPECT_LE(c.top, h.bottom + 1) << "the chest, under his chin";
            EXPECT_GT(c.top, h.top + h.height() / 2) << "the chest, under his chin";
            EXPECT_LE(c.left * 2, h.left + h.right) << "the chest, under his head";
            EXPECT_GE(c.right * 2, h.left + h.right) << "the chest, under his head";
        });
}

} // namespace
} // namespace kv
