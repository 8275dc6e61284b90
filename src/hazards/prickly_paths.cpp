// The pricklies: a small one that stands or travels along marker tiles with its eye on the hero,
// a big one that stays put, and a big one on a chain of three links that turns full circles
// around its anchor once its creation code or a punch sets it going.
#include "hazards/prickly_paths.h"
#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hazards/rules.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kPupil = 4; // subimage of the sheet
constexpr double kFrames = 64, kBigFrames = 55;
constexpr int kTurn = snd_whoosh;
constexpr double kBall = 80;             // from the anchor to the ball
constexpr double kLinks[] = {0, 24, 48}; // the chain's links from the anchor
constexpr double kLinkRadius = 8;
constexpr double kTopSpeed = 4, kLowSpeed = 1, kEase = 0.1;

void draw_prickly(Instance& self, double x, double y, double frame, double link) {
    AnimCall c = anim_call(self, spr_prickly_parts, x, y, self.image_xscale);
    c.frame = frame;
    c.subimage = link;
    anim_draw("anim_prickly", self, c);
}

void draw_prickly_big(Instance& self, double x, double y, double frame) {
    AnimCall c = anim_call(self, spr_prickly_parts, x, y, self.image_xscale);
    c.frame = frame;
    anim_draw("anim_prickly_big", self, c);
}
} // namespace

// ---- the small prickly ----
void oPrickly::create() {
    frame = irandom(kFrames - 1);
}

void oPrickly::begin_step() {
    increase_frame(*this, kFrames);
}

void oPrickly::step() {
    if (instance_exists<oPlayer>()) {
        dir = point_direction(x + 9, y - 5, hero_chest_x(), hero_chest_y());
        hurt_on_contact(*this);
    }
    x += static_cast<float>(dirx * movespeed);
    y += static_cast<float>(diry * movespeed);
    // At a marker: back the way it came, or, running a square, the next side clockwise.
    if (tile_at(x + dirx * movespeed, y, tile_marker)) {
        if (!flag(square)) {
            dirx = -dirx;
        } else if (real_eq(dirx, 1)) { // right turns down
            dirx = 0;
            diry = 1;
        } else if (real_eq(dirx, -1)) { // left turns up
            dirx = 0;
            diry = -1;
        }
    }
    if (tile_at(x, y + diry * movespeed, tile_marker)) {
        if (!flag(square)) {
            diry = -diry;
        } else if (real_eq(diry, 1)) { // down turns left
            diry = 0;
            dirx = -1;
        } else if (real_eq(diry, -1)) { // up turns right
            diry = 0;
            dirx = 1;
        }
    }
}

void oPrickly::draw() {
    if (!in_view(*this, 64)) return;
    draw_prickly(*this, x, y, frame, 0);
    draw_sprite(spr_prickly_parts, kPupil, static_cast<float>(pupil_x(x + 7, 3, dir)),
                static_cast<float>(pupil_y(y - 7, 3, dir)));
}

void oPrickly::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the big prickly ----
void oPricklyBig::create() {
    frame = irandom(kBigFrames - 1);
}

void oPricklyBig::begin_step() {
    increase_frame(*this, kBigFrames);
}

void oPricklyBig::step() {
    hurt_on_contact(*this);
}

void oPricklyBig::draw() {
    if (in_view(*this, 128)) draw_prickly_big(*this, x, y, frame);
}

void oPricklyBig::on_fist(oFist& f) {
    f.strike_once();
}

// ---- the big swing ----
void oPricklybigSwing::create() {
    frame = {irandom(kFrames - 1), irandom(kFrames - 1), irandom(kFrames - 1),
             irandom(kBigFrames - 1)};
}

void oPricklybigSwing::begin_step() {
    for (size_t i = 0; i < frame.size(); ++i) {
        frame[i] += frame_step(*this);
        if (real_ge(frame[i], i < 3 ? kFrames : kBigFrames)) frame[i] = 0;
    }
}

void oPricklybigSwing::room_start() {
    if (real_eq(dir, 1))
        tp = kTopSpeed;
    else if (real_eq(dir, -1))
        tp = -kTopSpeed;
    sprite_art_make(spr_prickly_parts);
}

// Only three circles of the chain hurt and turn the fist: at the anchor, 24 and 48 pixels.
HurtCircle oPricklybigSwing::link_zone(size_t link) const {
    const double a = point_direction(xstart, ystart, x, y), d = kLinks[link];
    return {xstart + lengthdir_x(d, a), ystart + lengthdir_y(d, a), kLinkRadius};
}

void oPricklybigSwing::step() {
    x = static_cast<float>(xstart + kBall * dsin(t));
    y = static_cast<float>(ystart + kBall * dcos(t));
    // It slows while it climbs over the top and speeds up again coming down.
    if (real_eq(dir, 1)) {
        if (real_gt(t, 90) && real_lt(t, 180)) tp = clamp(tp - kEase, kLowSpeed, kTopSpeed);
        if (real_gt(t, 180)) tp = clamp(tp + kEase, kLowSpeed, kTopSpeed);
        t += tp;
        if (real_ge(t, 360)) {
            t -= 360;
            sound_here(kTurn, x, y + 48, false, 1);
        }
    } else if (real_eq(dir, -1)) {
        if (real_gt(t, -180) && real_lt(t, -90)) tp = clamp(tp + kEase, -kTopSpeed, -kLowSpeed);
        if (real_lt(t, -180)) tp = clamp(tp - kEase, -kTopSpeed, -kLowSpeed);
        t += tp;
        if (real_le(t, -360)) {
            t += 360;
            sound_here(kTurn, x, y + 48, false, 1);
        }
    }
    if (instance_exists<oPlayer>())
        for (size_t i = 0; i < std::size(kLinks); ++i)
            if (collision_circle<oPlayer>(link_zone(i), this)) hurtplayer();
    if (instance_exists<oFist>())
        for (size_t i = 0; i < std::size(kLinks); ++i)
            if (oFist* f = collision_circle<oFist>(link_zone(i), this)) {
                f->strike_once();
                break;
            }
    hurt_on_contact(*this);
}

void oPricklybigSwing::draw() {
    if (!in_view(*this, 256)) return;
    const double a = point_direction(xstart, ystart, x, y);
    for (size_t i = 0; i < 3; ++i)
        draw_prickly(*this, xstart + lengthdir_x(kLinks[i], a), ystart + lengthdir_y(kLinks[i], a),
                     frame[i], 1);
    draw_prickly_big(*this, x, y, frame[3]);
}

// A punch sets a hanging swing turning away from the fist.
void oPricklybigSwing::on_fist(oFist& f) {
    const double fist_x = f.x;
    if (!f.strike_once() || !real_eq(dir, 0)) return;
    if (fist_x <= x) {
        dir = 1;
        tp = kTopSpeed;
    } else {
        dir = -1;
        tp = -kTopSpeed;
    }
    audio_play_sound(kTurn, 1, false);
}

// The pricklies are drawn from their part sheet's small parts, whether placed or made in play by a
// spawner, at a random frame of their wobble moved on before their first draw: made with the room.
static void prickly_pictures() {
    sprite_art_make(spr_prickly_parts);
}

static KindRegistration<oPrickly> reg_prickly("oPrickly", [](KindBuilder<oPrickly>& k) {
    k.var("dirx", &oPrickly::dirx);
    k.var("diry", &oPrickly::diry);
    k.var("movespeed", &oPrickly::movespeed);
    k.var("square", &oPrickly::square);
    k.var("frame", &oPrickly::frame);
    k.var("dir", &oPrickly::dir);
    k.collision<oFist>(&oPrickly::on_fist);
    k.pictures(prickly_pictures);
});
static KindRegistration<oPricklyBig> reg_big("oPricklyBig", [](KindBuilder<oPricklyBig>& k) {
    k.var("frame", &oPricklyBig::frame);
    k.collision<oFist>(&oPricklyBig::on_fist);
    k.pictures(prickly_pictures);
});
static KindRegistration<oPricklybigSwing>
    reg_swing("oPricklybigSwing", [](KindBuilder<oPricklybigSwing>& k) {
        k.var("t", &oPricklybigSwing::t);
        k.var("tp", &oPricklybigSwing::tp);
        k.var("dir", &oPricklybigSwing::dir);
        k.var("frame", &oPricklybigSwing::frame);
        k.collision<oFist>(&oPricklybigSwing::on_fist);
    });

} // namespace kv
