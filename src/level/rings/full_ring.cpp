#include "level/rings/full_ring.h"

#include "core/globals.h"
#include "core/scripts.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr int kSprLink = spr_fx_sparkle;
constexpr double kRadius = 64, kCloseIn = 2, kBelow = 24;
constexpr double kSpinGain = 0.2, kSpinMax = 5, kTurn = 360, kLaunchLean = 10;
constexpr double kLinkStep = 8, kHeadAbove = 24;
constexpr int kSparkleSteps = 40;
constexpr double kSkinChain = 4;

bool holds(const oFullRing& r, const oPlayer& h) {
    return h.ring > 0.5 && h.ringId == r.id;
}

// The chain skin, with its effects on, draws the links to the hero from its fist sheet.
bool chain_links() {
    return global.skin == kSkinChain && global.skin_effects == 1;
}

// It shows its free look from its first step on, and the links of its chain while it holds the
// hero.
void ring_pictures() {
    sprite_art_make(spr_full_ring_free);
    sprite_art_make(chain_links() ? spr_fist_skin4 : kSprLink);
}
} // namespace

void oFullRing::create() {
    t = 0;
    tp = 0;
    launchdir = 0;
    image_index = static_cast<float>(irandom(image_number()));
}

// A sparkle every 40 steps once armed. Nothing arms it, so full rings show none.
void oFullRing::alarm0() {
    effect(x + random_range(-8, 8), y + random_range(-16, 16), kSprLink, -2, 1);
    alarm[0] = kSparkleSteps;
}

void oFullRing::step() {
    oPlayer* h = first<oPlayer>();
    if (!h) return;
    if (holds(*this, *h)) {
        depth = -2;
        if (dis > kRadius) dis -= kCloseIn;
        if (dis < kRadius) dis += kCloseIn;
        playerhere = 1;
        const double px = x + dis * dsin(t), py = y + kBelow + dis * dcos(t);
        launchdir = point_direction(h->x, h->y, px, py) - kLaunchLean * dir;
        h->x = static_cast<float>(px);
        h->y = static_cast<float>(py);
        tp = clamp(tp + kSpinGain * dir, -kSpinMax, kSpinMax);
        t += tp;
        if (real_le(t, -kTurn)) {
            t += kTurn;
            audio_play_sound(snd_full_ring_turn, 1, false);
        }
        if (real_ge(t, kTurn)) {
            t -= kTurn;
            audio_play_sound(snd_full_ring_turn, 1, false);
        }
        h->sprite_index = spr_player_jump_spin;
        sprite_set_framed(*this, spr_full_ring_holding, 0);
        return;
    }
    depth = -1;
    if (playerhere == 1) {
        tp = 0;
        playerhere = 0;
        h->speed = 0;
    }
    // The angle follows the hero, so that a catch starts the spin where the hero is.
    const double d = point_direction(x, y, h->x, h->y);
    if (h->x <= x)
        t = d - 270;
    else if (d > 270 && d < 360)
        t = d - 270;
    else
        t = d + 90;
    sprite_set_framed(*this, spr_full_ring_free, 0);
}

void oFullRing::collide_fist(oFist& fist) {
    fist.spark();
    fist.instance_destroy();
    oPlayer* h = first<oPlayer>();
    if (!h) return;
    h->ring = 1;
    h->onGround = 0;
    h->running = 0;
    h->xspeed = 0;
    h->yspeed = 0;
    h->ringId = id;
    h->onIce = 1;
    h->ledge = 0;
    h->justringed = 1;
    h->sprite_index = spr_player_jump_run;
    h->image_angle = static_cast<float>(t);
    audio_play_sound(snd_catch, 1, false);
    // From the left the spin starts one way; from the right or straight below, the other.
    dir = h->x < x ? 1 : -1;
    tp = 2 * dir;
    dis = point_distance(x, y, h->x, h->y);
    h->end_hover();
}

void oFullRing::draw() {
    draw_self();
    const oPlayer* h = first<oPlayer>();
    if (!h || !holds(*this, *h)) return;
    const double hx = h->x, hy = h->y - kHeadAbove;
    const double a = point_direction(x, y, hx, hy);
    const double d = distance_to_point(hx, hy);
    for (i = 0; i < d / kLinkStep; ++i) {
        const float lx = static_cast<float>(x + lengthdir_x(kLinkStep * i, a));
        const float ly = static_cast<float>(y + lengthdir_y(kLinkStep * i, a));
        if (chain_links())
            draw_sprite(spr_fist_skin4, static_cast<int>(2 + global.fistType), lx, ly);
        else
            draw_sprite(kSprLink, static_cast<int>(image_index), lx, ly);
    }
}

static KindRegistration<oFullRing> reg("oFullRing", [](KindBuilder<oFullRing>& k) {
    k.var("t", static_cast<double oFullRing::*>(&RingSwing::t))
        .var("tp", static_cast<double oFullRing::*>(&RingSwing::tp))
        .var("launchdir", static_cast<double oFullRing::*>(&RingSwing::launchdir))
        .var("dir", &oFullRing::dir)
        .var("dis", &oFullRing::dis)
        .var("xdiff", &oFullRing::xdiff)
        .var("playerhere", &oFullRing::playerhere)
        .var("i", &oFullRing::i);
    k.collision<oFist>(&oFullRing::collide_fist);
    k.pictures(ring_pictures);
});

} // namespace kv
