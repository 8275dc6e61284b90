/*
 * Runs the plum through its states, hanging, loose and afloat, and grows new ones from a
 * generator. begin_step() measures the last sideways move and takes the fist's strike; step() then
 * picks the motion for the state, lets carry() place the hero, and moves the plum last. `stuck`
 * and `water` select the state. What carry() learns serves the next step: `playerHere` weakens a
 * bounce and `dirx` steers the raft.
 */
#include "rides/plum.h"

#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/instance_collision.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/moving_parent.h"
#include "platforms/paint_platform.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

// The looks and sounds of the three kinds, by `type`.
struct PlumKind {
    int growing, hanging, floating; // floating -1: keeps its sprite
    int bounce, strike, raft;
};
// The row number is the `type`, so the order of the rows matters. Kind 1 hangs as spr_plum_eyes,
// the sprite oPlum::draw() adds pupils to; growing or afloat it is drawn plainly.
constexpr PlumKind kKinds[] = {
    {spr_plum_growing, spr_plum_hanging, spr_plum_floating, snd_paddle, snd_wall, snd_plum_raft},
    {spr_plum2_growing, spr_plum_eyes, spr_plum2_floating, snd_yinyang_rebound, snd_yinyang_strike,
     snd_plum2_raft},
    {spr_plum3_growing, spr_plum3_hanging, -1, snd_plum3_bounce, snd_fish_push, snd_plum_raft},
};
const PlumKind* kind_of_type(double type) {
    for (int k = 0; k < 3; ++k)
        if (real_eq(type, k)) return &kKinds[k];
    return nullptr;
}

constexpr int kSndLand = snd_splash;
constexpr int kEyes = spr_plum_eyes; // frame 0 the kind-1 plum, frame 1 a pupil
constexpr double kMaxFall = 4;
constexpr double kBounce = 5, kRiderDamping = 1.5;
constexpr double kFriction = 0.5;
constexpr double kGroundProbe = 23; // the plum's bottom row below y
constexpr double kSlopeReach = 15;  // a slope bounces once y is this close above the cell's top
constexpr double kWaterProbe = 16;
constexpr double kRaftLook = 16;
constexpr int kRideCooldown = 40;
constexpr double kCeilingPush = 9;
constexpr double kOutOfView = 256;

// The change a bounce makes to xspeed on this tile: slopes speed the plum up downhill, any
// other tile slows it by friction.
void bounce_on(double& xspeed, int t) {
    if (is_slope(t)) {
        xspeed += slope_push(t, 1, 1.5);
        return;
    }
    // Stopping at 0 keeps friction from turning the plum round: 2 becomes 1.5, but 0.3 becomes
    // max(0, -0.2) = 0.
    if (real_gt(xspeed, 0)) xspeed = std::max(0.0, xspeed - kFriction);
    if (real_lt(xspeed, 0)) xspeed = std::min(0.0, xspeed + kFriction);
}

} // namespace

static KindRegistration<oPlum, oBlockHalf> reg("oPlum", [](KindBuilder<oPlum>& k) {
    k.var("stuck", &oPlum::stuck).var("type", &oPlum::type);
    k.var("xspeed", &oPlum::xspeed).var("yspeed", &oPlum::yspeed).var("grav", &oPlum::grav);
    k.var("dirx", &oPlum::dirx).var("xorig", &oPlum::xorig).var("xdiff", &oPlum::xdiff);
    k.var("playerHere", &oPlum::playerHere).var("hit", &oPlum::hit).var("water", &oPlum::water);
    k.var("watercooldown", &oPlum::watercooldown);
    k.var("sndBounce", &oPlum::sndBounce, SettingName::sound)
        .var("sndHit", &oPlum::sndHit, SettingName::sound);
    k.var("sndWaterSound", &oPlum::sndWaterSound, SettingName::sound)
        .var("sndWater", &oPlum::sndWater);
    k.var("emi", &oPlum::emi).var("ydiff", &oPlum::ydiff);
});

void oPlum::create() {
    xorig = xstart;
    emi = emitter_init(*this);
    ydiff = {0, -1, -2, -3, -3, -2, -1, 0};
    alarm[1] = 1; // the generator sets `type` after this create
}

void oPlum::destroy() {
    audio_emitter_free(static_cast<int>(emi));
}
void oPlum::room_end() {
    audio_emitter_free(static_cast<int>(emi));
}

void oPlum::alarm0() {
    watercooldown = 0;
}

void oPlum::alarm1() {
    if (const PlumKind* k = kind_of_type(type)) {
        sndBounce = k->bounce;
        sndHit = k->strike;
        sndWaterSound = k->raft;
    }
}

// begin_step() lets no strike through while a growing sprite is shown, so this change of sprite
// also makes the plum strikeable.
void oPlum::animation_end() {
    for (const PlumKind& k : kKinds)
        if (sprite_index == k.growing) sprite_index = k.hanging;
}

// Every sound of the plum plays once, on its emitter; only the raft's loops.
static void play_on(double emi, double snd) {
    audio_play_sound_on(static_cast<int>(emi), static_cast<int>(snd), false, 1);
}

void oPlum::begin_step() {
    // Measured before the early returns below, since carry() needs it with or without a fist. It
    // is the previous step's move, so a rider follows sideways one step behind.
    xdiff = x - xorig;
    xorig = x;
    if (!instance_exists<oFist>()) {
        hit = 0;
        return;
    }
    oFist* fist = first<oFist>();
    for (const PlumKind& k : kKinds)
        if (sprite_index == k.growing) return;
    // The strike area is the plum's box stretched 16 pixels down. `usedPlum` keeps a spent fist
    // from striking a second plum, `hit` keeps this plum from being struck again while a fist
    // exists.
    if (!collision_rectangle<oFist>(bbox_left(), bbox_top(), bbox_right(), bbox_bottom() + 16,
                                    this) ||
        flag(hit) || flag(water) || flag(fist->usedPlum))
        return;
    hit = 1;
    fist->strike();
    play_on(emi, sndHit);
    fist->usedPlum = 1;
    // The strike that frees a hanging plum gives it no push; only later ones do.
    if (flag(stuck)) {
        stuck = 0;
        return;
    }
    // With storepower 20 the push is 0.5 + 1 = 1.5. It is added to the present speed, so a strike
    // against the motion may only slow the plum.
    const double push = 0.5 + fist->storepower / 20;
    if (real_eq(fist->dir, 1))
        xspeed += push;
    else if (real_eq(fist->dir, -1))
        xspeed -= push;
}

void oPlum::step() {
    audio_emitter_position(static_cast<int>(emi), x, y, 0);
    if (!flag(stuck)) {
        if (flag(water)) {
            const double ahead = real_eq(dirx, 1) ? x + kRaftLook : x - kRaftLook;
            if (tile_at(ahead, y + 8, TileCategory::solid) ||
                tile_at(ahead, y, TileCategory::solid) ||
                !tile_at(ahead, y + 8, TileCategory::water)) {
                dirx = 0;
                xspeed = 0;
                if (audio_is_playing(static_cast<int>(sndWater)))
                    audio_stop_sound(static_cast<int>(sndWater));
            } else {
                xspeed = dirx;
                // snd_plum_raft is asked for by sound, not by handle: while another raft's loop of
                // it plays, this one starts none and tries again the next step.
                if (!audio_is_playing(static_cast<int>(sndWater)) && !real_eq(xspeed, 0) &&
                    !audio_is_playing(snd_plum_raft))
                    sndWater = audio_play_sound_on(static_cast<int>(emi),
                                                   static_cast<int>(sndWaterSound), true, 1);
            }
        } else {
            move_loose();
        }
        if (!flag(water)) land_on_liquid();
    }
    // Comes before the move below, because carry() adds yspeed itself to put the hero where the
    // plum is about to be.
    if (instance_exists<oPlayer>()) carry();
    x += static_cast<float>(xspeed);
    // Slow speeds round to nothing: from rest yspeed goes 0.23, 0.46, 0.69, so the plum first
    // drops a pixel on the third step.
    y += static_cast<float>(round(yspeed));
    if (!in_view(*this, kOutOfView) && !flag(stuck)) instance_destroy();
}

void oPlum::bounce_speed() {
    // Springs up at 5, or at 5 - 1.5 = 3.5 under a rider. playerHere is still the previous step's
    // answer, as carry() runs later.
    yspeed = -(kBounce - kRiderDamping * playerHere);
    play_on(emi, sndBounce);
}

void oPlum::move_loose() {
    if (real_le(yspeed, kMaxFall)) yspeed += grav;
    // Only the side the plum moves towards is probed, so once turned it doesn't turn back while
    // still near the wall.
    if (!real_eq(xspeed, 0) && ((real_gt(xspeed, 0) && tile_at(x + 8, y, TileCategory::solid)) ||
                                (real_lt(xspeed, 0) && tile_at(x - 8, y, TileCategory::solid)))) {
        xspeed = -xspeed;
        play_on(emi, sndHit);
    }
    if (tile_at(x, y - 8 - abs(yspeed), TileCategory::solid)) {
        yspeed = 0;
        y += 1;
    }
    const double tx = cell_left_at(x, y + kGroundProbe), ty = cell_top_at(x, y + kGroundProbe);
    const int t = tile_value_at(tx, ty);
    // A rising plum doesn't bounce. A flat tile acts as soon as the probe enters its cell, a slope
    // later: with the cell's top at 160 the probe enters at y = 137, but a slope waits for y =
    // 145, letting the plum sink into the cell.
    if (real_ge(yspeed, 0) &&
        (tile_in(t, TileCategory::flat) || (is_slope(t) && real_ge(y, ty - kSlopeReach)))) {
        bounce_on(xspeed, t);
        bounce_speed();
    }
    // A tile bounce above has made yspeed negative, so the platform can't add a second bounce in
    // the same step.
    if (instance_exists<oPaintplatform>() && real_ge(yspeed, 0) &&
        place_meeting<oPaintplatform>(x, y + 8)) {
        bounce_on(xspeed, tile_empty);
        bounce_speed();
    }
}

void oPlum::land_on_liquid() {
    const auto liquid_below = [this] {
        for (auto [tile, splash] : kWaterSplashes)
            if (tile_at(x, y + kWaterProbe, tile)) return splash;
        return 0;
    };
    if (!liquid_below()) return;
    water = 1;
    alarm[0] = kRideCooldown;
    // 8 pixels below the top of the row the plum's origin lies in, also above the room.
    y = static_cast<float>(cell_start(y) + 8);
    xspeed = yspeed = 0;
    // Looked up again because the snap changed y: the probe may now meet another liquid, or none
    // and so no splash.
    if (const int splash = liquid_below()) effect(x, y + 26, splash, -15, 1);
    const PlumKind* k = kind_of_type(type);
    if (k && k->floating >= 0) sprite_index = k->floating;
    play_on(emi, kSndLand);
}

void oPlum::carry() {
    const double reach = flag(water) ? 2 : 9;
    // A new raft can't be ridden until alarm0() clears watercooldown. The flag starts at 1 but
    // doesn't matter before the plum is afloat.
    const bool rides = !(flag(water) && flag(watercooldown)) &&
                       hero_stands_on(*this, bbox_left(), bbox_top() - reach, bbox_right() + 1,
                                      bbox_top() + 8, y + 2, true);
    if (!rides) {
        playerHere = 0;
        return;
    }
    for (oPlayer* p : with<oPlayer>()) {
        // The plum claims a hero that has no platform, and leaves the x of one claimed by another
        // platform alone.
        if (p->currentPlat == -1) p->currentPlat = id;
        if (!collision_horizontal_platform(*p, TileCategory::solid, xdiff + sign(xdiff)) &&
            p->currentPlat == id)
            p->x += static_cast<float>(xdiff);
        if (tile_at(p->bbox_left(), p->bbox_top() - yspeed, TileCategory::solid) ||
            tile_at(p->bbox_right(), p->bbox_top() - yspeed, TileCategory::solid))
            p->y += kCeilingPush;
        else
            p->y = static_cast<float>(y + yspeed);
    }
    playerHere = 1;
    if (flag(water)) {
        const oPlayer* hero = first<oPlayer>();
        // Steers from the next step on, as step() has already set this one's speed. Without a
        // rider dirx stays, so the raft sails on until its way is blocked.
        dirx = hero->dirx;
        // Only frames the bob table covers hand a bob to the rider.
        const double frame = image_index;
        if (frame >= 0 && frame < static_cast<double>(ydiff.size()))
            for (oPlayer* p : with<oPlayer>())
                p->platydiff = ydiff[static_cast<size_t>(frame)];
    }
}

void oPlum::draw() {
    if (sprite_index != kEyes) {
        draw_self();
        return;
    }
    draw_sprite(kEyes, 0, x, y);
    struct Pupil {
        double x, y, reach;
    };
    // Each pupil shifts by its `reach` towards a point 24 pixels above the hero's y. With that
    // point straight to the right, the first goes from x - 5 to x - 2. Without a hero both stay
    // centred.
    for (Pupil p : {Pupil{x - 5.0, y + 10.0, 3}, Pupil{x + 5.0, y + 2.0, 1}}) {
        if (const oPlayer* hero = first<oPlayer>()) {
            const double d = point_direction(p.x, p.y, hero->x, hero->y - 24);
            p.x += lengthdir_x(p.reach, d);
            p.y += lengthdir_y(p.reach, d);
        }
        draw_sprite(kEyes, 1, static_cast<float>(p.x), static_cast<float>(p.y));
    }
}

// ---- the generator ----

namespace {
constexpr int kFirstPlum = 10, kRegrow = 40;
} // namespace

static KindRegistration<oPlumGenerator>
    reg_generator("oPlumGenerator", [](KindBuilder<oPlumGenerator>& k) {
        k.var("type", &oPlumGenerator::type)
            .var("myplum", &oPlumGenerator::myplum)
            .var("grow", &oPlumGenerator::grow);
        k.makes<oPlum>(); // of no known type, the plum keeps its own sprite
    });

void oPlumGenerator::create() {
    alarm[0] = kFirstPlum;
}

// The type is set in time for the plum's alarm1(), which create() armed for a step later. Given an
// unknown type, the plum keeps its default type 0 and that kind's sounds.
void oPlumGenerator::alarm0() {
    oPlum* plum = instance_create_layer<oPlum>(x, y, "Instances");
    myplum = plum->id;
    if (const PlumKind* k = kind_of_type(type)) {
        plum->sprite_index = k->growing;
        plum->type = type;
    }
    grow = 0;
}

void oPlumGenerator::step() {
    // Before the first plum `myplum` is -1, which names the generator itself: nothing is armed.
    if (!instance_exists(static_cast<int>(myplum)) && !flag(grow)) {
        // `grow` keeps the alarm from being wound back to 40 every step, which would hold the new
        // plum off for ever; alarm0() clears it.
        grow = 1;
        alarm[0] = kRegrow;
    }
}

void plum_generator_pictures(double type) {
    if (real_eq(type, 0)) sprite_art_make(spr_leaf);
    if (const PlumKind* k = kind_of_type(type)) {
        sprite_art_make(k->growing);
        sprite_art_make(k->hanging);
        if (k->floating >= 0) sprite_art_make(k->floating);
    }
}

void oPlumGenerator::room_start() {
    plum_generator_pictures(type);
}

void oPlumGenerator::draw() {
    if (!real_eq(type, 0)) return;
    draw_sprite_ext(spr_leaf, 0, x + 8, y - 8, 1, 1, image_angle, image_blend, image_alpha);
    draw_sprite_ext(spr_leaf, 0, x - 8, y - 12, -1, 1, image_angle, image_blend, image_alpha);
}

} // namespace kv
