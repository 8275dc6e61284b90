/*
 * Moves bouncing balls of three sizes, takes punches on them and scatters the parts that two of
 * them break into. The small and the medium ball run the shared small_ball_step, which calls back
 * for the break and the bounce sound; the big one has its own step and goes on until it drops out
 * of the bottom of the room. A break destroys the ball and leaves six parts and a burst effect at
 * its position. Each ball also keeps a trail going through an alarm that sets itself again.
 */
#include "hazards/lava_ball.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr double kBaseSpeed = 1.5;
constexpr int kTrailEvery = 20;
constexpr int kTrail = spr_fx_wisp, kBurst = spr_fx_blast;
constexpr int kBreak = snd_break, kBounce = snd_stone_bounce, kPunch = snd_stone_hit,
              kPush = snd_wall;
constexpr int kLavaLook = spr_lava_ball_parts; // the stone boss gives its balls the stone look, 979
constexpr double kBigBounce = -3;
constexpr double kFullCharge = 30;

// Puts one wisp within r pixels of the ball on each axis. An alarm fires once, so without setting
// it again here the trail would end after the first wisp.
void trail(Instance& ball, double r) {
    effect(ball.x + irandom_range(-r, r), ball.y + irandom_range(-r, r), kTrail, -11, 1);
    ball.alarm[0] = kTrailEvery;
}

// The ball is still read after instance_destroy, here and in the rest of small_ball_step, so
// destroying must not free the object at once.
void break_ball(Instance& ball) {
    sound_here(kBreak, ball.x, ball.y, false, 1);
    ball.instance_destroy();
    lava_burst(ball.x, ball.y);
}

double full_charge(const oFist& f) {
    return real_eq(f.storepower, kFullCharge) ? 1 : 0;
}
} // namespace

void lava_pieces(double x, double y, int sprite) {
    struct Piece {
        double dx, hspeed, vspeed;
    };
    // The order matters: the index is also the part's picture. Parts 0 to 2 fly left (up, level,
    // down), 3 to 5 right (down, level, up).
    static constexpr Piece kPieces[] = {{0, -1, -1}, {-8, -1.5, 0}, {0, -1, 1},
                                        {0, 1, 1},   {8, 1.5, 0},   {0, 1, -1}};
    for (int i = 0; i < 6; ++i) {
        oLavapart* p = instance_create_layer<oLavapart>(static_cast<float>(x + kPieces[i].dx),
                                                        static_cast<float>(y), "Instances");
        p->image_index = static_cast<float>(i);
        p->hspeed = static_cast<float>(kPieces[i].hspeed);
        p->vspeed = static_cast<float>(kPieces[i].vspeed);
        // Below 0 the part keeps the sprite of its own kind.
        if (sprite >= 0) p->sprite_index = sprite;
    }
}

void lava_burst(double x, double y) {
    lava_pieces(x, y);
    effect(x, y, kBurst, -10, 1);
}

// ---- the small ball ----
void oLavaball::create() {
    image_speed = 0;
    alarm[0] = kTrailEvery;
}

void oLavaball::alarm0() {
    trail(*this, 16);
}

void oLavaball::step() {
    // With dirx -1 and xbonus 0.5 the ball moves at -2. A ball given hp 2 bounces twice and breaks
    // in the step after the second bounce; a negative hp is not counted down and so never reaches
    // the 0 that breaks it.
    small_ball_step(
        *this, {kBaseSpeed + xbonus, kCell, true, false}, [this] { break_ball(*this); },
        [this] { sound_here(kBounce, x, y, false, 1); });
}

void oLavaball::outside_room() {
    // A ball that leaves by the top or a side lives on and can still come back.
    if (y > room_height()) instance_destroy();
}

// One punch of any strength breaks it.
void oLavaball::on_fist(oFist& f) {
    if (!f.strike_once()) return;
    break_ball(*this);
}

// ---- the medium ball ----
void oLavaballMedium::create() {
    partSet = kLavaLook;
    image_speed = 0;
    alarm[0] = kTrailEvery;
}

void oLavaballMedium::alarm0() {
    trail(*this, 32);
}

void oLavaballMedium::step() {
    // Looks for the ground one cell lower than the small ball does. An icy slope still makes it
    // bounce but leaves its direction as it was. Used-up fist points break it here, in the step,
    // not in on_fist.
    small_ball_step(
        *this, {kBaseSpeed, 2 * kCell, false, real_le(fisthp, 0)}, [this] { break_ball(*this); },
        [this] { sound_here(kBounce, x, y, false, 1); });
}

void oLavaballMedium::outside_room() {
    if (y > room_height()) instance_destroy();
}

// The hurt animation stops on its first frame.
void oLavaballMedium::animation_end() {
    image_speed = 0;
    image_index = 0;
}

void oLavaballMedium::room_start() {
    // Uses partSet as it stands when the room starts, which may no longer be the look set in
    // create.
    sprite_art_make(static_cast<int>(partSet));
}

void oLavaballMedium::draw() {
    anim_draw_self("anim_boulder", *this, static_cast<int>(partSet), image_xscale);
}

// A ball with a bounce count is punch-proof; the others lose fist points and flinch.
void oLavaballMedium::on_fist(oFist& f) {
    if (flag(f.used)) return;
    // A count of 0 is punch-proof too; the fist is used up without sound or damage.
    if (hp >= 0) {
        f.strike_once();
        return;
    }
    sound_here(kPunch, x, y, false, 1);
    f.strike_once();
    // With fistType 0 a plain punch takes 1 and a fully charged one 2, so three charged punches
    // break a ball: 5, 3, 1, -1.
    fisthp -= 1 + global.fistType + full_charge(f);
    image_index = 0;
    image_speed = 1;
}

// ---- the big ball ----
void oLavaballBig::create() {
    image_speed = 0;
    alarm[0] = kTrailEvery;
}

void oLavaballBig::alarm0() {
    trail(*this, 64);
}

void oLavaballBig::step() {
    // The limit is tested before adding, so from a bounce at -3 the fall tops out at 4.2, not 4,
    // with the default grav.
    if (real_le(yspeed, 4)) yspeed += grav;
    if (tile_at(x + xspeed, y, TileCategory::solid)) xspeed = -xspeed;
    const double cx = tilemap_get_cell_x_at_pixel(global.mapid, x, y) * kCell;
    const double cy = tilemap_get_cell_y_at_pixel(global.mapid, x, y) * kCell;
    // The ground is looked for by cells, not by distance: a falling ball bounces as soon as its
    // origin enters the third cell above it. Asking for yspeed of 0 or more keeps a rising ball
    // from bouncing again.
    const int t = tilemap_get_at_pixel(global.mapid, cx, cy + 3 * kCell);
    if (real_ge(yspeed, 0) && (tile_in(t, TileCategory::flat) || is_slope(t))) {
        if (is_slope(t))
            xspeed += slope_push(t, 1, 2);
        else if (real_gt(xspeed, 0)) // flat ground: half a pixel toward zero, which may pass it
            xspeed -= 0.5;
        else if (real_lt(xspeed, 0))
            xspeed += 0.5;
        yspeed = kBigBounce;
        sound_here(kBounce, x, y, false, 1);
    }
    hurt_on_contact(*this);
    x += static_cast<float>(xspeed);
    // Just the move is rounded; yspeed keeps its fraction, so gravity of less than a pixel still
    // adds up.
    y += static_cast<float>(kv::round(yspeed));
}

void oLavaballBig::outside_room() {
    if (y > room_height()) instance_destroy();
}

// Pushed away from the fist: the punch sets the speed, it does not add to it.
void oLavaballBig::on_fist(oFist& f) {
    if (flag(f.used)) return;
    f.strike_once();
    sound_here(kPush, x, y, false, 1);
    const double s = 2 + global.fistType + full_charge(f);
    // A plain punch with fistType 0 gives 2 * 0.5 = 1 pixel a step, which two bounces on flat
    // ground use up. With equal x the ball goes left.
    xspeed = f.x < x ? s * 0.5 : -(s * 0.5);
}

// ---- the lava part ----
void oLavapart::create() {
    image_speed = 0;
}

void oLavapart::step() {
    hurt_on_contact(*this);
    // Parts have no timer; being more than the margin out of view ends them.
    if (!in_view(*this, 128)) instance_destroy();
}

void oLavapart::outside_room() {
    instance_destroy();
}

// What a ball that breaks shows beside its sprite: its trail and its burst. The parts it breaks
// into are a kind of their own (Kind::makes).
static void ball_pictures() {
    sprite_art_make(kTrail);
    sprite_art_make(kBurst);
}

static KindRegistration<oLavaball> reg_small("oLavaball", [](KindBuilder<oLavaball>& k) {
    k.pictures(ball_pictures);
    k.makes<oLavapart>();
    k.var("xspeed", &oLavaball::xspeed);
    k.var("xbonus", &oLavaball::xbonus);
    k.var("yspeed", &oLavaball::yspeed);
    k.var("grav", &oLavaball::grav);
    k.var("dirx", &oLavaball::dirx);
    k.var("hp", &oLavaball::hp);
    k.collision<oFist>(&oLavaball::on_fist);
});
static KindRegistration<oLavaballMedium>
    reg_medium("oLavaballMedium", [](KindBuilder<oLavaballMedium>& k) {
        // The look it is made with; a placed ball given another asks for it as its room starts.
        k.pictures([] {
            ball_pictures();
            sprite_art_make(kLavaLook);
        });
        k.makes<oLavapart>();
        k.var("xspeed", &oLavaballMedium::xspeed);
        k.var("yspeed", &oLavaballMedium::yspeed);
        k.var("grav", &oLavaballMedium::grav);
        k.var("dirx", &oLavaballMedium::dirx);
        k.var("hp", &oLavaballMedium::hp);
        k.var("fisthp", &oLavaballMedium::fisthp);
        k.var("partSet", &oLavaballMedium::partSet, SpriteSort::part_sheet);
        k.collision<oFist>(&oLavaballMedium::on_fist);
    });
static KindRegistration<oLavaballBig> reg_big("oLavaballBig", [](KindBuilder<oLavaballBig>& k) {
    k.var("xspeed", &oLavaballBig::xspeed);
    k.var("yspeed", &oLavaballBig::yspeed);
    k.var("grav", &oLavaballBig::grav);
    k.collision<oFist>(&oLavaballBig::on_fist);
});
static KindRegistration<oLavapart> reg_part("oLavapart");

} // namespace kv
