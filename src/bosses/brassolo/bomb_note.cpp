// The bomb note and the mini note the saxophone boss blows. The bomb note flies by the engine's
// motion: an air burst throws eight mini notes out in a star; on tile 1 it blows up where it
// lands, hurting the hero within 80 pixels either side for 19 steps (its alarm 3 is set by
// alarm 2 and so fires one step before its count).
#include <array>

#include "animation/animation.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/brassolo/brassolo_rules.h"
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

using namespace brassolo;

namespace {

constexpr int kRed = 255;
constexpr int kBlinkEvery = 10, kBlastStep = 10;
constexpr double kBlastDepth = -10;
constexpr double kBlastReach = 80, kBlastAbove = 8, kBlastBelow = 16;
constexpr double kNearBlast = 32, kFarBlast = 64;
constexpr TileValue kPlainSolid = tile_solid; // the tile number a bomb lands on

struct Speed {
    float v, h;
};
// The burst's mini notes, in the order they are made.
constexpr std::array<Speed, 8> kBurstNotes{{
    {1, 0},
    {-1, 0},
    {0, 1},
    {0, -1},
    {0.7f, 0.7f},
    {-0.7f, 0.7f},
    {0.7f, -0.7f},
    {-0.7f, -0.7f},
}};

void blast_at(double x, double y) {
    effect(x, y, kBurst, kBlastDepth, 1);
}

KindRegistration<oBadNoteBomb> reg_bomb("oBadNoteBomb", [](KindBuilder<oBadNoteBomb>& k) {
    k.var("bomb", &oBadNoteBomb::bomb);
});
KindRegistration<oBadNoteMini> reg_mini("oBadNoteMini");

} // namespace

void oBadNoteBomb::create() {
    gravity = 0.1f;
    vspeed = -4;
}

HurtRect oBadNoteBomb::blast_zone() const {
    return {x - kBlastReach, y - kBlastAbove, x + kBlastReach, y + kBlastBelow};
}

void oBadNoteBomb::step() {
    if (const oPlayer* hero = first<oPlayer>()) {
        if (place_meeting<oPlayer>(x, y) && real_eq(hero->inviTimer, 0)) hurtplayer();
        if (flag(bomb) && collision_rectangle<oPlayer>(blast_zone(), this)) hurtplayer();
    }
    if (tile_at(x, y, kPlainSolid) && !flag(bomb)) {
        blast_at(x, y);
        sound(kSndHit);
        speed = 0;
        gravity = 0;
        visible = false;
        alarm[2] = kBlastStep;
        bomb = 1;
    }
}

void oBadNoteBomb::alarm0() {
    blast_at(x, y);
    sound(kSndHit);
    for (const Speed& s : kBurstNotes) {
        auto* mini = instance_create_layer<oBadNoteMini>(x, y, "Instances");
        mini->vspeed = s.v;
        mini->hspeed = s.h;
    }
    instance_destroy();
}

void oBadNoteBomb::alarm1() {
    image_blend = image_blend != c_white ? c_white : kRed;
    alarm[1] = kBlinkEvery;
}

void oBadNoteBomb::alarm2() {
    blast_at(x + kNearBlast, y);
    blast_at(x - kNearBlast, y);
    alarm[3] = kBlastStep;
}

void oBadNoteBomb::alarm3() {
    blast_at(x + kFarBlast, y);
    blast_at(x - kFarBlast, y);
    instance_destroy();
}

void oBadNoteBomb::draw() {
    AnimCall call = anim_call(*this, spr_badnote1_parts, x, y, image_xscale);
    call.colour = image_blend;
    anim_draw("anim_bombnote", *this, call);
}

void oBadNoteMini::step() {
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    if (hspeed > 0)
        image_xscale = 1;
    else if (hspeed < 0)
        image_xscale = -1;
}

void oBadNoteMini::outside_room() {
    instance_destroy();
}

} // namespace kv
