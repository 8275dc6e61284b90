// The pictures of what the hub's screens offer and show, each the thing it stands for rather than
// its name: the item shop's wares (the pick-ups as the levels show them, the hero's head and
// shirt in each hero skin's own colours, the checkpoint post in each of its skins), the locator
// shop's two locators, the slot machine's symbols and the cabinet it stands in on the casino's
// wall, the shop's stand for the hero's double, the boss rush's portraits, and the HUD's
// picture of the hero in each skin. Where the game has a look of the thing (a skin's part sheet,
// the post's skins, a ting, a boss's head), the picture is that look, made as the game makes it
// and fitted into the frame, so that a ware or a portrait always matches what it stands for. Each
// is registered by the name data/art/scene_looks.tsv gives it to the subimages that show it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/art/canvas.h"
#include "engine/art/paint.h"
#include "engine/art/scene_art.h"
#include "engine/art/sprite_art.h"
#include "engine/art/sprite_words.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"
#include "ids/sprites.h"

namespace kv {

namespace {

using art::Figure;
using art::Pen;

// Paints the picture `whole` over `img`: the box of its pixels scaled to fit the box (x, y, w, h),
// at most `most` times its size, its middle on the box's middle and each pixel the average of
// those it covers, so that a large look shrinks cleanly.
void paint_fitted(Image& img, const Image& whole, double x, double y, double w, double h,
                  double most) {
    const Image pic = whole.cut_to_content();
    if (pic.empty()) return;
    const double k = std::min({w / pic.width(), h / pic.height(), most});
    // On whole pixels, so that a picture at its own size is put pixel for pixel.
    const double ox = std::round(x + (w - pic.width() * k) / 2),
                 oy = std::round(y + (h - pic.height() * k) / 2);
    const int x0 = std::max(0, static_cast<int>(std::floor(ox))),
              y0 = std::max(0, static_cast<int>(std::floor(oy)));
    const int x1 = std::min(img.width(), static_cast<int>(std::ceil(ox + pic.width() * k))),
              y1 = std::min(img.height(), static_cast<int>(std::ceil(oy + pic.height() * k)));
    Pen pen{img};
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // The picture's pixels under this one, weighted by their alpha.
            const double u0 = (px - ox) / k, u1 = (px + 1 - ox) / k, v0 = (py - oy) / k,
                         v1 = (py + 1 - oy) / k;
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int v = std::max(0, static_cast<int>(v0));
                 v < std::min(pic.height(), static_cast<int>(std::ceil(v1))); ++v)
                for (int u = std::max(0, static_cast<int>(u0));
                     u < std::min(pic.width(), static_cast<int>(std::ceil(u1))); ++u) {
                    const Rgba p = pic.at(u, v);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    n += 1;
                }
            if (a <= 0) continue;
            pen.put(px, py,
                    {static_cast<uint8_t>(std::lround(r / a)),
                     static_cast<uint8_t>(std::lround(g / a)),
                     static_cast<uint8_t>(std::lround(b / a)),
                     static_cast<uint8_t>(std::lround(a / n))});
        }
}

// Paints subimage `sub` of sprite `spr`, as the game makes it, so.
void paint_fitted(Image& img, int spr, int sub, double x, double y, double w, double h,
                  double most = 1) {
    if (const SpriteInfo* info = sprite_find(spr))
        paint_fitted(img, make_placeholder(*info, sprite_art_kind(spr), sub), x, y, w, h, most);
}

void paint_fitted(Image& img, int spr, int sub, double most = 1) {
    paint_fitted(img, spr, sub, 1, 1, img.width() - 2, img.height() - 2, most);
}

// --- the item shop's wares -------------------------------------------------------------------

// The frame drawn over each ware and locator: a pale ring round it, its inside clear, so that the
// ware shows in its own colours through it.
void ware_frame(Image& img, int, int) {
    const double w = img.width(), h = img.height();
    auto in = [&](int x, int y) {
        const double u = (x + 0.5) / w * 2 - 1, v = (y + 0.5) / h * 2 - 1;
        return x >= 0 && y >= 0 && x < w && y < h && u * u + v * v <= 1;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                img.at(x, y) = {240, 240, 240, 255};
}

// The part sheets of the hero skins the shop sells, in the order of their wares (skins 1 to 16,
// then 21), and the subimages of a sheet that show his shirt and his head facing the buyer.
constexpr int kSoldHeroSkins[] = {
    spr_player_skin1,  spr_player_skin2,  spr_player_skin3,  spr_player_skin4,  spr_player_skin5,
    spr_player_skin6,  spr_player_skin7,  spr_player_skin8,  spr_player_skin9,  spr_player_skin10,
    spr_player_skin11, spr_player_skin12, spr_player_skin13, spr_player_skin14, spr_player_skin15,
    spr_player_skin16, spr_player_skin21};
constexpr int kFirstHeroSkinPicture = 7, kShirtPart = 0, kHeadPart = 22;
constexpr int kFirstCheckpointPicture = 24;

// The hero in a skin, as a bust: his shirt at the bottom and his head with its hair over it.
void paint_hero_bust(Image& img, int sheet) {
    const double w = img.width(), h = img.height();
    paint_fitted(img, sheet, kShirtPart, w * 0.15, h * 0.45, w * 0.7, h * 0.55 - 1);
    paint_fitted(img, sheet, kHeadPart, 2, 1, w - 4, h * 0.66);
}

// A hero skin's ware: the hero in that skin.
void ware_hero_skin(Image& img, int sub, int) {
    const int n =
        std::clamp(sub - kFirstHeroSkinPicture, 0, static_cast<int>(std::size(kSoldHeroSkins)) - 1);
    paint_hero_bust(img, kSoldHeroSkins[n]);
}

// The HUD's picture of the hero, one frame per skin (the game's order of skins): the hero in that
// skin as a bust, so that the face in the corner wears what he wears in play.
constexpr int kHeroSkins[] = {
    spr_player_skin0,  spr_player_skin1,  spr_player_skin2,  spr_player_skin3,  spr_player_skin4,
    spr_player_skin5,  spr_player_skin6,  spr_player_skin7,  spr_player_skin8,  spr_player_skin9,
    spr_player_skin10, spr_player_skin11, spr_player_skin12, spr_player_skin13, spr_player_skin14,
    spr_player_skin15, spr_player_skin16, spr_player_skin17, spr_player_skin18, spr_player_skin19,
    spr_player_skin20, spr_player_skin21, spr_player_skin22, spr_player_skin23};

void hud_face(Image& img, int sub, int) {
    const int sheet = kHeroSkins[std::clamp(sub, 0, static_cast<int>(std::size(kHeroSkins)) - 1)];
    const SpriteInfo* info = sprite_find(sheet);
    if (!info) return;
    const double w = img.width(), h = img.height();
    // His head at its own size, so that his eyes stay sharp, on the collar of his shirt; what
    // of his hair or hat stands out of the frame is cut off.
    paint_fitted(img, sheet, kShirtPart, w * 0.15, h * 0.62, w * 0.7, h * 0.38);
    const Image head = make_placeholder(*info, sprite_art_kind(sheet), kHeadPart).cut_to_content();
    paint_fitted(img, head, std::floor((w - head.width()) / 2), h - 4 - head.height(), head.width(),
                 head.height(), 1);
}

// A checkpoint skin's ware: the checkpoint post in that skin (skins 1 to 12), as the levels
// plant it, standing in the middle of the frame at its own size, so that its SAVE and the mark
// on its pole stay as sharp as in play (the ring over it hides only the banner's corners).
void ware_checkpoint_skin(Image& img, int sub, int) {
    paint_fitted(img, spr_savepoint_post, 1 + sub - kFirstCheckpointPicture, -img.width() / 2.0,
                 -img.height() / 2.0, img.width() * 2.0, img.height() * 2.0);
}

// The level's items of the fist sheet: the big power (a big red heart) and the golden fist.
constexpr int kBigPowerHeart = 0, kGoldenFist = 15;

// The extra life: the hero's own head, a life of his, over the "1UP" the one-up statues are
// known by.
void ware_extra_life(Image& img, int, int) {
    const int w = img.width(), h = img.height();
    paint_fitted(img, spr_player_skin0, kHeadPart, 2, 0, w - 4, h * 0.72);
    paint_text_line(img, "1UP", w / 2, h - 1 - font_get(0).line_height(), {96, 240, 96, 255});
}

void ware_big_power(Image& img, int, int) {
    paint_fitted(img, spr_fist_parts, kBigPowerHeart);
}

// The better power-ups: the big power's heart with a green arrow up beside it, more health from
// it.
void ware_better_power(Image& img, int, int) {
    const double w = img.width(), h = img.height();
    paint_fitted(img, spr_fist_parts, kBigPowerHeart, 1, 3, w * 0.68, h - 6);
    Figure f(art::kInk, 1);
    f.poly({w * 0.8, h * 0.12, w - 1.5, h * 0.42, w * 0.87, h * 0.42, w * 0.87, h * 0.75, w * 0.73,
            h * 0.75, w * 0.73, h * 0.42, w * 0.6, h * 0.42},
           {70, 210, 90, 255});
    Pen pen{img};
    f.draw(pen);
}

// The fist pack: the level's golden fist.
void ware_fist_pack(Image& img, int, int) {
    paint_fitted(img, spr_fist_parts, kGoldenFist, 2);
}

// The ting magnet: a red horseshoe magnet, its bow up and its steel tips down, a ting drawn up
// under them.
void ware_magnet(Image& img, int, int) {
    const double w = img.width(), h = img.height(), cx = w / 2, top = h * 0.3, r = w * 0.27,
                 thick = w * 0.09, tips = h * 0.62;
    const Rgba red{220, 50, 50, 255}, steel{214, 218, 228, 255};
    Figure f(art::kInk, 1);
    for (int k = 0; k < 12; ++k) { // the bow, in short strokes round its top
        const double a0 = art::kPi * (1 + k / 12.0), a1 = art::kPi * (1 + (k + 1) / 12.0);
        f.stroke(cx + r * std::cos(a0), top + r * std::sin(a0), cx + r * std::cos(a1),
                 top + r * std::sin(a1), thick, red);
    }
    for (double side : {-1.0, 1.0}) {
        f.stroke(cx + side * r, top, cx + side * r, tips - thick, thick, red);
        f.stroke(cx + side * r, tips - thick, cx + side * r, tips, thick, steel);
    }
    Pen pen{img};
    f.draw(pen);
    paint_fitted(img, spr_ting, 0, cx - 5, tips + 1, 10, h - tips - 2);
}

// The shop's display stand, on which the hero's double shows off the skin he wears: a round dais
// of red velvet on a gold-trimmed plinth, its plaque reading "SKINS", so that the figure on it
// reads as the shop's show of its wares, not a second hero.
void skin_stand(Image& img, int, int) {
    const double w = img.width(), h = img.height();
    const Rgba velvet{170, 30, 60, 255}, gold{232, 186, 70, 255}, plinth{70, 40, 60, 255};
    Pen pen{img};
    Figure f(art::kInk, 1);
    f.poly({1, h - 1, 1, h * 0.22, w - 1, h * 0.22, w - 1, h - 1}, plinth);
    f.ellipse(w / 2, h * 0.22, w / 2 - 1, h * 0.2, velvet); // the dais's top
    f.draw(pen);
    pen.rect(1, h * 0.5, w - 1, h * 0.5 + 1, gold); // the plinth's trim
    pen.rect(1, h - 2, w - 1, h - 1, gold);
    paint_text_line(img, "SKINS", static_cast<int>(w / 2), static_cast<int>(h * 0.5) + 1, gold);
}

// --- the locators, the slot machine and the boss rush -------------------------------------------

// A locator: the level's pointer over what it finds, pointing at it.
void locator_pointing_at(Image& img) {
    paint_fitted(img, spr_locator, 4, 0, 0, img.width() * 0.5, img.height() * 0.4);
}

// The cage locator: a Glimmet's cage, the locator pointing at it.
void locator_cage(Image& img, int, int) {
    paint_fitted(img, spr_pause_cage_total, 0, 6, 6, img.width() - 7, img.height() - 7);
    locator_pointing_at(img);
}

// The item locator: what it finds, a level's gift (as the map shows one, large, to read at the
// size the shop's row shows it) with a magician's token behind it, the locator pointing at them.
void locator_item(Image& img, int, int) {
    const double w = img.width(), h = img.height();
    paint_fitted(img, spr_token, 0, 0, h * 0.36, w * 0.4, h * 0.46, 2);
    paint_fitted(img, spr_map_gift, 0, w * 0.37, h * 0.32, w * 0.63 - 1, h * 0.68 - 1, 2);
    locator_pointing_at(img);
}

// The slot machine's symbols: the hero's head (in his first skin), a blank (the cell seen
// through), a ting and a magician's token.
void reel_hero(Image& img, int, int) {
    paint_fitted(img, spr_player_skin0, kHeadPart, 2, 2, img.width() - 4, img.height() - 4);
}
void reel_blank(Image&, int, int) {}
void reel_ting(Image& img, int, int) {
    paint_fitted(img, spr_ting, 0, 4, 4, img.width() - 8, img.height() - 8, 3);
}
void reel_token(Image& img, int, int) {
    paint_fitted(img, spr_token, 0, 4, 4, img.width() - 8, img.height() - 8, 3);
}

// The casino's back wall with its slot machine standing against it, the machine's reels turning
// in the window of its cabinet (the reels stand at x 116 to 204 and y 60 to 92, the dark glass of
// its two panels, which the machine fills black, from x 96 to 224 at y 27 to 55 and 96 to 124):
// a red cabinet with gold trim under a dark crown where its prize counter shows, chrome round its
// panels, its buttons under them, and its base down to the floor with the tray the tings fall
// into. Its lever stands before the base.
void casino_wall(Image& img, int, int) {
    const int w = img.width(), h = img.height();
    const Rgba wall{90, 30, 46, 255}, seam = art::shade(wall, 0.7), body{176, 34, 44, 255},
                                      base = art::shade(body, 0.72), gold{232, 186, 70, 255},
                                      chrome{204, 208, 218, 255}, glass{18, 12, 22, 255};
    Pen pen{img};
    pen.rect(0, 0, w, h, wall);
    for (int x = 0; x < w; x += 40) // the wall's panels, riveted at their seams
        for (int y = 0; y < h; ++y)
            if (x % 80 == 0 || y % 52 == 0) pen.put(x, y, seam);
    for (int x = 0; x < w; x += 40)
        for (int y = 6; y < h; y += 52)
            pen.disc(x + 0.5, y + 0.5, 1.2, art::lighten(wall, 0.25));
    Figure f(art::kInk, 1);
    f.poly({88, 207, 88, 30, 100, 20, 220, 20, 232, 30, 232, 207}, body); // the cabinet
    f.poly({92, 24, 100, 2, 220, 2, 228, 24}, gold);                      // its crown
    f.poly({84, 207, 84, 150, 236, 150, 236, 207}, base);                 // its base
    f.draw(pen);
    pen.rect(102, 5, 218, 22, glass); // the crown's dark face, where the counter is read
    for (double y0 : {24.0, 93.0}) {  // chrome round the panels' dark glass
        pen.rect(93, y0, 227, y0 + 34, chrome);
        pen.rect(95, y0 + 2, 225, y0 + 32, art::shade(chrome, 0.6));
    }
    pen.rect(88, 56, 94, 93, gold); // the reels' window, framed in gold at its sides
    pen.rect(226, 56, 232, 93, gold);
    const Rgba buttons[] = {{230, 60, 50, 255}, {240, 200, 60, 255}, {70, 200, 90, 255}};
    for (int k = 0; k < 3; ++k) { // its buttons, under the panels
        pen.disc(132 + 28 * k, 139, 5.5, art::kInk);
        pen.disc(132 + 28 * k, 138.5, 4.5, buttons[k]);
        pen.disc(131 + 28 * k, 137, 1.5, art::lighten(buttons[k], 0.5));
    }
    pen.rect(84, 150, 236, 153, gold);    // the base's gold trim
    pen.rect(116, 164, 204, 180, chrome); // the tray the tings fall into, dark inside
    pen.rect(119, 167, 201, 178, glass);
    pen.rect(84, 200, 236, 207, art::shade(base, 0.7)); // its plinth on the floor
}

// Gloomkin's head, painted: a pink face disc under his tall pointed hat, his one pale eye in it,
// in his dark hood, edged pale as he is in the dark caves.
void gloomkin_head(Image& img) {
    const double w = img.width(), h = img.height(), cx = w / 2, cy = h * 0.64, brim = h * 0.4;
    const Rgba hood{78, 38, 96, 255}, hat{58, 30, 74, 255}, face{168, 58, 138, 255};
    Pen pen{img};
    Figure f(art::kInk, 1);
    f.ellipse(cx, cy, w * 0.28, h * 0.25, hood);
    f.poly({cx - w * 0.18, brim, cx + w * 0.14, h * 0.04, cx + w * 0.2, brim}, hat);
    f.ellipse(cx, brim, w * 0.34, h * 0.06, hat); // the hat's brim
    f.ellipse(cx + w * 0.03, cy + h * 0.05, w * 0.19, h * 0.16, face);
    f.draw(pen);
    art::paint_rim(img, 0, 0, img.width(), img.height(), art::pale_edge(hood));
    pen.ellipse(cx + w * 0.07, cy + h * 0.02, w * 0.07, h * 0.08, {244, 240, 224, 255});
    pen.disc(cx + w * 0.09, cy + h * 0.03, w * 0.035, art::kInk);
}

// The boss rush's portraits (subimages 2 to 20, in the order of the lobby's fights' numbers): each
// boss's head, from the part sheet the boss is drawn with (the first of its parts that the part
// looks make a head), or the pieces of the boss's own picture laid over each other, or painted
// where neither shows a head of him.
struct Portrait {
    int sprite;
    std::array<int, 3> subs; // the pieces, -1 for none; all -1: the sheet's head
    void (*paint)(Image& img) = nullptr;
    bool mosquito = false; // the head of a mosquito: its wings behind it and its proboscis
};
constexpr std::array<int, 3> kHead{-1, -1, -1};
const Portrait kPortraits[] = {{spr_tentacle_parts, kHead},
                               {spr_redboss_parts, kHead},
                               {spr_chessmaster_parts, kHead},
                               {spr_badcake_open, {0, 2, 3}},
                               {-1, kHead, gloomkin_head},
                               {spr_gnat_skin2, kHead, nullptr, true},
                               {spr_brassolo_parts, kHead},
                               {spr_bouldrek_parts, kHead},
                               {spr_piratemama_parts, kHead},
                               {spr_romama_parts, kHead},
                               {spr_orbwidow_parts, kHead},
                               {spr_kragg_parts, kHead},
                               {spr_menace_parts, kHead},
                               {spr_dark_chimera, {0, -1, -1}},
                               {spr_vexhollow_parts, kHead},
                               {spr_vexhollow2_idle_hard, {0, -1, -1}},
                               {spr_gnat_skin0, kHead, nullptr, true},
                               {spr_player_skin14, {kHeadPart, -1, -1}},
                               {spr_spidermaster_head, {0, -1, -1}}};
constexpr int kFirstPortrait = 2;

void boss_portrait(Image& img, int sub, int) {
    const int n = sub - kFirstPortrait;
    if (n < 0 || n >= static_cast<int>(std::size(kPortraits))) return;
    const Portrait& p = kPortraits[n];
    if (p.paint) return p.paint(img);
    const SpriteInfo* info = sprite_find(p.sprite);
    if (!info) return;
    std::array<int, 3> subs = p.subs;
    for (int part = 0; subs == kHead && part < info->frames; ++part)
        if (part_look_is_head(p.sprite, part)) subs[0] = part;
    // The pieces together in a frame of the sprite's, then fitted into the portrait's.
    Image pieces(info->width, info->height);
    for (int piece : subs) {
        if (piece < 0) continue;
        const Image pic = make_placeholder(*info, sprite_art_kind(p.sprite), piece);
        Pen pen{pieces};
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                pen.put(pic.left() + x, pic.top() + y, pic.at(x, y));
    }
    const double w = img.width(), h = img.height(), m = w * 0.12;
    if (!p.mosquito) return paint_fitted(img, pieces, m, m, w - 2 * m, h - 2 * m, 3);
    Pen pen{img};
    for (double k : {0.0, 1.0}) // the pale wings, up and back behind its head
        pen.ellipse(w * (0.2 + 0.14 * k), h * (0.26 - 0.1 * k), w * 0.17, h * 0.08,
                    {220, 238, 255, 150});
    paint_fitted(img, pieces, m, h * 0.25, w * 0.56, h * 0.56, 3);
    Figure f(art::kInk, 0.8);
    f.stroke(w * 0.62, h * 0.58, w - m, h * 0.74, 1, {42, 42, 42, 255}); // its proboscis
    f.draw(pen);
}

const SceneRegistration kScenes[] = {
    {"ware_frame", ware_frame},
    {"ware_extra_life", ware_extra_life},
    {"ware_big_power", ware_big_power},
    {"ware_fist_pack", ware_fist_pack},
    {"ware_magnet", ware_magnet},
    {"ware_better_power", ware_better_power},
    {"ware_hero_skin", ware_hero_skin},
    {"hud_face", hud_face},
    {"ware_checkpoint_skin", ware_checkpoint_skin},
    {"locator_cage", locator_cage},
    {"locator_item", locator_item},
    {"reel_hero", reel_hero},
    {"reel_blank", reel_blank},
    {"reel_ting", reel_ting},
    {"reel_token", reel_token},
    {"boss_portrait", boss_portrait},
    {"casino_wall", casino_wall},
    {"skin_stand", skin_stand},
};

} // namespace

} // namespace kv
