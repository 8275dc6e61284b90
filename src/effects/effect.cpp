/*
 * Runs the one-shot effects and the thrown pieces. effect and effect_hud create an instance and
 * then give it its sprite; from there the instance looks after itself, going at begin_step if the
 * sprite has no frames and otherwise at the end of its animation. The thrown kinds take their
 * starting speeds in create, are carried by gravity or a pull of their own, and are destroyed once
 * they fall past a line or leave the view or room.
 */
#include "effects/effect.h"

#include <string>

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "ids/sprites.h"

namespace kv {

namespace {

// The one effect that runs on into a second sprite.
constexpr int kSprTwoPartFirst = spr_fx_blast;
constexpr int kSprTwoPartSecond = spr_fx_poof;
constexpr double kFlyPartGravity = 0.2;
constexpr double kFlyPartViewMargin = 64;
constexpr double kFlyPartFallBelowRoom = 320;
constexpr double kTingGravity = 0.1;
constexpr double kTingJumpSpeed = -5, kTingJumpGravity = 0.2;
constexpr double kBossPartGravity = 0.2;
constexpr double kRopestoneFall = 1, kRopestonePull = 0.1;

// Shared by both effect kinds.
void effect_animation_end(Instance& self) {
    // A blast turns into a poof here; when the poof ends the test no longer matches, so the second
    // end destroys the effect.
    if (self.sprite_index == kSprTwoPartFirst) {
        self.sprite_index = kSprTwoPartSecond;
        // Without this the poof would start from the frame the blast had reached.
        self.image_index = 0;
    } else {
        self.instance_destroy();
    }
}

// A sprite without frames never reaches its animation end: such an effect would stay for ever.
void drop_frameless(Instance& self) {
    if (self.image_number() > 0) return;
    show_debug_message(object_get_name(self.object_index) + ": sprite " +
                       std::to_string(self.sprite_index) + " has no frames; effect removed");
    self.instance_destroy();
}

} // namespace

void oEffect::begin_step() {
    // Tested here and not at creation, because the creator sets sprite_index only after the
    // instance exists.
    drop_frameless(*this);
}
void oEffect::animation_end() {
    effect_animation_end(*this);
}

void oEffectHud::begin_step() {
    drop_frameless(*this);
}
void oEffectHud::animation_end() {
    effect_animation_end(*this);
}

void oEffectHud::draw() {
    // The view's corner is added at each draw, so the effect keeps its place while the camera
    // moves: an x of 10 with the view at 300 is drawn at 310.
    draw_sprite(sprite_index, static_cast<int>(image_index), camera_get_view_x(view_camera0) + x,
                camera_get_view_y(view_camera0) + y);
}

void oEffect_ting::create() {
    image_speed = 0;
    // image_number itself may come up; the next advance shows it as the first frame.
    image_index = static_cast<float>(irandom(image_number()));
    // Negative is upwards. At a gravity of 0.1 a spark thrown at -4 stops rising after 40 steps,
    // one at -2 after 20.
    vspeed = static_cast<float>(random_range(-4, -2));
    hspeed = static_cast<float>(random_range(-2, 2));
    gravity = static_cast<float>(kTingGravity);
}

void oEffect_ting::outside_view() {
    instance_destroy();
}

void oTingJump::create() {
    vspeed = static_cast<float>(kTingJumpSpeed);
    gravity = static_cast<float>(kTingJumpGravity);
}

void oTingJump::step() {
    // Strictly greater, as y equals ystart at the start and the ting must not go before it has
    // risen.
    if (real_gt(y, ystart)) instance_destroy();
}

void oFlyPart::create() {
    image_speed = 0;
    vspeed = static_cast<float>(-random_range(3, 4));
    gravity = static_cast<float>(kFlyPartGravity);
    hspeed = static_cast<float>(random_range(-1, 1));
}

void oFlyPart::step() {
    if (rotate != 0) image_angle += static_cast<float>(rotate);
    if (!in_view(*this, kFlyPartViewMargin)) instance_destroy();
}

void oFlyPart::outside_room() {
    // This event keeps a piece that is above, beside or just under the room; in a room 1080 high
    // it destroys the piece only below 1400.
    if (real_gt(y, room_height() + kFlyPartFallBelowRoom)) {
        vspeed = 0;
        gravity = 0;
        instance_destroy();
    }
}

void oRedBossPart::create() {
    image_speed = 0;
    vspeed = static_cast<float>(-random_range(3, 4));
    gravity = static_cast<float>(kBossPartGravity);
}

void oRedBossPart::step() {
    // landed lets the bounce happen once; otherwise the piece would be thrown up again whenever it
    // is at or below landy and could not fall through.
    if (!(landed > 0.5) && real_ge(y, landy)) {
        landed = 1;
        vspeed = static_cast<float>(random_range(-3, -2));
    }
}

void oRedBossPart::outside_room() {
    instance_destroy();
}

// Made with the room it is made in: a room's code may drop one as the room starts.
void oRopestoneDone::create() {
    vspeed = static_cast<float>(kRopestoneFall);
    anim_make("anim_rope_done", anim_call(*this, spr_rope_parts, x, y, 1));
}
void oRopestoneDone::step() {
    // The pull adds to the starting speed of 1, so after 10 steps the stone falls at 2 a step.
    vspeed += static_cast<float>(kRopestonePull);
}
void oRopestoneDone::outside_room() {
    instance_destroy();
}

// Never mirrored, whatever image_xscale says.
void oRopestoneDone::draw() {
    anim_draw_self("anim_rope_done", *this, spr_rope_parts, 1);
}

static KindRegistration<oEffect> reg_effect("oEffect");
static KindRegistration<oEffectHud> reg_effect_hud("oEffectHud");
static KindRegistration<oEffect_ting> reg_effect_ting("oEffect_ting");
static KindRegistration<oTingJump> reg_ting_jump("oTingJump");
static KindRegistration<oFlyPart> reg_fly_part("oFlyPart", [](KindBuilder<oFlyPart>& k) {
    k.var("rotate", &oFlyPart::rotate);
});
static KindRegistration<oRedBossPart> reg_red_boss_part("oRedBossPart",
                                                        [](KindBuilder<oRedBossPart>& k) {
                                                            k.var("landed", &oRedBossPart::landed);
                                                            k.var("landy", &oRedBossPart::landy);
                                                        });
static KindRegistration<oRopestoneDone> reg_ropestone_done("oRopestoneDone");

void effect(double x, double y, int sprite, double depth, double xscale) {
    auto* e =
        instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y), "Instances");
    e->sprite_index = sprite;
    e->depth = depth;
    e->image_xscale = static_cast<float>(xscale);
}

void effect_hud(double x, double y, int sprite, double xscale) {
    auto* e = instance_create_layer<oEffectHud>(static_cast<float>(x), static_cast<float>(y),
                                                "Instances");
    e->sprite_index = sprite;
    e->image_xscale = static_cast<float>(xscale);
}

} // namespace kv
