#include "level/furniture.h"

#include "engine/audio.h"
#include "engine/kind.h"
#include "engine/maths.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/scripts.h"
#include "game/sound.h"
#include "hero/player.h"
#include "items/tings.h"

namespace kv {

namespace {
KindRegistration<oPinkring> reg_pinkring("oPinkring",
                                       [](KindBuilder<oPinkring>& k) { k.var("active", &oPinkring::active); });
KindRegistration<oPinkring_sick, oPinkring> reg_pinkring_sick("oPinkring_sick");
KindRegistration<oFullRing> reg_fullring("oFullRing");
KindRegistration<oGlimmet> reg_glimmet("oGlimmet");
KindRegistration<oTing_special> reg_ting_special("oTing_special", [](KindBuilder<oTing_special>& k) {
    k.var("canCollect", &oTing_special::canCollect).var("spd", &oTing_special::spd);
});
KindRegistration<oMedallionpiece> reg_medallion_piece("oMedallionpiece", [](KindBuilder<oMedallionpiece>& k) {
    k.var("up", &oMedallionpiece::up);
});

constexpr double kGlimmetGravity = 0.1;

constexpr int kCheatPims = 5;
constexpr int kSprPim = 1003, kSprPickup = 1076, kSprSparkle = 1074;
constexpr int kSndPim = 37;
constexpr double kTingAimAbove = 8, kTingHomingGain = 0.5;
constexpr double kTingDrag = 0.01;  // taken off each speed component every step

constexpr double kPieceRise = -0.75, kPieceSpin = 10, kPieceGrow = 0.01, kPieceShrink = 0.1;
constexpr int kPieceGrowSteps = 120;

// Slows one speed component towards rest; 0 stays 0.
float drag(float v) { return static_cast<float>(v - sign(v) * kTingDrag); }
}  // namespace

RingSwing* ring_swing(int id) {
    if (auto* r = instance_find<oPinkring>(id)) return r;
    if (auto* r = instance_find<oFullRing>(id)) return r;
    return nullptr;
}

void oGlimmet::create() {
    depth = -17;
    vspeed = static_cast<float>(random_range(-5, -3));
    gravity = static_cast<float>(kGlimmetGravity);
}

void oTing_special::create() {
    canCollect = 0;
    spd = 1;
    image_index = static_cast<float>(irandom(image_number()));
    depth = -9;
    if (global.cheat[kCheatPims] == 1) sprite_set_framed(*this, kSprPim, 0);
}

void oTing_special::alarm0() { canCollect = 1; }

void oTing_special::step() {
    // The hero, else its victory pose; with neither the ting only drifts.
    int goal_kind = kind_of<oPlayer>();
    Instance* goal = first<oPlayer>();
    if (!goal) {
        goal_kind = kind_of<oPlayerWin>();
        goal = first<oPlayerWin>();
    }
    if (goal && canCollect > 0.5) {
        move_towards_point(goal->x, goal->y - kTingAimAbove, spd);
        spd += kTingHomingGain;
        if (place_meeting(x, y, goal_kind)) {
            if (global.cheat[kCheatPims] == 1) audio_play_sound(kSndPim, 1, false);
            else ting_sounds(-1);
            count_ting();
            effect(x, y, kSprPickup, -8, 1);
            ting_sparks(x, y);
            instance_destroy();
            return;
        }
    }
    hspeed = drag(hspeed);
    vspeed = drag(vspeed);
}

void oMedallionpiece::create() {
    depth = -8;
    vspeed = static_cast<float>(kPieceRise);
    image_speed = 0;
    image_index = 1;
    up = 1;
    alarm[0] = kPieceGrowSteps;
}

void oMedallionpiece::alarm0() { up = 0; }

void oMedallionpiece::step() {
    image_angle += static_cast<float>(kPieceSpin);
    if (up == 1) {
        image_xscale += static_cast<float>(kPieceGrow);
        image_yscale += static_cast<float>(kPieceGrow);
    } else {
        image_xscale -= static_cast<float>(kPieceShrink);
        image_yscale -= static_cast<float>(kPieceShrink);
        if (image_xscale <= 0) {
            effect(x, y, kSprSparkle, -8, 1);
            instance_destroy();
        }
    }
}

}  // namespace kv
