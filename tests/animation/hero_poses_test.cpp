// The hero holds together in every frame of every animation his sheets draw (data/art/figures.tsv),
// in every skin: composed from the sheet's pictures as the game draws them (a part that some
// frames draw as another of his pictures, as that one), his head touches his body and each body
// drawn touches his head, one head shows (the hair picture that is the back of his head where no
// face is drawn sits on the face where one is), each shoe stays within reach of his body, and a
// frame that draws his head draws his body.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "animation/anim_data.h"
#include "animation/figure_sheets.h"
#include "animation/pose_parts.h"
#include "engine/art/sprite_art.h"
#include "engine/drawing/sprite.h"
#include "game/game_init.h"
#include "game_fixture.h"

namespace kv {
namespace {

// His body stretched up as he reaches (a picture of his sheet that only a pose draws).
constexpr int kLastBody = 21, kReachingBody = 142, kFirstHead = 22, kHair = 37, kFirstShoe = 60,
              kLastShoe = 84;
constexpr int kShoeReach = 20; // px from a shoe's nearest pixel to the body's

using Pixels = std::vector<std::pair<int, int>>;

// The opaque pixels of a part picture, from its origin.
Pixels opaque(int spr, int sub) {
    Pixels out;
    const SpriteInfo* info = sprite_find(spr);
    const Image* img = info ? sprite_frame_image(spr, sub) : nullptr;
    if (!img) return out;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x)
            if (img->at(x, y).a)
                out.emplace_back(img->left() + x - info->xorig, img->top() + y - info->yorig);
    return out;
}

// Where a part's pixels land in its frame: a mirrored part's column x lands left of its offset.
Pixels placed(const Pixels& pixels, const AnimPart& p) {
    Pixels out;
    out.reserve(pixels.size());
    for (auto [x, y] : pixels)
        out.emplace_back(p.kx > 0 ? p.dx + x : p.dx - x - 1, p.ky > 0 ? p.dy + y : p.dy - y - 1);
    return out;
}

// The pixels of `pixels` on its rim, which hold the nearest pixel to anything outside it.
Pixels rim(const Pixels& pixels) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (auto [x, y] : pixels) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    const int w = right - left + 3;
    std::vector<bool> in(static_cast<size_t>(w) * static_cast<size_t>(bottom - top + 3));
    auto cell = [&](int x, int y) { return static_cast<size_t>(y - top + 1) * w + (x - left + 1); };
    for (auto [x, y] : pixels)
        in[cell(x, y)] = true;
    Pixels out;
    for (auto [x, y] : pixels)
        if (!in[cell(x - 1, y)] || !in[cell(x + 1, y)] || !in[cell(x, y - 1)] ||
            !in[cell(x, y + 1)])
            out.emplace_back(x, y);
    return out;
}

// The square distance between the nearest pixels of a and b (0 where they overlap or touch).
long long gap(const Pixels& a, const Pixels& b) {
    long long best = LLONG_MAX;
    const Pixels ra = rim(a), rb = rim(b);
    for (auto [ax, ay] : ra)
        for (auto [bx, by] : rb) {
            const long long dx = std::max(0, std::abs(ax - bx) - 1),
                            dy = std::max(0, std::abs(ay - by) - 1);
            best = std::min(best, dx * dx + dy * dy);
            if (!best) return 0;
        }
    return best;
}

// Whether `hair` grows on `head`'s crown: it touches the head and its middle lies over the
// head's columns, no higher than half the head's height above its top (the shock stands up from
// the crown) and no lower than its bottom.
bool sits_on(const Pixels& hair, const Pixels& head) {
    long long sx = 0, sy = 0;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (auto [x, y] : hair)
        sx += x, sy += y;
    for (auto [x, y] : head) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    const long long n = static_cast<long long>(hair.size()), cx = sx / n, cy = sy / n;
    return cx >= left && cx <= right && cy >= top - (bottom - top) / 2 && cy <= bottom &&
           gap(hair, head) == 0;
}

// The frames that draw his head with no body, and why: every other frame that draws his head
// draws his body, so that a body drawn clear where a frame moves it is missed.
struct HeadAlone {
    const char* animation;
    long long first, last;
    const char* reason;
};
const HeadAlone kHeadAlone[] = {
    {"anim_player_drown", 3, 4, "he sinks: his body is under the water, his head still over it"},
};

bool head_alone(const Animation& anim, long long f) {
    return std::any_of(std::begin(kHeadAlone), std::end(kHeadAlone), [&](const HeadAlone& h) {
        return anim.name == h.animation && f >= h.first && f <= h.last;
    });
}

// What is wrong with frame `f` of the animation `name` drawn from `sheet`, empty when it holds
// together.
std::string frame_fault(const Animation& anim, long long f, int sheet) {
    std::map<int, Pixels> shapes; // made once a frame: one subimage may be placed twice
    auto shape = [&](int sub) -> const Pixels& {
        auto [at, fresh] = shapes.try_emplace(sub);
        if (fresh) at->second = opaque(sheet, sub);
        return at->second;
    };
    Pixels hair;
    std::vector<Pixels> bodies, heads, shoes;
    for (const AnimPart& p : anim.frame_parts(f)) {
        if (p.sheet != AnimSheet::given && p.sheet != AnimSheet::hero) continue;
        // A part is what it is drawn as: some frames draw a part as another of his pictures.
        const PartPicture pic = part_picture(anim, f, p, sheet);
        EXPECT_EQ(pic.sheet, sheet) << anim.name << " frame " << f << ": his poses are his own";
        const Pixels at = placed(shape(pic.sub), p);
        if (at.empty()) continue;
        if (pic.sub <= kLastBody || pic.sub == kReachingBody)
            bodies.push_back(at);
        else if (pic.sub == kHair)
            hair = at;
        else if (part_look_is_head(sheet, pic.sub))
            heads.push_back(at);
        else if (pic.sub >= kFirstShoe && pic.sub <= kLastShoe)
            shoes.push_back(at);
    }
    std::string fault;
    if (heads.size() > 1) fault += " two heads;";
    if (!hair.empty() && heads.size() == 1 && !sits_on(hair, heads[0]))
        fault += " the hair stands off his face as a second head;";
    if (heads.empty() && !hair.empty()) { // his head from behind, as large as his face
        if (hair.size() * 4 < shape(kFirstHead).size() * 3)
            fault += " the back of his head shrunk;";
        heads.push_back(hair);
    }
    if (bodies.empty())
        return heads.empty() || head_alone(anim, f) ? fault : fault + " a head with no body;";
    // Each body drawn is the one under his head, not a second one beside him.
    Pixels body;
    for (const Pixels& b : bodies) {
        body.insert(body.end(), b.begin(), b.end());
        if (!heads.empty() && std::none_of(heads.begin(), heads.end(),
                                           [&](const Pixels& h) { return gap(b, h) == 0; }))
            fault += " a body off his head;";
    }
    for (const Pixels& head : heads)
        if (const long long g = gap(head, body); g > 0)
            fault +=
                " the head off the body " + std::to_string(static_cast<int>(std::sqrt(g))) + ";";
    for (const Pixels& shoe : shoes)
        if (const long long g = gap(shoe, body); g > kShoeReach * kShoeReach)
            fault += " a shoe " + std::to_string(static_cast<int>(std::sqrt(g))) + " px off;";
    return fault;
}

TEST(HeroPoses, EveryFrameOfEverySkinHoldsTogether) {
    test::ensure_game();
    const std::string data = game_data_dir();
    const AnimationTable anims = load_animation_folder(data + "/animations");
    std::vector<FigureSheet> figures;
    std::string error;
    ASSERT_TRUE(load_figure_sheets(data + "/art/figures.tsv", figures, error)) << error;
    int sheets = 0, faults = 0;
    // A sheet whose parts have the same shapes as one checked before (a skin in other colours)
    // holds together as that one does.
    std::vector<std::vector<Pixels>> checked;
    for (const FigureSheet& fig : figures) {
        if (fig.figure.rfind("hero_skin", 0) != 0) continue;
        ++sheets;
        const SpriteInfo* info = sprite_find(fig.sheet);
        ASSERT_NE(info, nullptr) << fig.figure;
        std::vector<Pixels> parts;
        for (int sub = 0; sub < info->frames; ++sub)
            parts.push_back(opaque(fig.sheet, sub));
        if (std::find(checked.begin(), checked.end(), parts) != checked.end()) continue;
        checked.push_back(std::move(parts));
        for (const std::string& name : fig.animations) {
            const Animation* anim = anims.find(name);
            ASSERT_NE(anim, nullptr) << name;
            for (long long f = 0; f < static_cast<long long>(anim->present.size()); ++f) {
                const std::string fault = frame_fault(*anim, f, fig.sheet);
                if (fault.empty()) continue;
                ++faults;
                if (faults <= 40)
                    ADD_FAILURE() << fig.figure << " " << name << " frame " << f << ":" << fault;
            }
        }
    }
    EXPECT_EQ(sheets, 24); // every skin
    EXPECT_EQ(faults, 0);
}

} // namespace
} // namespace kv
