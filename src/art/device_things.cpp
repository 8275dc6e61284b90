// The devices with a shape of their own: a door's leaf, frame and parts, the checkpoint's post,
// the UFO's route blocks, a plug, the flat stone's rope holders and the master door's mouth.
#include "art/thing_art.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/art/canvas.h"

namespace kv::art {

namespace {

// A door's wooden leaf, planked and iron-banded, a ring for a handle. Frame 0 it stands shut
// across the doorway; through the frames it swings open on its hinges at the left, seen ever
// narrower and its free edge nearer (taller), until at the last it stands edge-on by its hinges
// and the doorway behind it is clear.
void paint_door_leaf(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub,
                     int frames) {
    const double w = img.width(), h = img.height();
    const double p = frames > 1 ? static_cast<double>(wrap(sub, frames)) / (frames - 1) : 0;
    const double turn = p * kPi / 2 * 0.92, hinge = 2, top = 2, bottom = h - 1;
    const double width = (w - 4) * std::cos(turn), grow = (h * 0.08) * std::sin(turn);
    const double free_x = hinge + std::max(2.5, width);
    auto edge_y = [&](double x, double y) { // the leaf's outline at x along it, by perspective
        const double t = (x - hinge) / std::max(1.0, free_x - hinge);
        return y + (y < h / 2 ? -1 : 1) * grow * t;
    };
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({hinge, top, free_x, edge_y(free_x, top), free_x, edge_y(free_x, bottom), hinge, bottom},
           c);
    f.draw(pen);
    const int planks = 3;
    for (int i = 1; i < planks; ++i) { // the seams between its planks
        const double x = hinge + (free_x - hinge) * i / planks;
        if (free_x - hinge > 6)
            pen.stroke(x, edge_y(x, top) + 1, x, edge_y(x, bottom) - 1, 0.4, shade(c, 0.6));
    }
    for (double y : {top + (bottom - top) * 0.18, bottom - (bottom - top) * 0.18}) // its bands
        pen.stroke(hinge + 1, y, free_x - 1, edge_y(free_x - 1, y), 1.0, kDarkSteel);
    if (free_x - hinge > 8) { // the ring on its free side
        const double rx = free_x - std::max(3.0, (free_x - hinge) * 0.2), ry = h * 0.52;
        pen.ellipse(rx, ry, 2.4 * std::cos(turn) + 0.6, 2.4, kDarkSteel);
        pen.ellipse(rx, ry, 1.2 * std::cos(turn) + 0.3, 1.2, c);
    }
    pen.rect(hinge + 0.5, top + 1, hinge + 1.5, bottom - 1, lighten(c, 0.3)); // lit along its edge
}

// The eye whites of a door's face, where the door draws its pupils (8 left and 9 up, 2 right
// and 5 up of the middle), with room for them to look 2 pixels about.
void door_eyes(Figure& f, double w, double h) {
    f.ellipse(w / 2 - 8, h / 2 - 9, 4, 4, kWhite);
    f.ellipse(w / 2 + 2, h / 2 - 5, 3.5, 3.5, kWhite);
}

// The colours of the doors' kinds, matching the keys that open them (the last the master door).
constexpr Rgba kDoorKinds[] = {{220, 60, 60, 255},
                               {60, 120, 230, 255},
                               {70, 180, 80, 255},
                               {240, 200, 50, 255},
                               {170, 90, 220, 255}};

// A door's frame, drawn over the top of its door: a carved lintel across the upper half with a
// stone in the colour of the door's kind (the frame's subimage is the kind plus 5), and two
// posts down the lower half on either side of the door's leaf, open between them.
void paint_door_frame(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), post = (w - 32) / 2;
    const Rgba kind = kDoorKinds[wrap(sub, 5)];
    Pen pen{img};
    Figure f(kInk, 1.0);
    f.poly({0.5, h * 0.2, w / 2, 1, w - 0.5, h * 0.2, w - 0.5, h / 2, 0.5, h / 2}, c); // lintel
    f.poly({0.5, h / 2 - 1, post, h / 2 - 1, post, h - 0.5, 0.5, h - 0.5}, c);
    f.poly({w - post, h / 2 - 1, w - 0.5, h / 2 - 1, w - 0.5, h - 0.5, w - post, h - 0.5}, c);
    f.ellipse(w / 2, h * 0.3, 4.5, 4.5, kind);
    f.draw(pen);
    pen.stroke(3, h * 0.2 + 1, w / 2, 3, 0.6, lighten(c, 0.4));
    pen.stroke(w / 2, 3, w - 3, h * 0.2 + 1, 0.6, lighten(c, 0.4));
    pen.rect(1.5, h / 2 - 3, w - 1.5, h / 2 - 1.5, shade(c, 0.6)); // the lintel's lower edge
    for (double x : {1.5, w - post + 1})                           // lit along the posts
        pen.rect(x, h / 2, x + 1, h - 1.5, lighten(c, 0.3));
    pen.disc(w / 2 - 1.5, h * 0.3 - 1.5, 1.3, lighten(kind, 0.6));
}

// The parts of a door other than its leaf: subimages 0 to 9 the doorway of each kind, a dark
// passage with a rim in the kind's colour, seen once the leaf is open; 10 a pupil; 11 on the
// face painted on a shut toy-key door of each kind, two eye whites where the pupils land and a
// keyhole in the kind's colour.
void paint_door_parts(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
    const double w = img.width(), h = img.height();
    Pen pen{img};
    if (sub == 10) {
        pen.disc(w / 2, h / 2, 1.8, kInk);
        return;
    }
    const Rgba kind = kDoorKinds[wrap(sub < 10 ? sub : sub - 11, 5)];
    if (sub < 10) {
        pen.rect(0, 0, w, h, shade(kind, 0.55));
        pen.rect(2, 2, w - 2, h, {18, 14, 26, 255});
        pen.rect(2, h - 4, w - 2, h, {44, 38, 56, 255}); // the floor of the passage
        return;
    }
    Figure f(kInk, 1.0);
    door_eyes(f, w, h);
    f.ellipse(w / 2 - 3, h / 2 + 5, 3, 3, kind); // the keyhole
    f.poly({w / 2 - 4.5, h / 2 + 12, w / 2 - 1.5, h / 2 + 12, w / 2 - 2.5, h / 2 + 6, w / 2 - 3.5,
            h / 2 + 6},
           kind);
    f.draw(pen);
    pen.disc(w / 2 - 3, h / 2 + 5.5, 1.2, kInk);
}

// What a checkpoint skin's banner wears over its colour, after the skin's name.
enum class Banner {
    Plain,
    Stripes,
    Bar,
    Stones,
    Rough,
    Leaf,
    Stars,
    Spider,
    Pumpkin,
    Dots,
    Eye,
    Band
};

// What stands on top of a checkpoint post's pole, clear of the SAVE on its banner: the mark
// that tells its skin at a glance.
enum class Topper {
    Ball,
    Gem,
    Toy,
    Donut,
    Pine,
    Leaf,
    Boulder,
    Star,
    Spider,
    Pumpkin,
    Nose,
    Eye,
    Pad
};

// The checkpoint skins in order (classic, designer, junior, snack, trailwarden, greenboi,
// stoneman, spaceman, spider, jack, clown, vexhollow, snes): the banner's colour and second
// colour, what it wears, its end (0 pointed, 1 notched, 2 straight) and what tops its pole.
struct PostSkin {
    Rgba flag, second;
    Banner wears;
    int end;
    Topper top;
};
constexpr PostSkin kPostSkins[] = {
    {{200, 36, 40, 255}, {}, Banner::Plain, 0, Topper::Ball},                    // a red pennant
    {{236, 90, 170, 255}, {60, 200, 220, 255}, Banner::Stripes, 1, Topper::Gem}, // bold stripes
    {{110, 190, 240, 255}, {}, Banner::Plain, 2, Topper::Toy},                   // a little flag
    {{150, 86, 40, 255}, {96, 52, 24, 255}, Banner::Bar, 2, Topper::Donut},      // a chocolate bar
    {{190, 158, 100, 255}, {130, 104, 64, 255}, Banner::Rough, 1, Topper::Pine}, // brown stone
    {{70, 170, 60, 255}, {40, 110, 36, 255}, Banner::Leaf, 0, Topper::Leaf},     // a green leaf
    {{128, 128, 136, 255}, {92, 92, 100, 255}, Banner::Stones, 2, Topper::Boulder}, // grey stone
    {{44, 64, 160, 255}, {250, 240, 160, 255}, Banner::Stars, 0, Topper::Star},     // the night sky
    {{240, 224, 96, 255}, {24, 20, 26, 255}, Banner::Spider, 1, Topper::Spider},   // a black spider
    {{240, 138, 36, 255}, {40, 24, 10, 255}, Banner::Pumpkin, 0, Topper::Pumpkin}, // a lantern
    {{250, 250, 250, 255}, {230, 40, 50, 255}, Banner::Dots, 1, Topper::Nose},     // red spots
    {{128, 40, 150, 255}, {200, 240, 120, 255}, Banner::Eye, 1, Topper::Eye}, // the villain's eye
    {{214, 210, 236, 255}, {96, 60, 156, 255}, Banner::Band, 2, Topper::Pad}, // a purple band
};

// The pole's top fills the 10 by 5 pixels above the banner whose middle is (cx, cy): its top and
// bottom are this far above and below its middle.
constexpr double kTopperHalfHeight = 2.5;

// The topper's outlined shape.
void topper_shape(Figure& f, Topper top, double cx, double cy) {
    const double t = cy - kTopperHalfHeight, b = cy + kTopperHalfHeight;
    switch (top) {
    case Topper::Ball: // the classic gold ball
        f.ellipse(cx, cy, 2.5, 2.5, {250, 210, 60, 255});
        break;
    case Topper::Gem: // a cut gem, its pink crown over its cyan point
        f.poly({cx - 4.5, t + 1.5, cx - 2.5, t, cx + 2.5, t, cx + 4.5, t + 1.5, cx, b},
               {60, 200, 220, 255});
        f.poly({cx - 4.5, t + 1.5, cx - 2.5, t, cx + 2.5, t, cx + 4.5, t + 1.5},
               {236, 90, 170, 255});
        break;
    case Topper::Toy: // a child's pinwheel, four sails of four colours
        f.ellipse(cx, cy, 2.6, 2.6, {250, 250, 250, 255});
        break;
    case Topper::Donut: // a pink-iced donut
        f.ellipse(cx, cy, 4.5, 2.5, {236, 130, 170, 255});
        break;
    case Topper::Pine: // a little pine of the trails
        f.poly({cx, t - 0.3, cx + 4, b - 0.5, cx - 4, b - 0.5}, {40, 130, 50, 255});
        break;
    case Topper::Leaf: // a leaf lying on its stalk, its tip to the fly end
        f.poly({cx - 3.5, cy, cx - 1.5, t + 0.2, cx + 2.5, t + 0.5, cx + 5, cy, cx + 2.5, b - 0.5,
                cx - 1.5, b - 0.2},
               {90, 200, 70, 255});
        break;
    case Topper::Boulder: // a stone with a stern face
        f.poly({cx - 4.5, b, cx - 4, t + 1.5, cx - 1.5, t, cx + 2, t + 0.3, cx + 4.5, t + 2,
                cx + 4.5, b},
               {126, 126, 134, 255});
        break;
    case Topper::Star: { // a five-pointed star
        std::vector<double> star;
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 1.4 : 3.2;
            star.push_back(cx + r * std::cos(a) * 1.2);
            star.push_back(cy + 0.3 + r * std::sin(a));
        }
        f.poly(star, {250, 226, 70, 255});
        break;
    }
    case Topper::Spider: // a pale yellow patch, which shows the spider in the dark rooms too
        f.ellipse(cx, cy, 5, 2.6, {240, 224, 96, 255});
        break;
    case Topper::Pumpkin: // a lantern pumpkin on its stalk
        f.ellipse(cx, cy + 0.5, 4.2, 2.2, {240, 130, 30, 255});
        break;
    case Topper::Nose: // a clown's red nose between his orange tufts
        f.ellipse(cx - 3.3, cy, 1.6, 2, {250, 150, 40, 255});
        f.ellipse(cx + 3.3, cy, 1.6, 2, {250, 150, 40, 255});
        f.ellipse(cx, cy, 2.4, 2.4, {230, 30, 40, 255});
        break;
    case Topper::Eye: // the villain's eye
        f.ellipse(cx, cy, 4.5, 2.5, {236, 240, 200, 255});
        break;
    case Topper::Pad: // a game pad
        f.poly({cx - 4.5, t + 0.5, cx + 4.5, t + 0.5, cx + 4.5, b, cx - 4.5, b},
               {232, 230, 240, 255});
        break;
    }
}

// What lies over the topper's outlined shape.
void topper_marks(Pen& pen, Topper top, double cx, double cy) {
    const double t = cy - kTopperHalfHeight, b = cy + kTopperHalfHeight;
    auto dot = [&](double x, double y, Rgba c) {
        pen.put(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
    };
    switch (top) {
    case Topper::Ball:
        dot(cx - 1, cy - 1, {255, 246, 190, 255});
        break;
    case Topper::Toy:
        pen.poly({cx, cy, cx, t, cx + 2.6, cy}, {230, 40, 40, 255});
        pen.poly({cx, cy, cx + 2.6, cy, cx, b}, {60, 110, 220, 255});
        pen.poly({cx, cy, cx, b, cx - 2.6, cy}, {250, 210, 60, 255});
        pen.poly({cx, cy, cx - 2.6, cy, cx, t}, {70, 180, 70, 255});
        break;
    case Topper::Donut:
        pen.ellipse(cx, cy, 1.3, 0.8, {90, 50, 40, 255}); // its hole
        for (double d : {-3.0, -1.5, 1.5, 3.0})
            dot(cx + d, cy + (d < 0 ? 1 : -1), {250, 240, 120, 255}); // its sprinkles
        break;
    case Topper::Pine:
        pen.stroke(cx - 2, cy + 1, cx + 1.5, cy, 0.4, {90, 180, 90, 255});
        break;
    case Topper::Leaf:
        pen.stroke(cx - 4.5, cy, cx + 3.5, cy, 0.4, {40, 110, 36, 255});
        break;
    case Topper::Boulder:
        pen.rect(cx - 2.5, cy, cx - 0.5, cy + 1, kInk);
        pen.rect(cx + 1, cy, cx + 3, cy + 1, kInk);
        break;
    case Topper::Spider: { // a black spider, four legs to a side, its eyes red
        static constexpr const char* kSpider[] = {"..#...#..", "#..###..#", ".##.#.##.",
                                                  "#..###..#", "..#...#.."};
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 9; ++i) {
                const char c = kSpider[j][i];
                const bool eye = j == 2 && (i == 3 || i == 5);
                if (c == '#' || eye)
                    dot(cx - 4 + i, t + j, eye ? Rgba{230, 40, 40, 255} : Rgba{24, 20, 26, 255});
            }
        break;
    }
    case Topper::Pumpkin:
        pen.stroke(cx, t + 0.5, cx + 1, t - 0.5, 0.5, {60, 120, 40, 255});
        pen.poly({cx - 2.6, cy - 0.2, cx - 0.8, cy - 0.2, cx - 1.7, cy + 1.2}, kInk);
        pen.poly({cx + 0.8, cy - 0.2, cx + 2.6, cy - 0.2, cx + 1.7, cy + 1.2}, kInk);
        pen.rect(cx - 2, cy + 1.6, cx + 2, cy + 2.3, kInk);
        break;
    case Topper::Nose:
        dot(cx - 1, cy - 1, {255, 210, 210, 255});
        break;
    case Topper::Eye:
        pen.ellipse(cx, cy, 2, 2, {200, 30, 40, 255});
        pen.rect(cx - 0.5, t + 0.5, cx + 0.5, b - 0.5, kInk);
        break;
    case Topper::Pad:
        pen.rect(cx - 3.5, cy, cx - 0.5, cy + 1, kInk); // its cross
        pen.rect(cx - 2.5, cy - 1, cx - 1.5, cy + 2, kInk);
        dot(cx + 1.5, cy + 0.5, {230, 40, 50, 255}); // its four buttons
        dot(cx + 2.5, cy - 0.5, {60, 110, 220, 255});
        dot(cx + 2.5, cy + 1.5, {250, 210, 60, 255});
        dot(cx + 3.5, cy + 0.5, {70, 180, 70, 255});
        break;
    case Topper::Gem:
    case Topper::Star:
        break;
    }
}

// Paints the pole's top above the banner whose middle is (cx, cy).
void paint_topper(Pen& pen, Topper top, double cx, double cy) {
    Figure f(kInk, 0.8);
    topper_shape(f, top, cx, cy);
    f.draw(pen);
    topper_marks(pen, top, cx, cy);
}

// Whether the banner's pixel (x, y), u and v its place across and down the banner (0 to 1),
// takes the skin's second colour.
bool banner_mark(Banner wears, double x, double y, double u, double v) {
    switch (wears) {
    case Banner::Stripes:
        return static_cast<int>((x + y) / 4) % 3 == 0;
    case Banner::Bar:
        return std::fmod(x, 8) < 1; // its squares' grooves
    case Banner::Rough:
    case Banner::Stones: {
        const double a = std::sin(x * 1.7 + y * 0.9) + std::sin(x * 0.6 - y * 2.3);
        return a > (wears == Banner::Stones ? 0.9 : 0.6);
    }
    case Banner::Leaf:
        return std::fabs(v - 0.5) < 0.07 || std::fabs(v - 0.5 - (u - 0.5) * 0.6) < 0.06;
    case Banner::Stars: {
        static constexpr double kStars[][2] = {
            {0.08, 0.2}, {0.3, 0.82}, {0.62, 0.14}, {0.86, 0.72}, {0.95, 0.3}};
        for (const auto& st : kStars)
            if (std::fabs(u - st[0]) < 0.04 && std::fabs(v - st[1]) < 0.09) return true;
        return false;
    }
    case Banner::Spider: { // at the fly end: a round body and four legs to each side
        const double cu = 0.86, cv = 0.5, du = (u - cu) * 2.4, dv = v - cv;
        if (du * du + dv * dv < 0.05) return true;
        for (double k : {-0.35, -0.12, 0.12, 0.35})
            if (std::fabs(dv - k * (1 + 2.5 * std::fabs(du))) < 0.06 && std::fabs(du) < 0.45)
                return true;
        return false;
    }
    case Banner::Pumpkin:
        return std::fmod(x, 6) < 1; // a pumpkin's ribs
    case Banner::Dots:
        return std::hypot(std::fmod(x, 5) - 2.5, std::fmod(y, 5) - 2.5) < 1.2;
    case Banner::Eye: { // one eye at the fly end
        const double du = (u - 0.86) * 3, dv = (v - 0.5) * 1.4;
        return du * du + dv * dv < 0.16;
    }
    case Banner::Band:
        return std::fabs(v - 0.55) < 0.14;
    case Banner::Plain:
        return false;
    }
    return false;
}

// The checkpoint's post, drawn 2 pixels below its place so that its middle row stands on the
// ground: a banner on a pole on a stone base, all in the upper half, the pole's top above the
// banner where the SAVE over it leaves it clear. Subimages 0 to 12 are the skins a player picks
// for it, each as kPostSkins gives it; 13 is what shows over it where the game saves nowhere, a
// red ring struck through.
void paint_check_post(Image& img, const SpriteInfo&, const SpriteLook&, Rgba, int sub, int) {
    const double w = img.width(), h = img.height(), ground = h / 2 - 2, px = 5;
    Pen pen{img};
    if (sub == 13) {
        Figure no({90, 0, 0, 255}, 0.8);
        no.stroke(w * 0.2, h * 0.2, w * 0.8, h * 0.8, 1.5, {230, 40, 40, 255});
        no.draw(pen);
        for (double a = 0; a < 2 * kPi; a += kPi / 24) // the ring
            pen.disc(w / 2 + w * 0.36 * std::cos(a), h / 2 + h * 0.36 * std::sin(a), 1.5,
                     {230, 40, 40, 255});
        return;
    }
    const PostSkin& skin = kPostSkins[wrap(sub, static_cast<int>(std::size(kPostSkins)))];
    const Rgba flag = skin.flag;
    const double top = 5, bottom = ground - 0.5, mid = (top + bottom) / 2, end = w - 0.5;
    Figure f(kInk, 1.0);
    f.poly({0.5, ground + 1, px + 4, ground + 1, px + 3, ground - 2, 1.5, ground - 2},
           {150, 150, 160, 255});
    f.stroke(px, ground - 2, px, top, 1.0, {196, 170, 120, 255});
    if (skin.end == 0)
        f.poly({px + 1, top, end - 3, top, end, mid, end - 3, bottom, px + 1, bottom}, flag);
    if (skin.end == 1)
        f.poly({px + 1, top, end, top, end - 3, mid, end, bottom, px + 1, bottom}, flag);
    if (skin.end == 2) f.poly({px + 1, top, end, top, end, bottom, px + 1, bottom}, flag);
    f.draw(pen);
    for (int y = static_cast<int>(top); y <= static_cast<int>(bottom); ++y)
        for (int x = static_cast<int>(px + 1); x < static_cast<int>(end); ++x)
            if (Rgba& p = img.at(x, y);
                p == flag &&
                banner_mark(skin.wears, x + 0.5, y + 0.5, (x + 0.5 - px - 1) / (end - px - 1),
                            (y + 0.5 - top) / (bottom - top)))
                p = skin.second;
    pen.rect(px + 1.5, top + 0.5, end - 4, top + 1, lighten(flag, 0.4)); // its sheen
    paint_topper(pen, skin.top, px, 2.5);
}

// A waypoint of the UFO's route: subimage 0 a steel block with a lit rim and bolts at its
// corners; 1 to 4 a bright arrow over it pointing up, right, down and left, the way the UFO turns
// there.
void paint_route_block(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    Pen pen{img};
    if (sub == 0) {
        Figure f(kInk, 1.0);
        f.poly({1, 1, w - 1, 1, w - 1, h - 1, 1, h - 1}, kDarkSteel);
        f.draw(pen);
        pen.rect(3, 3, w - 3, h - 3, shade(kDarkSteel, 0.6)); // the dark face the arrow lights
        pen.rect(2, 2, w - 2, 3, kSteel);
        for (double x : {3.5, w - 3.5})
            for (double y : {3.5, h - 3.5})
                pen.disc(x, y, 1.2, kSteel);
        return;
    }
    const double a = kPi / 2 * (wrap(sub - 1, 4) - 1); // up, right, down, left
    auto at = [&](double along, double across) {       // turned to point the arrow's way
        return std::pair{cx + along * std::cos(a) - across * std::sin(a),
                         cy + along * std::sin(a) + across * std::cos(a)};
    };
    const double r = std::min(w, h) * 0.36;
    std::vector<double> arrow;
    for (auto [u, v] : {std::pair{r, 0.0},
                        {0.0, r * 0.8},
                        {0.0, r * 0.35},
                        {-r, r * 0.35},
                        {-r, -r * 0.35},
                        {0.0, -r * 0.35},
                        {0.0, -r * 0.8}}) {
        const auto [x, y] = at(u, v);
        arrow.push_back(x);
        arrow.push_back(y);
    }
    Figure f(shade(c, 0.4), 1.0);
    f.poly(arrow, c);
    f.draw(pen);
}

// An electric plug in its socket on the floor: subimage 0 the plug standing plugged in, its cord
// running off to the side; 1 knocked out, flying up tilted, its steel prongs bare and a spark
// between them and the socket; 2 the socket left empty, its two holes dark.
void paint_plug(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2;
    Pen pen{img};
    Figure socket(kInk, 1.0);
    socket.poly({cx - 9, h - 7, cx + 9, h - 7, cx + 10, h - 1, cx - 10, h - 1},
                {236, 232, 222, 255});
    socket.draw(pen);
    for (double x : {cx - 3, cx + 3})
        pen.rect(x - 0.7, h - 5.5, x + 0.7, h - 2.5, kInk);
    if (sub == 2) return;
    const bool out = sub == 1;
    const double tilt = out ? 0.5 : 0, base = out ? h * 0.45 : h - 7;
    auto at = [&](double x, double y) { // about the middle of the plug's foot, tilted
        return std::pair{cx + x * std::cos(tilt) - y * std::sin(tilt),
                         base + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<double> v;
        for (auto [x, y] : pts) {
            const auto [px, py] = at(x, y);
            v.push_back(px);
            v.push_back(py);
        }
        return v;
    };
    Figure f(kInk, 1.0);
    if (out)
        for (double x : {-3.0, 3.0})
            f.poly(poly({{x - 0.8, 0}, {x + 0.8, 0}, {x + 0.8, 5}, {x - 0.8, 5}}), kSteel);
    f.poly(poly({{-6, 0}, {6, 0}, {5, -11}, {-5, -11}}), c);
    f.draw(pen);
    const auto [tx, ty] = at(0, -11);
    pen.stroke(tx, ty, tx + 4, ty - 3, 1.0, kInk); // its cord
    pen.stroke(tx + 4, ty - 3, w - 1, out ? ty - 6 : 3, 1.0, kInk);
    const auto [sx, sy] = at(-4, -9);
    pen.rect(sx, sy, sx + 1.5, sy + 6, lighten(c, 0.4)); // its shine
    if (out)                                             // the spark where it came out
        for (int k = 0; k < 4; ++k) {
            const double a = kPi / 4 + kPi / 2 * k;
            pen.stroke(cx, h - 8, cx + 3 * std::cos(a), h - 8 + 3 * std::sin(a), 0.5,
                       {255, 240, 120, 255});
        }
}

// The flat stone's rope holders: subimage 0 the steel eye bolt on the slab where a rope is tied,
// 1 a wooden block fixed at a rope's far end with an iron ring the rope runs through.
void paint_rope_holder(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
    Pen pen{img};
    Figure f(kInk, 1.0);
    if (sub % 2 == 0) {
        f.poly({cx - 6, cy + 4, cx + 6, cy + 4, cx + 5, cy + 8, cx - 5, cy + 8}, kDarkSteel);
        f.stroke(cx, cy + 4, cx, cy, 1.5, kSteel);
        f.ellipse(cx, cy - 3, 4, 4, kSteel);
        f.draw(pen);
        punch(img, cx, cy - 3, 2);
        return;
    }
    f.poly({cx - 8, cy - 6, cx + 8, cy - 6, cx + 8, cy + 6, cx - 8, cy + 6}, c);
    f.ellipse(cx, cy + 8, 4, 4, kDarkSteel);
    f.draw(pen);
    punch(img, cx, cy + 8, 2);
    pen.rect(cx - 7, cy - 5, cx + 7, cy - 3.5, lighten(c, 0.35)); // its grain
    pen.rect(cx - 7, cy + 1, cx + 7, cy + 1.8, shade(c, 0.7));
    for (double x : {cx - 5, cx + 5})
        pen.disc(x, cy - 1, 1, kDarkSteel); // the nails holding it
}

// The master door's face: the eye whites where its pupils land, and a mouth in the middle of
// the lower half, dark lips shut in a line at frame 0, open wider and narrower through the
// frames as it talks, a tongue in it.
void paint_mouth(Image& img, const SpriteInfo&, const SpriteLook&, Rgba c, int sub, int) {
    static constexpr double kOpen[] = {0, 0.45, 0.85, 1, 0.6};
    const double w = img.width(), h = img.height();
    const double open = kOpen[wrap(sub, static_cast<int>(std::size(kOpen)))];
    const double cx = w / 2, cy = h * 0.72, rx = w * 0.26, ry = std::max(0.8, h * 0.14 * open);
    Pen pen{img};
    Figure f(kInk, 1.0);
    door_eyes(f, w, h);
    if (open > 0)
        f.ellipse(cx, cy, rx, ry, {70, 12, 24, 255});
    else
        f.stroke(cx - rx, cy, cx + rx, cy, 0.8, shade(c, 0.5));
    f.draw(pen);
    if (open > 0.4) {
        pen.ellipse(cx, cy + ry * 0.55, rx * 0.55, ry * 0.4, {220, 90, 110, 255});    // its tongue
        pen.rect(cx - rx * 0.5, cy - ry + 0.5, cx + rx * 0.5, cy - ry + 1.5, kWhite); // teeth
    }
}

constexpr ShapeRow kDeviceThings[] = {
    {"doorleaf", paint_door_leaf},     {"doorframe", paint_door_frame},
    {"doorparts", paint_door_parts},   {"checkpost", paint_check_post},
    {"routeblock", paint_route_block}, {"plug", paint_plug},
    {"ropeholder", paint_rope_holder}, {"mouth", paint_mouth},
};

const ShapeRegistration kDeviceThingShapes(Family::Device, ThingShapes<kDeviceThings>::known,
                                           ThingShapes<kDeviceThings>::paint);

} // namespace

} // namespace kv::art
