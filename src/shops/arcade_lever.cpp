// The casino's lever, pulled by a punch from the left (the ride shot counts as a fist too), its
// pipe, and the flying ting. A pull costs 10 tings and starts the slot machine; with fewer the
// game master says so, and the lever stays pulled for the rest of the visit.
#include <array>

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "shops/arcade.h"
#include "story/dialogue.h"

namespace kv {

namespace {

constexpr int kSprTingPop = spr_fx_pickup;
constexpr double kFee = 10, kFeeItems = 10;
constexpr int kItemEvery = 3, kSparkles = 10;
constexpr float kSlotX = 160, kSlotY = 173;
constexpr double kItemSpeed = 4, kShrink = 0.1;

constexpr std::array<DialogueLine, 1> kTooPoor = {
    {{"GAMEMASTER",
      "SORRY, PAL. YOU DON'T HAVE ENOUGH TINGS TO PLAY THE GAME. COME BACK WHEN YOU GET MORE!"}}};

} // namespace

void oArcadeLever::create() {
    image_speed = 0;
    tings = kFeeItems;
    sprite_art_make(spr_lever_parts); // both its poses
}

void oArcadeLever::on_fist(oFist& fist) {
    if (fist.used > 0.5 || used > 0.5 || !real_eq(fist.dir, 1)) return;
    audio_play_sound(snd_pull, 1, false);
    image_speed = 1;
    used = 1;
    fist.strike();
    if (global.tings < kFee) {
        hand_dialogue(kTooPoor, 0);
        return;
    }
    global.tings -= kFee;
    for (oPictureGameroom* m : with<oPictureGameroom>()) {
        m->active = 1;
        m->alarm[0] = 10;
        m->alarm[1] = 60;
        m->text.clear();
    }
}

// The pulled lever plays 991, then 990, and comes to rest on the first frame of 991.
void oArcadeLever::animation_end() {
    if (sprite_index == spr_lever_right) {
        image_speed = 0;
        image_index = 0;
        sprite_index = spr_lever_left;
    } else if (sprite_index == spr_lever_left) {
        sprite_index = spr_lever_right;
    }
}

void oArcadeLever::draw() {
    if (!in_view(*this, 128)) return;
    const char* anim = sprite_index == spr_lever_left    ? "anim_lever_left"
                       : sprite_index == spr_lever_right ? "anim_lever_right"
                                                         : nullptr;
    if (!anim) return;
    AnimCall call = anim_call(*this, spr_lever_parts, x, y, image_xscale);
    anim_draw(anim, *this, call);
}

// The fee flight, kept as defined; nothing sets the lever's alarm 0.
void oArcadeLever::alarm0() {
    if (tings > 0) {
        alarm[0] = kItemEvery;
        instance_create_layer<oArcadeItem>(x - 32, y - 24, "Instances");
        tings -= 1;
    } else {
        tings = kFeeItems;
    }
}

void oArcadeItem::create() {
    image_index = static_cast<float>(irandom(image_number()));
}

void oArcadeItem::step() {
    if (real_eq(type, 0)) {
        move_towards_point(kSlotX, kSlotY, kItemSpeed);
        if (point_distance(x, y, kSlotX, kSlotY) < kItemSpeed) {
            speed = 0;
            x = kSlotX;
            y = kSlotY;
            image_xscale -= kShrink;
            image_yscale -= kShrink;
            if (real_le(image_xscale, 0)) instance_destroy();
        }
    } else if (real_eq(type, 1)) {
        oPlayer* hero = first<oPlayer>();
        if (!hero) return;
        const double tx = hero->x, ty = hero->y - 24;
        move_towards_point(tx, ty, kItemSpeed);
        if (point_distance(x, y, tx, ty) < kItemSpeed) {
            ting_sounds(-1);
            effect(x, y, kSprTingPop, -8, 1);
            for (int n = 0; n < kSparkles; ++n)
                instance_create_layer<oEffect_ting>(x, y, "Instances");
            instance_destroy();
        }
    }
}

namespace {
KindRegistration<oArcadeLever> reg_lever("oArcadeLever", [](KindBuilder<oArcadeLever>& k) {
    k.var("used", &oArcadeLever::used);
    k.var("tings", &oArcadeLever::tings);
    k.collision<oFist>(&oArcadeLever::on_fist);
});
KindRegistration<oArcadePipe> reg_pipe("oArcadePipe");
KindRegistration<oArcadeItem> reg_item("oArcadeItem", [](KindBuilder<oArcadeItem>& k) {
    k.var("type", &oArcadeItem::type);
});
} // namespace

} // namespace kv
