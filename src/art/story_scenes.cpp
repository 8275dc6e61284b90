// The story pictures: the pictures that tell the story without words, painted as scenes of the
// game's people in their land. The intro's show (the Glimmets' tree, the hero and his friends,
// the villain coming, his curse, the land under it, the fairy, the hero's fist and his setting
// off, the magician's stage behind his own scenes, the star its first picture opens through and
// the cloud of the curse's blast), the credits' pictures of what came of it, the backdrop of the
// title menu's inner pages, the title figure, the hero beside the logo, the Glimmets in play
// that the story's own are: one shut in a level's cage, and the pause menu's caged one, and the
// passers-by: the hero riding the mosquito over the map and Morvil over the front end. Each is
// registered by the name data/art/scene_looks.tsv gives it to the subimages that show it, and
// drawn figure by figure, each figure outlined as one silhouette so that it reads at a glance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/story_figures.h"
#include "engine/art/canvas.h"
#include "engine/art/paint.h"
#include "engine/art/scene_art.h"

namespace kv {

namespace {

using art::alpha;
using art::eyes;
using art::Figure;
using art::glimmet;
using art::hash3;
using art::kPi;
using art::lighten;
using art::mixed;
using art::Pen;
using art::shade;
using art::unit;

// --- the people's and the land's colours -----------------------------------------------------

constexpr Rgba kInk = art::kStoryInk;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kSkin{242, 199, 155, 255};
constexpr Rgba kHeroHair{90, 58, 30, 255}, kHeroShirt{220, 42, 147, 255},
    kHeroShoe{70, 44, 30, 255};
constexpr Rgba kFairyHair{240, 200, 72, 255}, kFairyDress{224, 112, 192, 255},
    kFairyWing{210, 240, 255, 150};
constexpr Rgba kCloak{90, 48, 144, 255}, kBeard{240, 240, 246, 255};
constexpr Rgba kVillain{106, 58, 168, 255}, kVillainDark{42, 24, 56, 255}, kOrb{200, 248, 255, 255},
    kCurse{190, 80, 255, 255};
constexpr auto& kGlimmets = art::kGlimmetColours;

// --- the people -------------------------------------------------------------------------------

enum class Pose { Stand, Wave, Fist, Walk, Sad, Fall, Land, Cheer };

// Where the hero stands: his feet at (x, y), `s` pixels a unit, facing `dir`. A point `u` units
// forward of his feet and `v` up is at (X(u), Y(v)).
struct HeroAt {
    double x, y, s, dir;
    double X(double u) const { return x + dir * u * s; }
    double Y(double v) const { return y - v * s; }
};

// Where each piece floats, by pose: a glove's centre and the way its fingers point (degrees,
// 0 forward, 90 up), a shoe's centre and its tilt (its toe turned down below 0), and the middle
// of his head.
struct HeroGlove {
    double u, v, fingers;
};
struct HeroShoe {
    double u, v, tilt;
};
struct HeroPieces {
    HeroGlove back, front;
    HeroShoe back_shoe, front_shoe;
    double head;
};

HeroPieces hero_pieces(Pose pose, double swing) {
    HeroPieces p{{-9.6, 12, -100}, {9.6, 12, -80}, {-3.6, 1.9, 0}, {3.6, 1.9, 0}, 27};
    switch (pose) {
    case Pose::Wave: // the front glove up beside his head, its palm out
        p.front = {12 + 0.6 * swing, 32, 80};
        break;
    case Pose::Fist: // the front fist thrust forward, charged
        p.front = {12.8, 15, 0};
        p.back = {-9.6, 14, -120};
        break;
    case Pose::Walk: { // the shoes apart, the gloves swinging against them
        const double step = 4 * std::sin(swing);
        p.back_shoe = {-3.6 - step, 2.6, -20 * std::sin(swing)}; // pushing off, toe down
        p.front_shoe = {3.6 + step, 1.9, 10 * std::sin(swing)};  // stepping out, toe up
        p.back = {-9.2 - 2 * std::sin(swing), 12, -100};
        p.front = {9.2 + 2 * std::sin(swing), 12, -80};
        break;
    }
    case Pose::Sad: // the gloves hanging low and close, the head bowed
        p.back = {-8.6, 9, -95};
        p.front = {8.6, 9, -85};
        p.head = 25.5;
        break;
    case Pose::Fall: // the gloves flung up, the shoes dangling toe down
        p.back = {-12.5, 32, 120};
        p.front = {12.5, 32, 60};
        p.back_shoe = {-4.2, 2.6, -55};
        p.front_shoe = {4.6, 3.4, -35};
        break;
    case Pose::Cheer:
        p.back = {-13, 33, 110};
        p.front = {13, 33, 70};
        break;
    case Pose::Land: // squashed: everything lower and wider, the gloves out for balance
        p.back = {-11, 9, -150};
        p.front = {11, 9, -30};
        p.back_shoe = {-4.2, 1.5, 0};
        p.front_shoe = {5, 1.5, 0};
        p.head = 22;
        break;
    case Pose::Stand:
        break;
    }
    return p;
}

// A glove: a mitten, its thumb up, its cuff where the arm would be; a fist is clenched with
// its knuckles to the front and its thumb across them.
void hero_glove(Pen& pen, const HeroAt& at, const HeroGlove& g, bool fist) {
    const double a = g.fingers * kPi / 180, du = std::cos(a), dv = std::sin(a);
    // A segment between two points of the hand, each given along the fingers and across
    // them (to the thumb's side).
    auto seg = [&](auto& on, double al0, double ac0, double al1, double ac1, double r, Rgba c) {
        on.stroke(at.X(g.u + al0 * du - ac0 * dv), at.Y(g.v + al0 * dv + ac0 * du),
                  at.X(g.u + al1 * du - ac1 * dv), at.Y(g.v + al1 * dv + ac1 * du), r * at.s, c);
    };
    Figure f(kInk);
    if (fist) {
        seg(f, -0.6, 0, 0.7, 0, 2.7, kWhite);
    } else {
        seg(f, -0.8, 0, 1.1, 0, 2.1, kWhite);
        seg(f, -0.5, 1.4, 0.7, 2.7, 0.95, kWhite); // the thumb
    }
    seg(f, -2.7, -1.9, -2.7, 1.9, 0.9, shade(kWhite, 0.86)); // the cuff
    f.draw(pen);
    seg(pen, -1.8, -2.3, -1.8, 2.3, 0.3, kInk); // the cuff's seam
    if (!fist) return;
    for (int k = -1; k <= 1; ++k) // the knuckles between four fingers
        seg(pen, 2.3, k * 1.2, 3.6, k * 1.2, 0.3, kInk);
    seg(pen, -0.2, 1.3, 1.6, 0.9, 0.35, kInk); // the thumb folded over them
}

// A shoe, its sole `squash` as thick as it stands.
void hero_shoe(Figure& f, const HeroAt& at, const HeroShoe& sh, double squash) {
    const double a = sh.tilt * kPi / 180, du = std::cos(a) * 1.3, dv = std::sin(a) * 1.3;
    f.stroke(at.X(sh.u - du), at.Y(sh.v - dv), at.X(sh.u + du), at.Y(sh.v + dv),
             1.6 * squash * at.s, kHeroShoe);
    f.ellipse(at.X(sh.u + du), at.Y(sh.v + dv), 1.9 * at.s, 1.8 * squash * at.s,
              kHeroShoe); // its toe
}

// His face (kHeroFace) on his head, whose middle is `head` units up and half a unit forward of
// his own; in the sad pose his eyes are lowered, his mouth a line and a tear runs down.
void hero_face(Pen& pen, const HeroAt& at, double head, Pose pose) {
    const art::HeroFace& face = art::kHeroFace;
    const double sad = pose == Pose::Sad ? 1 : 0;
    auto oval = [&](const art::FaceOval& o, double du, double dv, Rgba c) {
        pen.ellipse(at.X(0.5 + o.u + du), at.Y(head - o.v - dv), o.rx * at.s, o.ry * at.s, c);
    };
    for (const art::FaceOval& eye : face.eyes) {
        oval(eye, 0, sad, art::kHeroEyeWhite);
        oval(face.pupil, eye.u, eye.v + sad, kInk);
    }
    if (sad) {
        pen.stroke(at.X(1), at.Y(head - 5), at.X(4), at.Y(head - 4.5), 0.5 * at.s, kInk);
        pen.ellipse(at.X(5.2), at.Y(head - 4.5), 0.9 * at.s, 1.4 * at.s, {150, 200, 255, 255});
    } else {
        oval(face.mouth, 0, 0, art::kHeroMouth);
    }
    oval(face.cheek, 0, 0, art::kHeroCheek);
}

// The points round the hero's spiky hair: units forward of his feet, and up from his head's
// middle.
constexpr double kHeroHairPoints[][2] = {{-7.5, 1}, {-6, 8}, {-2, 6.5}, {0, 10},   {3, 7},
                                         {7, 9.5},  {8, 3},  {4, 4.5},  {-1, 3.5}, {-5, 4}};

// The hero: limbless, drawn as he is in play. A round head under spiky brown hair, a little wider
// than the round body of his shirt under it, its rim a shade darker, his white gloves floating at
// his sides and his brown shoes floating just below him. Feet at (x, y), `s` pixels a unit (about
// 38 units tall), facing `dir`.
void hero(Pen& pen, double x, double y, double s, double dir, Pose pose, double swing = 0) {
    const HeroAt at{x, y, s, dir};
    const bool land = pose == Pose::Land;
    const HeroPieces p = hero_pieces(pose, swing);
    const double head = p.head;
    hero_glove(pen, at, p.back, false);
    Figure f(kInk);
    hero_shoe(f, at, p.back_shoe, land ? 0.75 : 1);
    hero_shoe(f, at, p.front_shoe, land ? 0.75 : 1);
    // the body, squashed as he lands
    const double body = land ? 10 : 12, rx = (land ? 7.6 : 6.6) * s, ry = (land ? 8.5 : 10.5) * s;
    f.ellipse(at.X(0), at.Y(body), rx, ry, shade(kHeroShirt, 0.8));
    f.ellipse(at.X(0), at.Y(body), rx * 0.74, ry * 0.74, kHeroShirt);
    // head and hair
    f.ellipse(at.X(0.5), at.Y(head), 8 * s, 7.5 * s, kSkin);
    std::vector<double> hair;
    for (const auto& [u, v] : kHeroHairPoints) {
        hair.push_back(at.X(u));
        hair.push_back(at.Y(head + v));
    }
    f.poly(hair, kHeroHair);
    f.draw(pen);
    hero_face(pen, at, head, pose);
    hero_glove(pen, at, p.front, pose == Pose::Fist);
}

// The fairy Fennora: golden hair, a pink dress, pale wings; she floats with her wand.
void fairy(Pen& pen, double x, double y, double s, double dir, bool wand_up) {
    auto X = [&](double u) { return x + dir * u * s; };
    auto Y = [&](double v) { return y - v * s; };
    pen.ellipse(X(-6), Y(18), 7 * s, 10 * s, kFairyWing); // wings, see-through
    pen.ellipse(X(-3), Y(22), 5 * s, 9 * s, kFairyWing);
    Figure f(kInk);
    f.stroke(X(-1.5), Y(4), X(-2), Y(0), 1.3 * s, kSkin);
    f.stroke(X(1.5), Y(4), X(2), Y(0), 1.3 * s, kSkin);
    f.poly({X(0), Y(17), X(-6.5), Y(4), X(6.5), Y(4)}, kFairyDress);
    f.ellipse(X(0), Y(15), 3.5 * s, 4 * s, shade(kFairyDress, 0.85));
    const double hx = wand_up ? 7 : 6, hy = wand_up ? 21 : 12;
    f.stroke(X(2.5), Y(15), X(hx), Y(hy), 1.2 * s, kSkin);
    f.stroke(X(hx), Y(hy), X(hx + 3), Y(hy + 5), 0.6 * s, {250, 250, 250, 255});
    f.ellipse(X(-4), Y(23), 4 * s, 7 * s, kFairyHair); // her hair's tail behind
    f.ellipse(X(0.5), Y(23), 6 * s, 6 * s, kSkin);
    f.ellipse(X(0), Y(26.5), 6.5 * s, 3.5 * s, kFairyHair);
    f.draw(pen);
    eyes(pen, X(2), Y(23), s * 0.8, dir, 2.6);
    pen.ellipse(X(2), Y(20), 1.2 * s, 0.7 * s, {200, 80, 110, 255});
    // the star on her wand
    const double sx = X(hx + 3.4), sy = Y(hy + 5.6);
    pen.glow(sx, sy, 6 * s, {255, 240, 160, 255}, 150);
    pen.poly({sx,           sy - 3 * s,   sx + 1 * s,   sy - 1 * s, sx + 3 * s,
              sy - 0.8 * s, sx + 1.4 * s, sy + 0.6 * s, sx + 2 * s, sy + 3 * s,
              sx,           sy + 1.6 * s, sx - 2 * s,   sy + 3 * s, sx - 1.4 * s,
              sy + 0.6 * s, sx - 3 * s,   sy - 0.8 * s, sx - 1 * s, sy - 1 * s},
             {255, 236, 120, 255});
}

// A cage of bars round a Glimmet.
void cage(Pen& pen, double x, double y, double s, Rgba bars, Rgba inside) {
    glimmet(pen, x, y - 1 * s, s * 0.9, inside, 1, false, false);
    for (int k = -2; k <= 2; ++k)
        pen.rect(x + k * 3.2 * s - 0.6 * s, y - 16 * s, x + k * 3.2 * s + 0.6 * s, y, bars);
    pen.rect(x - 8 * s, y - 17 * s, x + 8 * s, y - 15 * s, shade(bars, 0.8));
    pen.rect(x - 8 * s, y - 1.5 * s, x + 8 * s, y + 0.5 * s, shade(bars, 0.8));
    pen.ellipse(x, y - 18 * s, 2 * s, 1.5 * s, shade(bars, 0.7));
}

// The villain Vexhollow: a tall purple figure with horns, dark claws and glowing eyes, holding
// up his pale orb. Feet at (x, y).
void villain(Pen& pen, double x, double y, double s, double dir, bool casting) {
    auto X = [&](double u) { return x + dir * u * s; };
    auto Y = [&](double v) { return y - v * s; };
    Figure f(kInk, 1.5);
    f.poly(
        {X(-12), Y(0), X(-7), Y(26), X(7), Y(26), X(13), Y(0), X(6), Y(3), X(0), Y(0), X(-6), Y(3)},
        shade(kVillain, 0.7));                       // his cloak
    f.ellipse(X(0), Y(24), 10 * s, 9 * s, kVillain); // shoulders
    const double hx = casting ? 14 : 10, hy = casting ? 40 : 18;
    f.stroke(X(-7), Y(26), X(-12), Y(casting ? 32 : 14), 2.6 * s, kVillain);
    f.stroke(X(7), Y(26), X(hx), Y(hy), 2.6 * s, kVillain);
    f.ellipse(X(-12), Y(casting ? 33 : 13), 3.4 * s, 3 * s, kVillainDark);
    f.ellipse(X(hx), Y(hy), 3.4 * s, 3 * s, kVillainDark);
    f.poly({X(-6), Y(38), X(-11), Y(48), X(-3), Y(41)}, {230, 220, 200, 255}); // horns
    f.poly({X(6), Y(38), X(11), Y(48), X(3), Y(41)}, {230, 220, 200, 255});
    f.ellipse(X(0), Y(35), 7.5 * s, 7 * s, kVillain);
    f.draw(pen);
    for (int k = -1; k <= 1; k += 2) { // claws
        const double cx = k < 0 ? X(-12) : X(hx), cy = k < 0 ? Y(casting ? 33 : 13) : Y(hy);
        for (int t = -1; t <= 1; ++t)
            pen.stroke(cx + t * 1.6 * s, cy - 2 * s, cx + t * 2.4 * s, cy - 5 * s, 0.5 * s,
                       kVillainDark);
    }
    // a frowning face: yellow eyes under brows, a grin of teeth
    for (int k = -1; k <= 1; k += 2) {
        pen.ellipse(X(1.5 + k * 3), Y(36), 2 * s, 1.3 * s, {255, 230, 80, 255});
        pen.stroke(X(1.5 + k * 1.2), Y(37.5), X(1.5 + k * 5.2), Y(39), 0.6 * s, kVillainDark);
    }
    pen.rect(X(-2), Y(32.4), X(5) + 0.01, Y(31), kWhite);
    if (casting) {
        pen.glow(X(hx), Y(hy + 7), 14 * s, kOrb, 160);
        pen.disc(X(hx), Y(hy + 7), 4.5 * s, kOrb);
        pen.disc(X(hx) - 1.5 * s, Y(hy + 8.5), 1.5 * s, kWhite);
    }
}

constexpr Rgba kHatBand{240, 200, 90, 255};

// The magician's head: his face, the white beard pointing down from it, his tall hat; the face's
// centre at (x, y), `s` pixels a unit, facing `dir`. Outlined with the figure it is added to.
void magician_head(Figure& f, double x, double y, double s, double dir) {
    auto X = [&](double u) { return x + dir * u * s; };
    auto Y = [&](double v) { return y - v * s; };
    f.ellipse(X(0), Y(0), 5.5 * s, 5.5 * s, kSkin);
    f.poly({X(-4), Y(-1), X(4.5), Y(-1), X(0.5), Y(-11)}, kBeard);
    f.ellipse(X(0), Y(4), 8 * s, 1.8 * s, shade(kCloak, 0.8));
    f.poly({X(-4.5), Y(4), X(-3.5), Y(17), X(3.5), Y(17), X(4.5), Y(4)}, shade(kCloak, 0.8));
}

// What the figure leaves to paint over it: the hat's band and the eyes.
void magician_face(Pen& pen, double x, double y, double s, double dir) {
    pen.rect(std::min(x - dir * 4.2 * s, x + dir * 4.2 * s), y - 7 * s,
             std::max(x - dir * 4.2 * s, x + dir * 4.2 * s) + 0.01, y - 5 * s, kHatBand);
    eyes(pen, x + dir * 1.5 * s, y - 1 * s, s * 0.6, dir, 2.4);
}

// The magician: a purple robe, a tall hat, a white beard, his wand raised.
void magician(Pen& pen, double x, double y, double s, double dir) {
    auto X = [&](double u) { return x + dir * u * s; };
    auto Y = [&](double v) { return y - v * s; };
    Figure f(kInk);
    f.poly({X(-9), Y(0), X(-4), Y(24), X(4), Y(24), X(9), Y(0)}, kCloak);
    f.stroke(X(3), Y(20), X(11), Y(28), 1.8 * s, kCloak);
    f.stroke(X(11), Y(28), X(15), Y(36), 0.7 * s, kInk);
    magician_head(f, X(0), Y(28), s, dir);
    f.draw(pen);
    magician_face(pen, X(0), Y(28), s, dir);
    pen.glow(X(15), Y(36), 6 * s, {255, 240, 170, 255}, 170);
}

// --- the land ---------------------------------------------------------------------------------

double wave(double x, double base, double amp, double period, double phase) {
    return base - amp * std::sin(2 * kPi * x / period + phase);
}

void cloud(Pen& pen, double x, double y, double s, Rgba c) {
    pen.ellipse(x, y, 16 * s, 6 * s, c);
    pen.disc(x - 7 * s, y - 3 * s, 6 * s, c);
    pen.disc(x + 4 * s, y - 5 * s, 8 * s, c);
}

// A jungle tree: a trunk and round crowns of leaves.
void tree(Pen& pen, double x, double y, double s, Rgba leaf, Rgba trunk) {
    pen.poly({x - 3 * s, y, x - 2 * s, y - 22 * s, x + 2 * s, y - 22 * s, x + 3 * s, y}, trunk);
    pen.disc(x - 7 * s, y - 24 * s, 9 * s, shade(leaf, 0.85));
    pen.disc(x + 7 * s, y - 25 * s, 9 * s, shade(leaf, 0.9));
    pen.disc(x, y - 31 * s, 10 * s, leaf);
    pen.disc(x - 3 * s, y - 34 * s, 4 * s, lighten(leaf, 0.2));
}

// The Glimmets' great tree: a broad trunk, a wide crown hung with glowing fruit; bare and grey
// when the curse has struck.
void great_tree(Pen& pen, double x, double y, double s, bool withered) {
    const Rgba bark = withered ? Rgba{96, 90, 100, 255} : Rgba{120, 78, 44, 255};
    pen.poly({x - 14 * s, y,          x - 7 * s, y - 40 * s, x - 16 * s, y - 62 * s,
              x - 10 * s, y - 63 * s, x - 2 * s, y - 46 * s, x + 3 * s,  y - 66 * s,
              x + 9 * s,  y - 64 * s, x + 6 * s, y - 42 * s, x + 18 * s, y - 58 * s,
              x + 21 * s, y - 54 * s, x + 9 * s, y - 36 * s, x + 14 * s, y},
             bark);
    pen.rect(x - 3 * s, y - 30 * s, x - 1 * s, y - 8 * s, shade(bark, 0.8));
    pen.ellipse(x, y - 1 * s, 18 * s, 3 * s, shade(bark, 0.7)); // roots
    if (withered) {
        for (int k = 0; k < 7; ++k) { // bare twigs
            const double a = kPi * (0.15 + 0.7 * k / 6.0);
            pen.stroke(x + std::cos(a) * 20 * s, y - 62 * s - std::sin(a) * 6 * s,
                       x + std::cos(a) * 34 * s, y - 66 * s - std::sin(a) * 16 * s, 1 * s, bark);
        }
        return;
    }
    const Rgba leaf{70, 160, 70, 255};
    const double cy = y - 72 * s;
    const double crowns[][3] = {{-30, 8, 20}, {30, 8, 20},  {-16, -8, 22},
                                {16, -8, 22}, {0, -16, 22}, {0, 6, 24}};
    for (const auto& c : crowns)
        pen.disc(x + c[0] * s, cy + c[1] * s, c[2] * s, shade(leaf, 0.8 + 0.01 * c[2]));
    for (const auto& c : crowns)
        pen.disc(x + c[0] * s - 4 * s, cy + c[1] * s - 6 * s, c[2] * 0.45 * s, lighten(leaf, 0.2));
    for (int k = 0; k < 12; ++k) { // glowing fruit
        const double fx = x + (unit(hash3(k, 3, 1)) - 0.5) * 80 * s,
                     fy = cy + (unit(hash3(k, 3, 2)) - 0.3) * 36 * s;
        pen.glow(fx, fy, 7 * s, kGlimmets[k % 4], 120);
        pen.disc(fx, fy, 2.2 * s, lighten(kGlimmets[k % 4], 0.3));
    }
}

void flowers(Pen& pen, double y0, double y1, int n, int seed) {
    const Rgba petals[] = {{255, 240, 120, 255}, {255, 160, 200, 255}, {255, 255, 255, 255}};
    for (int k = 0; k < n; ++k) {
        const double fx = unit(hash3(k, seed, 1)) * pen.img.width(),
                     fy = y0 + unit(hash3(k, seed, 2)) * (y1 - y0);
        pen.disc(fx, fy, 1.5, petals[k % 3]);
        pen.put(static_cast<int>(fx), static_cast<int>(fy), {250, 170, 40, 255});
    }
}

// The Glimmets' valley: a bright sky, far hills and jungle, the meadow in front.
void valley(Pen& pen, bool dark) {
    const int w = pen.img.width(), h = pen.img.height();
    if (dark) {
        pen.sky({40, 24, 70, 255}, {110, 80, 120, 255}, h * 0.7);
    } else {
        pen.sky({110, 180, 240, 255}, {220, 240, 220, 255}, h * 0.7);
        pen.glow(w * 0.84, h * 0.16, 40, {255, 250, 200, 255}, 160);
        pen.disc(w * 0.84, h * 0.16, 14, {255, 244, 190, 255});
        cloud(pen, w * 0.2, h * 0.14, 1.3, alpha(kWhite, 230));
        cloud(pen, w * 0.6, h * 0.1, 1.0, alpha(kWhite, 210));
    }
    const Rgba far = dark ? Rgba{80, 76, 100, 255} : Rgba{130, 190, 150, 255};
    pen.ground([&](double x) { return wave(x, h * 0.56, 10, w * 0.6, 0.5); }, far);
    const Rgba near = dark ? Rgba{70, 70, 80, 255} : Rgba{80, 150, 70, 255};
    for (int k = 0; k < 9; ++k) // the jungle's edge along the hills
        tree(pen, w * (0.04 + 0.12 * k), h * 0.6 + 4 * std::sin(k * 1.3), 0.9 + 0.2 * (k % 3),
             dark ? Rgba{74, 80, 84, 255} : shade(near, 1.1),
             dark ? Rgba{60, 50, 60, 255} : Rgba{100, 66, 40, 255});
    const Rgba meadow = dark ? Rgba{86, 90, 96, 255} : Rgba{110, 186, 80, 255};
    pen.ground([&](double x) { return wave(x, h * 0.72, 5, w * 0.9, 1.2); }, meadow);
    if (!dark) flowers(pen, h * 0.76, h, 50, 4);
}

// Lightning of the curse from (x0, y0) down to (x1, y1), jagged.
void bolt(Pen& pen, double x0, double y0, double x1, double y1, int seed, double r) {
    double px = x0, py = y0;
    for (int k = 1; k <= 6; ++k) {
        const double t = k / 6.0;
        const double nx = x0 + (x1 - x0) * t + (k < 6 ? (unit(hash3(seed, k, 9)) - 0.5) * 18 : 0),
                     ny = y0 + (y1 - y0) * t;
        pen.stroke(px, py, nx, ny, r + 2, alpha(kCurse, 90));
        pen.stroke(px, py, nx, ny, r, lighten(kCurse, 0.5));
        px = nx;
        py = ny;
    }
}

// A hut of the valley: round, thatched, with a door.
void hut(Pen& pen, double x, double y, double s) {
    pen.ellipse(x, y - 9 * s, 13 * s, 10 * s, {214, 170, 110, 255});
    pen.rect(x - 13 * s, y - 9 * s, x + 13 * s, y, {214, 170, 110, 255});
    pen.poly({x - 18 * s, y - 12 * s, x, y - 32 * s, x + 18 * s, y - 12 * s}, {190, 140, 60, 255});
    for (int k = 0; k < 4; ++k)
        pen.stroke(x - 14 * s + k * 7 * s, y - 13 * s, x - 4 * s + k * 3 * s, y - 27 * s, 0.5 * s,
                   {150, 104, 40, 255});
    pen.ellipse(x + 3 * s, y - 5 * s, 4 * s, 6 * s, {110, 70, 40, 255});
    pen.rect(x - 1 * s, y - 5 * s, x + 7 * s, y, {110, 70, 40, 255});
    pen.disc(x - 7 * s, y - 10 * s, 2.5 * s, {255, 230, 140, 255});
}

// --- the intro's pictures ---------------------------------------------------------------------
// Each picture is the whole screen at the show's plain scale; the show zooms into its middle,
// so that what matters most stands there. The curse's cloud falls at (256, 205) on the picture
// it shakes (the Glimmets' tree), the fairy's sparkle at about (180, 145) and the fist's at
// about (170, 215).

// 0: the Glimmets play round their glowing tree; the hero's hut stands at the jungle's edge.
void scene_glimmet_tree(Pen& pen) {
    valley(pen, false);
    hut(pen, 92, 206, 1.6);
    great_tree(pen, 256, 214, 1.25, false);
    for (int k = 0; k < 7; ++k) {
        const double a = 2 * kPi * k / 7;
        glimmet(pen, 256 + 58 * std::cos(a), 226 + 14 * std::sin(a) - 4 * (k % 2), 1.3,
                kGlimmets[k % 4], std::cos(a) > 0 ? -1 : 1);
    }
    hero(pen, 150, 232, 1.5, 1, Pose::Wave, 0);
}

// 1: the hero and his friends: the fairy and the Glimmets cheer with him on the meadow.
void scene_friends(Pen& pen) {
    valley(pen, false);
    for (int k = 0; k < 5; ++k) // bunting between two trees
        pen.stroke(60 + k * 72, 72 + 10 * std::sin(k * 1.1), 132 + k * 72,
                   72 + 10 * std::sin((k + 1) * 1.1), 0.6, {120, 80, 60, 255});
    for (int k = 0; k < 24; ++k) {
        const double fx = 66 + k * 14.5, fy = 76 + 10 * std::sin(k * 0.33);
        pen.poly({fx - 4, fy - 2, fx + 4, fy - 2, fx, fy + 7}, kGlimmets[k % 4]);
    }
    hero(pen, 240, 236, 3.2, 1, Pose::Cheer);
    fairy(pen, 330, 196, 2.6, -1, true);
    const double spots[][2] = {{130, 236}, {165, 246}, {100, 252},
                               {370, 244}, {410, 252}, {300, 254}};
    for (int k = 0; k < 6; ++k)
        glimmet(pen, spots[k][0], spots[k][1], 2, kGlimmets[k % 4], spots[k][0] < 240 ? 1 : -1);
}

// 2: the villain comes: a dark sky swallows the sun and he looms over the valley.
void scene_villain_comes(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({30, 14, 50, 255}, {140, 90, 150, 255}, h * 0.75);
    for (int k = 0; k < 8; ++k) // storm clouds rolling in
        cloud(pen, w * (0.06 + 0.13 * k), 30 + 14 * std::sin(k * 2.1), 2.2,
              alpha({60, 36, 80, 255}, 230));
    pen.glow(240, 120, 120, kCurse, 80);
    villain(pen, 240, 196, 3.2, 1, false);
    pen.ground([&](double x) { return wave(x, h * 0.74, 6, w * 0.7, 0.3); }, {70, 110, 70, 255});
    for (int k = 0; k < 9; ++k)
        tree(pen, w * (0.02 + 0.12 * k), h * 0.8, 0.8, {60, 100, 60, 255}, {70, 50, 40, 255});
    // the Glimmets look up, afraid
    for (int k = 0; k < 5; ++k)
        glimmet(pen, 70 + k * 85, 258, 1.6, kGlimmets[k % 4], k < 2 ? 1 : -1, true, false);
}

// 3: his curse: he raises his orb and its bolts catch the Glimmets in cages.
void scene_curse(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({20, 8, 36, 255}, {90, 50, 110, 255}, h * 0.8);
    pen.glow(250, 110, 140, kCurse, 110);
    villain(pen, 236, 178, 2.6, 1, true);
    pen.ground([&](double x) { return wave(x, h * 0.8, 5, w * 0.8, 0.9); }, {70, 80, 70, 255});
    const double hx = 236 + 14 * 2.6, hy = 178 - 47 * 2.6;
    const double cages[][2] = {{70, 250}, {150, 258}, {330, 258}, {410, 248}};
    for (int k = 0; k < 4; ++k) {
        bolt(pen, hx, hy, cages[k][0], cages[k][1] - 30, k, 1.6);
        pen.glow(cages[k][0], cages[k][1] - 16, 24, kCurse, 120);
        cage(pen, cages[k][0], cages[k][1], 2, {150, 150, 170, 255}, kGlimmets[k]);
    }
}

// 4: the land under the curse: the tree grey and bare, the cages carried off, the hero alone.
void scene_cursed_land(Pen& pen) {
    valley(pen, true);
    great_tree(pen, 256, 214, 1.25, true);
    for (int k = 0; k < 12; ++k) { // the curse's smoke drifting
        const double x = unit(hash3(k, 7, 1)) * 480, y = 40 + unit(hash3(k, 7, 2)) * 140;
        pen.ellipse(x, y, 26, 8, alpha(kCurse, 40));
    }
    for (int k = 0; k < 4; ++k) // cages far off, flying to the villain's tower
        cage(pen, 340 + k * 26, 70 + k * 14 - 6 * (k % 2), 0.8, {150, 150, 170, 255}, kGlimmets[k]);
    pen.poly({440, 150, 448, 40, 456, 150}, {30, 18, 40, 255});
    pen.poly({436, 48, 448, 20, 460, 48}, {30, 18, 40, 255});
    pen.disc(448, 56, 2, {255, 230, 80, 255});
    hero(pen, 170, 238, 2.6, 1, Pose::Sad);
}

// 5: the fairy comes to the hero and lifts her wand: a spark for him.
void scene_fairy(Pen& pen) {
    valley(pen, true);
    pen.glow(190, 140, 110, {255, 230, 170, 255}, 120);
    fairy(pen, 166, 200, 2.6, 1, true);
    hero(pen, 300, 240, 3, -1, Pose::Stand);
    for (int k = 0; k < 20; ++k) { // sparks in the air round her
        const double a = k * 0.9, r = 30 + 4 * (k % 5);
        pen.disc(178 + r * std::cos(a), 148 + r * std::sin(a) * 0.7, 1.2 + (k % 3) * 0.5,
                 alpha({255, 240, 170, 255}, 200));
    }
}

// 6: the hero's fist, charged with her magic: he holds it up, ready.
void scene_fist(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({250, 170, 90, 255}, {255, 230, 170, 255}, h * 0.6);
    for (int k = 0; k < 16; ++k) { // rays from the fist's light
        const double a = 2 * kPi * k / 16;
        pen.poly({170, 210, 170 + 400 * std::cos(a), 210 + 400 * std::sin(a),
                  170 + 400 * std::cos(a + 0.12), 210 + 400 * std::sin(a + 0.12)},
                 alpha(kWhite, 60));
    }
    pen.ground([&](double x) { return wave(x, h * 0.82, 4, w, 0.2); }, {120, 150, 70, 255});
    hero(pen, 213, 266, 3.4, -1, Pose::Fist);
    pen.glow(170, 212, 40, {255, 250, 210, 255}, 180);
    fairy(pen, 380, 140, 1.8, -1, false);
}

// 7: he sets off along the road: the seven worlds lie ahead, the villain's tower beyond.
void scene_setting_off(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({120, 170, 230, 255}, {250, 220, 180, 255}, h * 0.6);
    // far off: the mountain's snowy peaks, the music vale's notes, the toy towers, the cake
    pen.poly({250, 150, 300, 70, 350, 150}, {150, 160, 190, 255});
    pen.poly({288, 92, 300, 70, 312, 92}, kWhite);
    pen.poly({310, 150, 350, 90, 390, 150}, {130, 140, 176, 255});
    pen.poly({341, 104, 350, 90, 359, 104}, kWhite);
    for (int k = 0; k < 3; ++k) {
        pen.rect(130 + k * 14, 120 - k * 10, 140 + k * 14, 150, {214, 110, 110, 255});
        pen.rect(128 + k * 14, 116 - k * 10, 142 + k * 14, 122 - k * 10, {250, 210, 80, 255});
    }
    pen.ellipse(200, 120, 5, 4, {120, 90, 190, 255});
    pen.rect(204, 96, 206, 120, {120, 90, 190, 255});
    pen.rect(400, 132, 440, 150, {240, 200, 150, 255});
    pen.rect(408, 118, 432, 132, {250, 180, 210, 255});
    pen.rect(419, 108, 421, 118, kWhite);
    pen.poly({456, 150, 462, 56, 468, 150}, {40, 24, 50, 255}); // the villain's tower
    pen.poly({452, 64, 462, 36, 472, 64}, {40, 24, 50, 255});
    pen.disc(462, 70, 2, {255, 230, 80, 255});
    pen.ground([&](double x) { return wave(x, 150, 4, w * 0.5, 0.4); }, {130, 180, 110, 255});
    pen.ground([&](double x) { return wave(x, 176, 8, w * 0.8, 2.2); }, {100, 160, 80, 255});
    // the road winding from his feet to the horizon
    pen.poly({196, 270, 300, 270, 262, 200, 250, 160, 244, 150, 238, 150, 236, 160, 232, 200},
             {226, 196, 140, 255});
    hero(pen, 244, 250, 3.4, 1, Pose::Walk, 0.8);
    magician(pen, 100, 262, 2.4, 1); // he sees the hero off with a spark of his wand
    fairy(pen, 300, 170, 1.4, 1, false);
    glimmet(pen, 196, 254, 1.8, kGlimmets[1], 1);
}

// The magician's stage: a starry back, red curtains drawn aside, the boards.
void stage(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({30, 16, 60, 255}, {80, 40, 110, 255}, h);
    for (int k = 0; k < 90; ++k) {
        const uint32_t hh = hash3(k, 8, 1);
        pen.disc(hh % w, (hh >> 10) % (h * 2 / 3), 0.6 + (hh >> 20) % 3 * 0.4,
                 alpha(kWhite, 120 + static_cast<int>(hh >> 26) * 2));
    }
    pen.glow(240, 170, 150, {255, 230, 170, 255}, 70);
    const int cw = w * 23 / 100;
    for (int side = 0; side < 2; ++side) // the curtains, drawn aside
        for (int x = 0; x < cw; ++x) {
            const int px = side ? w - 1 - x : x;
            const double fold = 0.72 + 0.28 * std::cos(2 * kPi * x / 22.0);
            const double edge = h * (1 - 0.55 * std::pow(static_cast<double>(x) / cw, 2));
            for (int y = 0; y < edge; ++y)
                pen.put(px, y, shade({170, 30, 50, 255}, fold));
        }
    pen.rect(0, 0, w, 22, {140, 20, 40, 255});
    for (int x = 0; x < w; x += 6)
        pen.rect(x, 22, x + 3, 26, {240, 200, 90, 255});
    pen.rect(0, h * 0.86, w, h, {90, 50, 30, 255});
    pen.rect(0, h * 0.86, w, h * 0.86 + 2, {150, 100, 60, 255});
}

// 8: the magician's stage with his hat and wand left on it, the back of his own scenes.
void scene_stage(Pen& pen) {
    stage(pen);
    const int w = pen.img.width(), h = pen.img.height();
    const double hx = w * 0.15, wx = w * 0.85, floor = h * 0.86;
    pen.rect(hx - 12, floor - 3, hx + 12, floor, kCloak);
    pen.rect(hx - 8, floor - 22, hx + 8, floor - 3, kCloak);
    pen.rect(hx - 8, floor - 8, hx + 8, floor - 5, {240, 200, 90, 255});
    pen.stroke(wx - 12, floor - 1, wx + 12, floor - 4, 1, kInk);
    pen.rect(wx + 9, floor - 6, wx + 14, floor - 2, kWhite);
}

// --- the credits' pictures: what came of it, between the pages of names (320 x 240) ----------

// 0: the cages burst open and the Glimmets fly free.
void scene_freed(Pen& pen) {
    valley(pen, false);
    const double cages[][2] = {{60, 206}, {130, 214}, {200, 210}, {268, 204}};
    for (int k = 0; k < 4; ++k) { // the open cages, their doors hanging
        const double x = cages[k][0], y = cages[k][1];
        for (int b = -2; b <= 1; ++b)
            pen.rect(x + b * 5 - 1, y - 24, x + b * 5 + 1, y, {150, 150, 170, 255});
        pen.rect(x - 12, y - 26, x + 12, y - 23, {120, 120, 140, 255});
        pen.rect(x - 12, y - 2, x + 12, y + 1, {120, 120, 140, 255});
        pen.stroke(x + 10, y - 24, x + 22, y - 14, 1, {150, 150, 170, 255});
        glimmet(pen, x + 8, y - 60 - 14 * (k % 2), 1.6, kGlimmets[k], 1);
        for (int t = 1; t < 5; ++t) // its trail of sparks
            pen.disc(x + 8 - t * 2, y - 42 + t * 8 - 14 * (k % 2), 1.5,
                     alpha(lighten(kGlimmets[k], 0.5), 220 - 40 * t));
    }
}

// 1: the Glimmets' tree glows again, its Glimmets home.
void scene_blooming(Pen& pen) {
    valley(pen, false);
    great_tree(pen, 160, 200, 0.95, false);
    for (int k = 0; k < 6; ++k)
        glimmet(pen, 70 + k * 36, 222 + 6 * (k % 2), 1.3, kGlimmets[k % 4], k < 3 ? 1 : -1);
}

// 2: the hero and his friends together again.
void scene_together(Pen& pen) {
    valley(pen, false);
    hero(pen, 140, 222, 2.6, 1, Pose::Cheer);
    fairy(pen, 214, 190, 2.2, -1, true);
    const double spots[][2] = {{70, 226}, {96, 234}, {250, 230}, {282, 236}};
    for (int k = 0; k < 4; ++k)
        glimmet(pen, spots[k][0], spots[k][1], 1.8, kGlimmets[k], k < 2 ? 1 : -1);
}

// 3: the villain beaten: his orb broken, he flees as the sky clears.
void scene_villain_beaten(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({120, 150, 220, 255}, {250, 220, 190, 255}, h * 0.7);
    for (int k = 0; k < 12; ++k) { // sunbeams breaking through
        const double a = kPi * (0.05 + 0.9 * k / 11.0);
        pen.poly({w * 0.7, h * 0.2, w * 0.7 + 400 * std::cos(a), h * 0.2 + 400 * std::sin(a),
                  w * 0.7 + 400 * std::cos(a + 0.06), h * 0.2 + 400 * std::sin(a + 0.06)},
                 alpha({255, 250, 220, 255}, 70));
    }
    cloud(pen, w * 0.2, h * 0.15, 1.6, alpha({90, 70, 110, 255}, 200)); // the last dark cloud
    pen.ground([&](double x) { return wave(x, h * 0.78, 5, w * 0.8, 0.4); }, {90, 160, 80, 255});
    villain(pen, 70, h * 0.8, 1.3, -1, false); // running off
    for (int k = 0; k < 6; ++k) {              // the pieces of his orb
        const double x = 170 + k * 14, y = h * 0.8 - 4 - 3 * (k % 3);
        pen.poly({x, y - 5, x + 5, y, x + 1, y + 3, x - 4, y}, kOrb);
    }
    hero(pen, 250, h * 0.86, 2.4, -1, Pose::Fist);
}

// 4: a feast in the valley: a cake on the table, bunting, everyone there.
void scene_feast(Pen& pen) {
    const int w = pen.img.width();
    valley(pen, false);
    for (int k = 0; k < 16; ++k) {
        const double fx = 20 + k * (w - 40) / 15.0, fy = 40 + 8 * std::sin(k * 0.5);
        pen.poly({fx - 4, fy - 2, fx + 4, fy - 2, fx, fy + 7}, kGlimmets[k % 4]);
    }
    pen.rect(90, 196, 230, 202, {150, 100, 60, 255}); // the table
    pen.rect(100, 202, 104, 222, {120, 80, 50, 255});
    pen.rect(216, 202, 220, 222, {120, 80, 50, 255});
    pen.rect(140, 170, 180, 196, {250, 200, 220, 255}); // the cake with its candles
    pen.rect(140, 170, 180, 175, kWhite);
    for (int k = 0; k < 3; ++k) {
        pen.rect(148 + k * 11, 160, 150 + k * 11, 170, kWhite);
        pen.glow(149 + k * 11, 158, 5, {255, 210, 90, 255}, 200);
    }
    hero(pen, 64, 226, 2.2, 1, Pose::Wave, 1);
    fairy(pen, 262, 200, 1.9, -1, false);
    for (int k = 0; k < 4; ++k)
        glimmet(pen, 110 + k * 34, 236, 1.4, kGlimmets[k], k < 2 ? 1 : -1);
}

// 5: the magician's show again, the hero beside him taking a bow.
void scene_bow(Pen& pen) {
    stage(pen);
    const int h = pen.img.height();
    magician(pen, 130, h * 0.86, 2.4, 1);
    hero(pen, 200, h * 0.86, 2.4, -1, Pose::Cheer);
    for (int k = 0; k < 12; ++k) // flowers thrown onto the stage
        pen.disc(90 + k * 12, h * 0.86 + 6 + 4 * (k % 3), 2,
                 k % 2 ? Rgba{255, 120, 160, 255} : Rgba{255, 230, 120, 255});
}

// 6: at sunset the hero and the fairy look out over the worlds from a hill.
void scene_sunset(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({90, 60, 140, 255}, {255, 170, 100, 255}, h * 0.7);
    pen.glow(w * 0.5, h * 0.62, 60, {255, 220, 140, 255}, 200);
    pen.disc(w * 0.5, h * 0.62, 22, {255, 220, 140, 255});
    pen.poly({w * 0.05, h * 0.68, w * 0.2, h * 0.45, w * 0.35, h * 0.68},
             {120, 90, 140, 255}); // the mountain's peak far off
    pen.poly({w * 0.16, h * 0.53, w * 0.2, h * 0.45, w * 0.24, h * 0.53}, {250, 230, 240, 255});
    pen.ground([&](double x) { return wave(x, h * 0.68, 3, w * 0.5, 0); }, {110, 80, 110, 255});
    pen.ground([&](double x) { return h * 0.78 + 0.0006 * (x - w * 0.75) * (x - w * 0.75); },
               {60, 40, 60, 255});
    hero(pen, w * 0.72, h * 0.8, 2.2, -1, Pose::Stand);
    fairy(pen, w * 0.84, h * 0.72, 1.8, -1, false);
}

// 7: night falls over the hero's hut; the Glimmets glow in the grass.
void scene_good_night(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    pen.sky({10, 14, 50, 255}, {50, 60, 110, 255}, h * 0.7);
    for (int k = 0; k < 60; ++k) {
        const uint32_t hh = hash3(k, 12, 1);
        pen.disc(hh % w, (hh >> 10) % (h / 2), 0.5 + (hh >> 20) % 3 * 0.3, alpha(kWhite, 200));
    }
    pen.disc(w * 0.78, h * 0.2, 14, {250, 240, 200, 255});
    pen.ground([&](double x) { return wave(x, h * 0.72, 5, w * 0.9, 1); }, {40, 70, 60, 255});
    hut(pen, 120, 190, 2);
    pen.glow(106, 170, 22, {255, 220, 140, 255}, 160); // the lit window
    hero(pen, 190, 210, 2, -1, Pose::Wave, 0);
    for (int k = 0; k < 7; ++k)
        glimmet(pen, 30 + k * 44, 224 + 6 * (k % 2), 1.1, kGlimmets[k % 4], 1);
}

// --- the title menu's inner pages: the valley at dusk behind, its meadow and trees in front ------

// The back: a dusk sky over the valley's far hills, dark enough that the menu's white words
// and the light turning over it stand out.
void scene_menu_back(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    const Rgba high{24, 26, 74, 255}, low{138, 74, 104, 255}; // the night coming, the last glow
    pen.sky(high, low, h * 0.9);
    for (int k = 0; k < 70; ++k) {
        const uint32_t hh = hash3(k, 11, 1);
        pen.disc(hh % w, (hh >> 10) % (h / 2), 0.5 + (hh >> 20) % 3 * 0.3,
                 alpha(kWhite, 90 + static_cast<int>(hh >> 26) * 2));
    }
    pen.disc(w * 0.8, h * 0.22, 12, {250, 240, 210, 255}); // the moon
    pen.disc(w * 0.8 + 5, h * 0.22 - 3, 11, mixed(high, low, 0.2));
    pen.ground([&](double x) { return wave(x, h * 0.74, 10, w * 0.6, 0.5); }, {96, 70, 120, 255});
    pen.ground([&](double x) { return wave(x, h * 0.84, 6, w * 0.45, 1.7); }, {70, 60, 100, 255});
}

// The light turning behind the menu's words: faint rays of warm light from the middle, fading
// out along their length and no brighter in the middle, so that the white and coloured words
// over them keep to a dark enough sky.
void scene_menu_rays(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    constexpr int kRays = 12;
    const double cx = w / 2.0, cy = h / 2.0, reach = std::min(cx, cy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy) / reach;
            if (r >= 1) continue;
            // 0 on a ray's middle line .. 1 halfway to the next ray.
            const double turn = (std::atan2(dy, dx) / kPi + 1) * kRays / 2;
            const double off = std::fabs(turn - std::floor(turn) - 0.5) * 2;
            const double a =
                std::clamp((0.45 - off) / 0.45, 0.0, 1.0) * (1 - r) * std::min(1.0, r * 6);
            if (a > 0) pen.put(x, y, alpha({255, 232, 190, 255}, static_cast<int>(a * 52)));
        }
}

// The front: trees at both sides and the meadow low along the bottom, Glimmets glowing in the
// grass; the middle stays open for the menu's words.
void scene_menu_front(Pen& pen) {
    const int w = pen.img.width(), h = pen.img.height();
    const Rgba leaf{50, 96, 70, 255}, trunk{70, 50, 44, 255};
    tree(pen, 60, h - 20, 2.2, leaf, trunk);
    tree(pen, 100, h - 12, 1.4, shade(leaf, 1.1), trunk);
    tree(pen, 420, h - 20, 2.2, leaf, trunk);
    tree(pen, 384, h - 12, 1.4, shade(leaf, 1.1), trunk);
    pen.ground(
        [&](double x) {
            const double u = x / w;
            return h - 22 - 20 * std::pow(std::fabs(u - 0.5) * 2, 3) - 2 * std::sin(u * 19);
        },
        {60, 110, 70, 255});
    const double spots[][2] = {{130, 262}, {170, 266}, {300, 264}, {350, 260}};
    for (int k = 0; k < 4; ++k)
        glimmet(pen, spots[k][0], spots[k][1], 1.1, kGlimmets[k], k < 2 ? 1 : -1);
}

// --- the show's reveal and its cloud -------------------------------------------------------

// The mask the intro's first picture opens through: a four-pointed star, its points to the
// corners, so broad that grown to its full size it covers the whole screen.
void scene_reveal_star(Pen& pen) {
    const double w = pen.img.width(), h = pen.img.height(), cx = w / 2, cy = h / 2;
    const double in = std::min(w, h) * 0.47, out = std::hypot(w, h) / 2;
    std::vector<double> p;
    for (int k = 0; k < 8; ++k) {
        const double a = kPi / 4 * k, r = k % 2 ? out : in;
        p.push_back(cx + r * std::cos(a));
        p.push_back(cy + r * std::sin(a));
    }
    pen.poly(p, kWhite);
}

// The curse's blast: a cloud of purple smoke puffs round a bright core.
void scene_curse_cloud(Pen& pen) {
    const double w = pen.img.width(), h = pen.img.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2;
    for (int k = 0; k < 7; ++k) {
        const double a = 2 * kPi * k / 7;
        pen.disc(cx + 0.5 * r * std::cos(a), cy + 0.45 * r * std::sin(a), 0.42 * r,
                 k % 2 ? Rgba{120, 80, 150, 255} : Rgba{150, 110, 180, 255});
    }
    pen.disc(cx, cy, 0.5 * r, {190, 150, 220, 255});
    pen.disc(cx - 0.12 * r, cy - 0.15 * r, 0.25 * r, lighten(kCurse, 0.6));
}

// --- the title figure: the hero beside the logo, falling in, landing, then waving ----------

void scene_title_figure(Pen& pen, int sub, int frames) {
    const double x = pen.img.width() / 2.0, y = pen.img.height() - 1.0, s = 1.3;
    if (sub == 0)
        hero(pen, x, y - 2, s, -1, Pose::Fall);
    else if (sub <= 2) // landing, then rising out of the crouch
        hero(pen, x, y, s * (sub == 1 ? 0.96 : 1), -1, Pose::Land);
    else if (sub == frames - 1)
        hero(pen, x, y, s, -1, Pose::Fist);
    else // waving, the hand swinging to and fro a little further each frame
        hero(pen, x, y, s, -1, Pose::Wave, 3 * std::sin(kPi * (sub - 2.5) / 3.0));
}

// --- the intro's magician, part by part -----------------------------------------------------
// The magician of the show between the intro's pictures is a cut-out figure: each subimage of his
// sheet is one part, laid out from the subimage's origin at its top left corner, its box of the
// size that meets its neighbours in his poses. Each is painted as the pictures' magician is: a
// purple robe and sleeves, his bearded head under his tall hat, outlined.

enum class MagicianPiece { Sleeve, WideSleeve, Shoe, Leg, Hand, Robe, Head, Whole };

// How thick his arms are drawn: as his plain sleeves, whose boxes are 20 pixels high, so that an
// arm raised across a wide box is no rod thicker than the others.
constexpr double kSleeveRadius = 20 * 0.3;

struct MagicianPart {
    int first, last;
    MagicianPiece piece;
    int w, h, dx, dy; // the box, its centre from the origin
    int hand = 1;     // of a plain sleeve, the end his hand comes out of: 1 the right, -1 the left
};

constexpr MagicianPart kMagicianParts[] = {
    {0, 1, MagicianPiece::Sleeve, 58, 20, -15, 10},
    {2, 2, MagicianPiece::Sleeve, 50, 20, 5, 10},
    {3, 3, MagicianPiece::Sleeve, 52, 20, -2, 10},
    {4, 4, MagicianPiece::Sleeve, 36, 20, 8, 10},
    {5, 5, MagicianPiece::Sleeve, 40, 20, 0, 10},
    {6, 6, MagicianPiece::Sleeve, 44, 20, 2, 10},
    {7, 8, MagicianPiece::Shoe, 52, 22, 26, 3},
    {9, 12, MagicianPiece::Leg, 18, 50, 13, 5},
    {13, 17, MagicianPiece::Hand, 16, 16, 8, 8},
    {18, 18, MagicianPiece::Robe, 72, 84, 36, 42},
    {19, 19, MagicianPiece::Head, 52, 64, 26, 32},
    {20, 23, MagicianPiece::Whole, 72, 156, 36, 78},
    {24, 24, MagicianPiece::Whole, 68, 160, 34, 80},
    {25, 25, MagicianPiece::Whole, 72, 148, 36, 74},
    {26, 26, MagicianPiece::Whole, 72, 96, 36, 48},
    {27, 27, MagicianPiece::Whole, 60, 156, 30, 78},
    {28, 28, MagicianPiece::Whole, 64, 130, 32, 65},
    {29, 29, MagicianPiece::Whole, 76, 112, 38, 56},
    {30, 30, MagicianPiece::Whole, 76, 60, 38, 30},
    {31, 31, MagicianPiece::Whole, 86, 54, 43, 27},
    {32, 32, MagicianPiece::WideSleeve, 104, 88, 52, 44},
    {33, 33, MagicianPiece::WideSleeve, 96, 84, 48, 42},
    {34, 34, MagicianPiece::WideSleeve, 92, 30, 46, 15},
    {35, 36, MagicianPiece::WideSleeve, 92, 76, 46, 38},
    {37, 37, MagicianPiece::WideSleeve, 84, 36, 42, 18},
    {38, 41, MagicianPiece::WideSleeve, 92, 76, 46, 38},
    {42, 42, MagicianPiece::Sleeve, 70, 20, 35, 10, -1}, // the left arm, held out
    {43, 43, MagicianPiece::Sleeve, 88, 20, 44, 10, -1},
};

// A robe from its collar at (x, top) down to its hem at `bottom`, `w` wide there and `shoulders`
// wide at its shoulders.
void robe(Figure& f, double x, double top, double bottom, double w, double shoulders) {
    const double h = bottom - top, sh = shoulders / 2;
    f.poly({x - w / 2, bottom, x - sh, top + h * 0.08, x - sh * 0.65, top, x + sh * 0.65, top,
            x + sh, top + h * 0.08, x + w / 2, bottom},
           kCloak);
}

// An arm from the shoulder (x0, y0) to the hand (x1, y1): the purple sleeve, a pale cuff and
// his hand out of it, `r` the sleeve's thickness.
void arm(Pen& pen, Figure& f, double x0, double y0, double x1, double y1, double r) {
    const double len = std::max(1e-9, std::hypot(x1 - x0, y1 - y0)), ux = (x1 - x0) / len,
                 uy = (y1 - y0) / len, cuff = std::max(0.0, len - r * 1.2);
    f.stroke(x0, y0, x0 + ux * cuff, y0 + uy * cuff, r, kCloak);
    f.ellipse(x1, y1, r * 1.05, r * 1.05, kSkin); // the hand
    f.draw(pen);
    pen.stroke(x0 + ux * (cuff - r * 0.2), y0 + uy * (cuff - r * 0.2), x0 + ux * cuff,
               y0 + uy * cuff, r * 1.05, {236, 206, 96, 255}); // the cuff's gold trim
}

void paint_magician_part(Pen& pen, const MagicianPart& p) {
    const double ox = pen.img.width() / 2.0, oy = pen.img.height() / 2.0;
    const double x0 = ox + p.dx - p.w / 2.0, y0 = oy + p.dy - p.h / 2.0, x1 = x0 + p.w,
                 y1 = y0 + p.h, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    Figure f(kInk, 1.6);
    switch (p.piece) {
    case MagicianPiece::Sleeve: { // along the box, as thick as the part's other limbs
        const double r = std::min(p.w, p.h) * 0.3, reach = p.w / 2.0 - r;
        arm(pen, f, cx - p.hand * reach, cy, cx + p.hand * reach, cy, r);
        return;
    }
    case MagicianPiece::WideSleeve: { // corner to corner, as thick as a sleeve: his shoulder at
                                      // the lower right, his hand raised at the upper left
        const double r = kSleeveRadius;
        arm(pen, f, x1 - r, y1 - r, x0 + r, y0 + r, r);
        return;
    }
    case MagicianPiece::Shoe: // a dark pointed slipper, its toe curled up, its heel up at the
                              // middle of its box where his stocking meets it
        f.ellipse(cx - p.w * 0.1, y1 - p.h * 0.28, p.w * 0.3, p.h * 0.24, {42, 32, 48, 255});
        f.ellipse(cx - p.w * 0.12, cy, p.w * 0.08, p.h * 0.5, {42, 32, 48, 255});
        f.poly({cx + p.w * 0.1, y1 - p.h * 0.5, x1 - p.w * 0.08, y1 - p.h * 0.62, cx + p.w * 0.18,
                y1 - p.h * 0.06},
               {42, 32, 48, 255});
        break;
    case MagicianPiece::Leg: // the dark stockings under his robe
        f.stroke(cx, y0 + p.w * 0.3, cx, y1 - p.w * 0.3, p.w * 0.3, {42, 32, 48, 255});
        break;
    case MagicianPiece::Hand:
        f.ellipse(cx, cy, p.w / 2.0 - 1, p.h / 2.0 - 1, kSkin);
        break;
    case MagicianPiece::Robe:
        robe(f, cx, y0, y1, p.w, p.w * 0.9); // broad, for the sleeves to meet
        break;
    case MagicianPiece::Head: {
        const double s = p.w * 0.9 / 11;
        magician_head(f, cx, cy + p.h * 0.1, s, 1);
        f.draw(pen);
        magician_face(pen, cx, cy + p.h * 0.1, s, 1);
        return;
    }
    case MagicianPiece::Whole: { // his robe down from his head to the box's foot
        const double s = std::min(p.w * 0.75, p.h * 0.5) / 11, fy = y0 + 5.8 * s;
        // Shoulders broad for his size, so that his sleeves meet them as his arms move; crouched,
        // he stays a cone.
        robe(f, cx, fy, y1, p.w, std::min(p.w * 0.88, 13 * s));
        magician_head(f, cx, fy, s, 1);
        f.draw(pen);
        magician_face(pen, cx, fy, s, 1);
        return;
    }
    }
    f.draw(pen);
}

void intro_magician_part(Image& img, int sub, int) {
    Pen pen{img};
    for (const MagicianPart& p : kMagicianParts)
        if (sub >= p.first && sub <= p.last) return paint_magician_part(pen, p);
}

// --- the Glimmets in play, as the story draws them -------------------------------------------

// A Glimmet shut in a level's cage, the cage sheet's part drawn from its top-left corner where the
// cage's poses put it (hovering in the cage, blinking at the odd subimage, or sitting at its foot):
// sad and not glowing, as the curse's cages hold them.
void caged_glimmet(Image& img, int sub, int) {
    Pen pen{img};
    const double s = 0.85, x = 7, y = 13;
    const Rgba c = kGlimmets[0];
    glimmet(pen, x, y, s, c, 1, false, false);
    if (sub % 2 == 0) return;
    for (int k = -1; k <= 1; k += 2) {
        const double ex = x + 0.8 * s + k * 2.8 * 0.6 * s, ey = y - 5 * s;
        pen.ellipse(ex, ey, 1.3 * s, 1.6 * s, c);
        pen.stroke(ex - 0.9 * s, ey + 0.2 * s, ex + 0.9 * s, ey + 0.2 * s, 0.35, kInk);
    }
}

// The pause menu's count of the freed Glimmets: a Glimmet in its cage, as the story's curse shuts
// them in, filling the picture.
void glimmet_cage_icon(Image& img, int, int) {
    Pen pen{img};
    const double s = std::min(img.width() / 17.0, img.height() / 20.0);
    cage(pen, img.width() / 2.0, img.height() - 1.0, s, {150, 150, 170, 255}, kGlimmets[0]);
}

// --- the passers-by of the map and the front end -----------------------------------------------

// The hero riding the mosquito across the map, small, flying down to the right: its pale wings
// beating behind and before him through the frames, its legs trailing under it and its long
// proboscis pointing the way it flies, the hero sitting on its back and waving.
void map_flyby(Image& img, int sub, int frames) {
    Pen pen{img};
    const double w = img.width(), h = img.height(), cx = w * 0.45, cy = h * 0.72;
    const double beat = std::sin(2 * kPi * sub / std::max(1, frames));
    const Rgba body{150, 128, 104, 255}, stripes{92, 74, 60, 255}, wing{220, 238, 255, 160};
    auto wing_at = [&](double back) { // a wing from the mosquito's back, beating up and down
        pen.ellipse(cx - 4 - back, cy - 3 - 2.5 * beat, 5, 1.6 + 1.2 * std::fabs(beat), wing);
    };
    wing_at(2);
    for (double k : {-1.0, 1.0}) // the legs trailing down and back
        pen.stroke(cx + 1.5 * k, cy + 1.5, cx + 1.5 * k - 3.5, h - 1, 0.45, stripes);
    hero(pen, cx + 1, cy - 1, 0.26, 1, Pose::Wave, beat);
    Figure f(kInk, 0.8);
    f.ellipse(cx - 6, cy + 0.5, 5, 2.4, body);                   // its abdomen, behind the hero
    f.ellipse(cx + 1.5, cy + 0.5, 3, 2.4, body);                 // its thorax under him
    f.ellipse(cx + 5.5, cy + 0.5, 2, 2, body);                   // its head
    f.stroke(cx + 7, cy + 1.5, w - 1.5, cy + 4.5, 0.4, stripes); // the proboscis
    f.draw(pen);
    for (double x : {cx - 8.5, cx - 6, cx - 3.5}) // the abdomen's stripes
        pen.stroke(x, cy - 1.2, x, cy + 2.2, 0.5, stripes);
    pen.disc(cx + 6.2, cy, 0.9, {200, 40, 40, 255}); // its eye
    wing_at(-0.5);
}

// Morvil, the passer-by who flies across the front end to the left: a little man in a red
// jumper and a yellow scarf flying head first, his arms stretched out ahead of him, his scarf
// streaming back over his trailing legs.
void morvil(Image& img, int, int) {
    Pen pen{img};
    const double w = img.width(), h = img.height(), y = h * 0.55, s = h / 32;
    const Rgba jumper{210, 56, 48, 255}, scarf{250, 206, 60, 255}, trousers{60, 80, 150, 255};
    Figure f(kInk, 1);
    f.stroke(w * 0.14, y - 4 * s, w * 0.3, y - 2 * s, 1.5 * s, jumper); // the arms ahead
    f.stroke(w * 0.14, y + 1 * s, w * 0.3, y + 1 * s, 1.5 * s, jumper);
    f.ellipse(w * 0.1, y - 4 * s, 2 * s, 2 * s, kSkin); // his hands
    f.ellipse(w * 0.1, y + 1 * s, 2 * s, 2 * s, kSkin);
    f.stroke(w * 0.6, y + 1 * s, w * 0.86, y + 2.5 * s, 2 * s, trousers); // the legs behind
    f.stroke(w * 0.6, y + 3 * s, w * 0.84, y + 6 * s, 2 * s, trousers);
    f.ellipse(w * 0.9, y + 2.5 * s, 2.5 * s, 1.8 * s, kHeroShoe);
    f.ellipse(w * 0.88, y + 6.3 * s, 2.5 * s, 1.8 * s, kHeroShoe);
    f.ellipse(w * 0.47, y + 0.5 * s, 8 * s, 4.5 * s, jumper); // his body, lying flat
    f.ellipse(w * 0.3, y - 5 * s, 5 * s, 5 * s, kSkin);       // his head, forward
    f.poly({w * 0.3, y - 10 * s, w * 0.44, y - 11 * s, w * 0.4, y - 7 * s, w * 0.36, y - 8.5 * s},
           kHeroHair);
    f.poly({w * 0.36, y - 2.5 * s, w * 0.95, y - 8 * s, w * 0.85, y - 4 * s, w * 0.99, y - 2 * s,
            w * 0.4, y},
           scarf); // the scarf streaming back
    f.draw(pen);
    eyes(pen, w * 0.26, y - 5.5 * s, 0.6 * s, -1, 2.5);
}

// --- the registration -------------------------------------------------------------------

template <void (*Scene)(Pen&)> void whole_scene(Image& img, int, int) {
    Pen pen{img};
    Scene(pen);
}

void title_figure(Image& img, int sub, int frames) {
    Pen pen{img};
    scene_title_figure(pen, sub, frames);
}

const SceneRegistration kScenes[] = {
    {"glimmet_tree", whole_scene<scene_glimmet_tree>},
    {"friends", whole_scene<scene_friends>},
    {"villain_comes", whole_scene<scene_villain_comes>},
    {"curse", whole_scene<scene_curse>},
    {"cursed_land", whole_scene<scene_cursed_land>},
    {"fairy", whole_scene<scene_fairy>},
    {"fist", whole_scene<scene_fist>},
    {"setting_off", whole_scene<scene_setting_off>},
    {"stage", whole_scene<scene_stage>},
    {"reveal_star", whole_scene<scene_reveal_star>},
    {"curse_cloud", whole_scene<scene_curse_cloud>},
    {"freed", whole_scene<scene_freed>},
    {"blooming", whole_scene<scene_blooming>},
    {"together", whole_scene<scene_together>},
    {"villain_beaten", whole_scene<scene_villain_beaten>},
    {"feast", whole_scene<scene_feast>},
    {"bow", whole_scene<scene_bow>},
    {"sunset", whole_scene<scene_sunset>},
    {"good_night", whole_scene<scene_good_night>},
    {"menu_back", whole_scene<scene_menu_back>},
    {"menu_front", whole_scene<scene_menu_front>},
    {"menu_rays", whole_scene<scene_menu_rays>},
    {"title_figure", title_figure},          // painted by frame
    {"intro_magician", intro_magician_part}, // painted by part
    {"caged_glimmet", caged_glimmet},
    {"glimmet_cage_icon", glimmet_cage_icon},
    {"map_flyby", map_flyby},
    {"morvil", morvil},
};

} // namespace

} // namespace kv
