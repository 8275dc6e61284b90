// oFist: the hero's thrown fist. It flies out along the facing, slows past a reach set by the
// charge and the power level, turns and homes back on the hero, where it vanishes; a solid tile
// sends it back at once. What it strikes reacts in its own events and marks it `used` and
// `returning`. Also throw_fist, which launches it, and fist_damage, the damage of a blow.
#include <array>

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/kinds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

KindRegistration<oFist> reg("oFist", [](KindBuilder<oFist>& k) {
    k.var("spd", &oFist::spd);
    k.var("dif", &oFist::dif);
    k.var("dir", &oFist::dir);
    k.var("storepower", &oFist::storepower);
    k.var("air", &oFist::air);
    k.var("spdReturn", &oFist::spdReturn);
    k.var("returning", &oFist::returning);
    k.var("used", &oFist::used);
    k.var("usedPlum", &oFist::usedPlum);
    k.var("angleoffset", &oFist::angleoffset);
    k.var("noring", &oFist::noring);
    k.var("sparkframe", &oFist::sparkframe);
    k.var("hue", &oFist::hue);
    k.var("skin", &oFist::skin, SettingName::sprite);
});

// The fist sprite of each hero skin.
constexpr std::array<int, 24> kSkinFists = {
    spr_fist_skin0,  spr_fist_skin0,  spr_fist_skin2,  spr_fist_skin3,  spr_fist_skin4,
    spr_fist_skin5,  spr_fist_skin6,  spr_fist_skin0,  spr_fist_skin8,  spr_fist_skin0,
    spr_fist_skin0,  spr_fist_skin0,  spr_fist_skin0,  spr_fist_skin0,  spr_fist_skin14,
    spr_fist_skin15, spr_fist_skin16, spr_fist_skin17, spr_fist_skin18, spr_fist_skin19,
    spr_fist_skin20, spr_fist_skin21, spr_fist_skin22, spr_fist_skin0};
constexpr int kChainSkin = 4; // its fist hangs on a chain of links (frames 2 and 3)
constexpr int kChainLinks = 9;
constexpr int kSprSparkSmall = spr_fist_sparkle_small, kSprSparkBig = spr_fist_sparkle_big,
              kSprFlash = spr_fist_flash, kSprTrail = spr_fx_sparkle, kSprPuff = spr_fx_burst;
constexpr double kSparkDepth = -11;
constexpr double kBaseReach = 64, kReachPerBonus = 4, kReachPerPower = 4;
constexpr double kBaseSpeed = 5, kSpeedPerBonus = 2;
constexpr double kSlowDown = 0.75, kReturnGain = 0.75;
constexpr double kArrive = 8;   // within this gap of the hero the fist is back
constexpr double kWallLook = 8; // tiles this far ahead stop it
constexpr double kSparkStep = 0.75, kSparkFrames = 19;
constexpr double kPaintHueStep = 15;
constexpr int kTrailPeriod = 3;
constexpr int c_red = 255;

bool wall(int t) {
    return t == tile_solid || t == tile_ice_solid || t == tile_bounce_solid;
}

} // namespace

void oFist::spark() const {
    effect(x, y, kFistSpark, kSparkDepth, 1);
}

void oFist::strike() {
    spark();
    returning = 1;
    used = 1;
}

bool oFist::strike_once() {
    if (flag(used)) return false;
    strike();
    return true;
}

void oFist::strike_all(const oFist& at) {
    at.spark();
    for (oFist* f : with<oFist>()) {
        f->returning = 1;
        f->used = 1;
    }
}

int hero_fist_sprite() {
    const double s = global.skin;
    return s >= 0 && s < static_cast<double>(kSkinFists.size()) ? kSkinFists[static_cast<size_t>(s)]
                                                                : -1;
}

int fist_sparkle_sprite(double bonus) {
    if (bonus == 1) return kSprSparkSmall;
    return bonus > 1 ? kSprSparkBig : -1;
}

int oFist::skin_sprite() const {
    const double s = global.skin;
    return s >= 0 && s < static_cast<double>(skin.size()) ? skin[static_cast<size_t>(s)] : -1;
}

double throw_fist(oPlayer& self, double power, double direction) {
    double bonus = global.fistBonus;
    float fx, fy;
    if (self.tiny != 2) {
        fx = flag(self.ledge) ? self.x : static_cast<float>(self.x + 6 * self.dirx);
        fy = flag(self.ledge) ? self.y - 16 : self.y - 26;
    } else {
        fx = static_cast<float>(self.x + 6 * self.dirx);
        fy = self.y - 8;
    }
    if (auto* f = instance_create_layer<oFist>(fx, fy, "Instances")) {
        f->dif = kBaseReach + kReachPerBonus * bonus + kReachPerPower * power;
        f->spd = kBaseSpeed + kSpeedPerBonus * bonus;
        f->storepower = 10 + power;
        f->image_xscale = static_cast<float>(direction);
        f->dir = direction;
        f->air = flag(self.onGround) ? 0 : 1;
        if (bonus > 1) effect(f->x, f->y, kSprFlash, -13, f->dir);
    }
    // Recoil: a charged throw pushes the hero back on ice.
    if (flag(self.onGround) && flag(self.onIce) && !flag(self.onPan))
        self.xspeed -= self.dirx * power / 10;
    return 0;
}

double fist_damage(const Instance& striker) {
    if (striker.object_index != kind_of<oFist>()) return 1;
    double damage = 1 + 2 * global.fistType;
    if (const oFist* f = first<oFist>()) {
        if (flag(f->air))
            damage += 2;
        else if (f->storepower == 30)
            damage += 2;
        else if (f->storepower >= 20)
            damage += 1;
    }
    return damage;
}

void oFist::create() {
    image_speed = 0;
    image_index = static_cast<float>(global.fistType);
    skin = kSkinFists;
    if (!flag(global.paintfist) && global.skin_effects == 1) {
        if (int s = skin_sprite(); s >= 0) sprite_index = s;
    }
    if (global.fistBonus == 3) alarm[1] = 1; // the trail
}

void oFist::alarm1() {
    if (auto* p = instance_create_layer<oEffect>(
            static_cast<float>(x + lengthdir_x(-8, image_angle)), y, "Instances")) {
        p->sprite_index = kSprTrail;
        p->depth = -13;
        double spread = random_range(-15, 15);
        if (flag(returning))
            p->direction = static_cast<float>(image_angle + spread);
        else if (dir == 1)
            p->direction = static_cast<float>(spread);
        else
            p->direction = static_cast<float>(180 + spread);
        p->speed = -1; // drifts backwards, away from the fist's heading
    }
    alarm[1] = kTrailPeriod;
}

void oFist::step() {
    oPlayer* hero = first<oPlayer>();
    if (!hero) {
        effect(x, y, kSprPuff, -10, 1);
        instance_destroy();
    } else if (flag(returning)) {
        // The returning fist points at the hero by its angle. Once the hero has been to its
        // left it is mirrored vertically for good; with the hero not to its left it faces right.
        // Neither scale is ever set back.
        if (hero->x < x)
            image_yscale = -1;
        else
            image_xscale = 1;
        if (hero->tiny == 2)
            angleoffset = flag(hero->duck) ? 0 : -8;
        else if (flag(hero->ledge))
            angleoffset = -16;
        else
            angleoffset = flag(hero->duck) ? 0 : -32;
        move_towards_point(hero->x, hero->y + angleoffset, spdReturn);
        image_angle = static_cast<float>(point_direction(x, y, hero->x, hero->y + angleoffset));
        spdReturn += kReturnGain;
        if (distance_to_object<oPlayer>() <= kArrive) instance_destroy();
    } else {
        if ((dir == 1 && x > xstart + dif) || (dir == -1 && x < xstart - dif)) {
            spd -= kSlowDown;
            if (real_le(spd, 0)) {
                spdReturn = abs(spd);
                returning = 1;
                dir = -dir;
            }
        }
        // In the step of the turn dir is already reversed and spd is 0 or below, so the fist
        // still moves |spd| the way it went before the turn.
        if (dir == 1)
            x = static_cast<float>(x + spd);
        else if (dir == -1)
            x = static_cast<float>(x - spd);
        if (flag(global.paintfist) && tilemap_get_at_pixel(global.mapid, x, y) == tile_paintable) {
            if (Instance* plat =
                    instance_create_layer(x, y - 8, "Instances", kinds::oPaintplatform))
                instance_set(*plat, "col", make_colour_hsv(hue, 128, 255));
        }
    }

    if (flag(global.paintfist)) hue = hue == 255 ? 0 : hue + kPaintHueStep;

    if (wall(tilemap_get_at_pixel(global.mapid, x + kWallLook * dir, y))) {
        if (!flag(returning)) {
            strike();
            dir = -dir;
        } else if (!flag(used)) {
            // A returning fist flies through walls and only marks itself used.
            spark();
            used = 1;
        }
    }

    sparkframe += kSparkStep;
    if (sparkframe >= kSparkFrames) sparkframe = 0;
}

void oFist::draw() {
    oPlayer* hero = first<oPlayer>();
    if (clamped_whole_number<int>(global.skin) == kChainSkin && global.skin_effects == 1 &&
        !flag(global.paintfist) && hero) {
        double ax = hero->x;
        double ay = hero->y - 24 + (hero->tiny == 2 || flag(hero->duck) ? 16 : 0);
        double a = point_direction(x, y, ax, ay), len = point_distance(x, y, ax, ay);
        for (int i = 1; i <= kChainLinks; ++i)
            draw_sprite(sprite_index, 2 + static_cast<int>(global.fistType),
                        static_cast<float>(x + lengthdir_x(len * 0.1 * i, a)),
                        static_cast<float>(y + lengthdir_y(len * 0.1 * i, a)));
    }
    if (flag(global.paintfist))
        draw_sprite_ext(sprite_index, static_cast<int>(image_index), x, y, image_xscale,
                        image_yscale, image_angle, make_colour_hsv(hue, 128, 255), 1);
    else
        draw_self();
    if (const int sparkle = fist_sparkle_sprite(global.fistBonus); sparkle >= 0)
        draw_sprite_ext(sparkle, static_cast<int>(sparkframe), x, y, image_xscale, image_yscale,
                        image_angle, c_white, 1);
    if (flag(global.debug)) {
        draw_set_colour(c_red);
        draw_circle(xstart, ystart, 1, false);
        draw_circle(static_cast<float>(xstart + dif), ystart, 1, false);
        draw_text(xstart + 32, ystart, spd);
        draw_text(xstart + 32, ystart + 16, spdReturn);
    }
}

} // namespace kv
