/*
 * Liquid::step moves a surface of water or lava, drowns a hero who is too deep and turns the
 * bobbing round. At room start each surface lays copies across the room, and these take their
 * height from it in their end step, after the surface has moved, so the row stays level. Water and
 * lava fill the view below the surface with a plain rectangle before drawing their own strip. The
 * speeds can be set from elsewhere through the set_liquid_speeds hook.
 */
#include "level/liquids/liquids.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "platforms/planted_lily.h"
#include "rides/ride_cameras.h"

namespace kv {

namespace {
constexpr double kBobBand = 48, kBobTurn = 0.01;
constexpr int kWaterStride = 101, kLavaStride = 64, kLavaPieceStride = 128;
constexpr int kSheetLava = spr_lava_parts, kSheetLavaDark = spr_lava_dark_parts;

struct View {
    float x, y, w, h;
};
View view() {
    return {camera_get_view_x(view_camera0), camera_get_view_y(view_camera0),
            camera_get_view_width(view_camera0), camera_get_view_height(view_camera0)};
}

// The line every strip copy and lava piece follows: the first water, else the first lava.
void follow_liquid(Instance& self) {
    if (const oWater* w = first<oWater>())
        self.y = w->y;
    else if (const oLava* l = first<oLava>())
        self.y = l->y;
}
} // namespace

void Liquid::step() {
    // After a victory the surface stands still and can drown nobody.
    if (!(global.victory > 0.5)) {
        x += static_cast<float>(xspeed);
        y += static_cast<float>(yspeed);
        if (oPlayer* h = first<oPlayer>(); h && real_gt(h->y - 24.0, y + drown_line()) &&
                                           !(h->drown > 0.5) && !(h->bossVictory > 0.5)) {
            // `drown` is still unset here and is set below, so the splash and the loss of health
            // happen once per hero.
            drown_effects(*h);
            global.healthCurrent = 0;
            global.healthBonus = 0;
            h->drown = 1;
        }
    }
    // The bobbing runs even after a win: outside the band the speed turns back.
    if (updown > 0.5) {
        // Beyond 48 pixels from the start the speed changes by 0.01 a step. A surface leaving the
        // band at speed 1 needs 100 steps and about 50 more pixels to turn. Inside the band the
        // speed is left alone, so a surface at rest there stays at rest.
        if (real_le(y, ystart - kBobBand)) yspeed = clamp(yspeed + kBobTurn, -1, 1);
        if (real_ge(y, ystart + kBobBand)) yspeed = clamp(yspeed - kBobTurn, -1, 1);
    }
}

void Liquid::collide_stopper(oWaterstopper& stopper) {
    yspeed = 0;
    // The stopper is used up, so a speed given later can move the liquid on.
    stopper.instance_destroy();
}

void oWater::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oWater::drown_effects(Instance& hero) {
    effect(hero.x, y + 16, spr_fx_splash, -15, 1);
    sound_here(snd_splash, hero.x, hero.y, false, 1);
}

void oWater::room_start() {
    // The surface itself covers the first stretch, so copies start at 1. The division keeps its
    // fraction: a room 1000 wide gives 9.9 and copies 1 to 9, where a whole-number 9 would leave
    // out the last.
    const double n = room_width() / static_cast<double>(kWaterStride);
    for (int i = 1; i < n; ++i) {
        Instance* d =
            instance_create_layer(x + kWaterStride * i, y, "Instances", kind_of<oWaterDummy>());
        d->sprite_index = sprite_index;
        d->image_alpha = image_alpha;
    }
}

void oWater::draw() {
    const View v = view();
    // With the surface below the view there is nothing to fill.
    if (y < v.y + v.h) {
        if (sprite_index == spr_water_blue)
            draw_set_colour(make_colour_rgb(9, 56, 152));
        else if (sprite_index == spr_water_black)
            draw_set_colour(make_colour_rgb(0, 0, 0));
        else if (sprite_index == spr_water_green)
            draw_set_colour(make_colour_rgb(0, 81, 65));
        draw_set_alpha(image_alpha);
        draw_rectangle(x, y + 1, v.x + v.w, v.y + v.h, false);
        // Put back to 1 so that later drawing does not take on the water's transparency.
        draw_set_alpha(1);
    }
    draw_self(); // the draw colour is left as the fill set it
}

void oLava::create() {
    // Lava does not animate its own sprite: the frame chooses the colour, 0 for the bright lava
    // and 1 for the dark.
    image_index = 0;
    image_speed = 0;
}

void oLava::room_start() {
    const double n = room_width() / static_cast<double>(kLavaStride);
    for (int i = 1; i < n; ++i) {
        Instance* d =
            instance_create_layer(x + kLavaStride * i, y, "Instances", kind_of<oWaterDummy>());
        d->sprite_index = sprite_index;
        // The copy's create event has already picked a random frame, so the lava's own frame and a
        // speed of 0 are set over it.
        d->image_index = image_index;
        d->image_speed = 0;
    }
    const int sheet = image_index == 1 ? kSheetLavaDark : kSheetLava;
    const double m = room_width() / static_cast<double>(kLavaPieceStride);
    oLavaDummy* piece = nullptr;
    // One piece more than the width needs: a room 1280 wide gets 11, at offsets 0 to 1280.
    for (int i = 0; i < m + 1; ++i) {
        piece = instance_create_layer<oLavaDummy>(x + kLavaPieceStride * i, y, "Instances");
        piece->spriteParts = sheet;
    }
    // The pieces, made here, get no room start of their own: their part sheet (a few small
    // parts, each piece showing a random frame of the bubbling) is made here with the room, not
    // in its first step, and their animation is read here.
    sprite_art_make(sheet);
    if (piece) anim_make("anim_lava", anim_call(*piece, sheet, piece->x, piece->y, 1));
}

void oLava::draw() {
    const View v = view();
    if (y < v.y + v.h) {
        if (image_index == 0)
            draw_set_colour(make_colour_rgb(194, 57, 14));
        else if (image_index == 1)
            draw_set_colour(make_colour_rgb(52, 0, 0));
        draw_rectangle(v.x, y, v.x + v.w, v.y + v.h, false);
    }
    draw_self();
}

void oWaterDummy::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oWaterDummy::end_step() {
    follow_liquid(*this);
}

void oLavaDummy::create() {
    image_index = static_cast<float>(irandom(image_number()));
    // A default only; the lava's room start replaces it with the sheet that matches its frame.
    spriteParts = kSheetLava;
}

void oLavaDummy::end_step() {
    follow_liquid(*this);
}

void oLavaDummy::draw() {
    if (!in_view(*this, 128)) return;
    anim_draw_self("anim_lava", *this, static_cast<int>(spriteParts), 1);
}

template <class T> void register_liquid(KindBuilder<T>& k) {
    // These members are declared in Liquid, so their pointers are cast to the kind being
    // registered.
    k.var("xspeed", static_cast<double T::*>(&Liquid::xspeed))
        .var("yspeed", static_cast<double T::*>(&Liquid::yspeed))
        .var("updown", static_cast<double T::*>(&Liquid::updown));
    k.template collision<oWaterstopper>(
        static_cast<void (T::*)(oWaterstopper&)>(&Liquid::collide_stopper));
}

template <class T> void register_dummy(KindBuilder<T>& k) {
    k.var("xspeed", &T::xspeed).var("yspeed", &T::yspeed);
}

static KindRegistration<oWater> reg_water("oWater", register_liquid<oWater>);
static KindRegistration<oLava> reg_lava("oLava", register_liquid<oLava>);
static KindRegistration<oWaterstopper> reg_stopper("oWaterstopper");
static KindRegistration<oWaterDummy> reg_water_dummy("oWaterDummy", register_dummy<oWaterDummy>);
static KindRegistration<oLavaDummy> reg_lava_dummy("oLavaDummy", [](KindBuilder<oLavaDummy>& k) {
    register_dummy(k);
    k.var("spriteParts", &oLavaDummy::spriteParts, SpriteSort::part_sheet);
});

namespace {

// Sets both liquids alike. The copies are left out because they follow the surface's height, not a
// speed.
void move_liquids(double xspeed, double yspeed) {
    for (oWater* l : with<oWater>()) {
        l->xspeed = xspeed;
        l->yspeed = yspeed;
    }
    for (oLava* l : with<oLava>()) {
        l->xspeed = xspeed;
        l->yspeed = yspeed;
    }
}

const HookSetting set_move_liquids(set_liquid_speeds, move_liquids);

} // namespace

} // namespace kv
