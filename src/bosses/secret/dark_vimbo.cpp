// The dark Vimbo: drifts in from where it was placed and parks at x 384 facing left, follows
// the hero's height 16 px above him and fires sparks on its shooting animation's frame 6; each
// hit (a rider's shot, which it leaves alone) arms a rapid burst. After the fifth hit it leaves
// to the right and after the tenth to the left, while swaying bullets sweep in from that edge;
// an excursion that does not start from its stand is skipped for good. Fifteen hits sink it,
// and 400 steps later the game moves on, or back to the boss lobby in a rush.
#include <array>
#include <cmath>
#include <optional>

#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/secret/secret_boss.h"
#include "bosses/secret/secret_rules.h"
#include "bosses/vexhollow/vexhollow_bosses.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "enemies/shots.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_skin.h"
#include "rides/mosquito_ride.h"
#include "story/transition.h"

namespace kv {

namespace {
constexpr int kSheetRider = spr_player_skin14, kSheetRiderAlt = spr_player_skin21,
              kSheetMosquito = spr_gnat_skin4;
constexpr int kSndVolley = snd_cast, kSndSpark = snd_spark, kSndHit = snd_enemy_hit,
              kSndDefeat = snd_defeat;
constexpr double kHp = 15, kFace = 18, kInvincible = 200;
constexpr float kPark = 384, kRightOut = 608, kLeftOut = -288;
constexpr double kFirstStand = 1, kLeavingRight = 2, kOffRight = 3, kBackFromRight = 4;
constexpr double kSecondStand = 5, kLeavingLeft = 7, kOffLeft = 8, kBeaten = 10;

// The rapid burst a hit arms, by hits taken: up to `below` hits, that many firings so far apart.
struct Burst {
    double below, shots, every;
};
constexpr std::array<Burst, 3> kBursts{{{5, 5, 30}, {10, 10, 5}, {1e9, 15, 5}}};

// The rider's part sheet of the fight at hand: never the hero's own skin.
int rider_sheet() {
    if (!harder_fight()) return real_eq(global.skin, 14) ? kSheetRiderAlt : kSheetRider;
    return real_eq(global.skin, 21) ? kSheetRider : kSheetRiderAlt;
}

// Its three poses, drawn from the rider's sheet on the dark mosquito.
void pose_pictures() {
    AnimCall call;
    call.sheet = rider_sheet();
    call.sheet2 = kSheetMosquito;
    for (const char* anim : {"anim_kavgnat_idle", "anim_kavgnat_shoot", "anim_kavgnat_hurt"})
        anim_make(anim, call);
}

KindRegistration<oDarkVimbo> reg("oDarkVimbo", [](KindBuilder<oDarkVimbo>& k) {
    k.pictures(pose_pictures);
    k.var("inviTimer", &oDarkVimbo::inviTimer)
        .var("subPhase", &oDarkVimbo::subPhase)
        .var("phase", &oDarkVimbo::phase)
        .var("fastShoot", &oDarkVimbo::fastShoot)
        .var("fastTime", &oDarkVimbo::fastTime)
        .var("swayTimes", &oDarkVimbo::swayTimes)
        .var("partSet", &oDarkVimbo::partSet, SpriteSort::part_sheet);
    k.collision<oVimbo_shot>(&oDarkVimbo::on_shot);
    k.makes<oSparkleshot, oSwaybullet>();
});

bool in(double v, double a) {
    return real_eq(v, a);
}

// The animation of its pose, or null for a sprite that has none.
const char* pose_anim(const oDarkVimbo& self) {
    return self.sprite_index == spr_kavgnat_shoot  ? "anim_kavgnat_shoot"
           : self.sprite_index == spr_kavgnat_idle ? "anim_kavgnat_idle"
           : self.sprite_index == spr_kavgnat_hurt ? "anim_kavgnat_hurt"
                                                   : nullptr;
}

// Its poses are the hero's ride, whose parts lie behind and above the point they are drawn
// about; its box is centred on its position, so the figure is drawn this far ahead and lower,
// the rider and the dark mosquito's eyes over the box that hurts.
constexpr double kFigureAhead = 24, kFigureLower = 4;

// The call its pose is drawn with: the rider from its part sheet on the dark mosquito.
AnimCall pose_call(const oDarkVimbo& self) {
    AnimCall call;
    call.xscale = self.image_xscale;
    call.yscale = self.image_yscale;
    call.angle = self.image_angle;
    call.colour = c_white;
    call.alpha = self.image_alpha;
    call.sheet = static_cast<int>(self.partSet);
    call.sheet2 = kSheetMosquito;
    call.shift_x = kFigureAhead * self.image_xscale;
    call.shift_y = kFigureLower * self.image_yscale;
    return call;
}
} // namespace

void oDarkVimbo::create() {
    image_xscale = -1;
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
    hspeed = 1;
    partSet = kSheetRider;
    alarm[5] = 1200;
}

void oDarkVimbo::step() {
    partSet = rider_sheet();
    if (in(subPhase, 0) && x + hspeed >= kPark) {
        hspeed = 0;
        x = kPark;
        subPhase = kFirstStand;
        alarm[0] = 60;
    }
    if (in(subPhase, kBackFromRight) && x + hspeed <= kPark) {
        hspeed = 0;
        x = kPark;
        subPhase = kSecondStand;
        alarm[0] = 60;
    }
    if (!in(subPhase, kBeaten)) {
        const oPlayer* hero = first<oPlayer>();
        if (hero && (in(subPhase, kFirstStand) || in(subPhase, kSecondStand))) {
            const double v = y <= hero->y - 16 ? vspeed + 0.2 : vspeed - 0.2;
            vspeed = static_cast<float>(clamp(v, -3, 3));
        } else {
            vspeed = static_cast<float>(lerp(vspeed, 0, 0.1));
        }
    } else {
        vspeed += 0.01f;
        auto* e = instance_create_layer<oEffect>(static_cast<float>(x + random_range(-32, 32)),
                                                 static_cast<float>(y + random_range(-32, 32)),
                                                 "Instances");
        e->vspeed = static_cast<float>(random_range(-4, 4));
        e->hspeed = static_cast<float>(random_range(-4, 4));
        e->sprite_index = spr_fx_puff;
        e->depth = -10;
    }
    if (in(subPhase, kLeavingRight)) {
        if (x < kRightOut) {
            hspeed += 0.2f;
        } else {
            hspeed = 0;
            subPhase = kOffRight;
            swayTimes = harder_fight() ? 10 : 6;
            alarm[1] = 30;
        }
    }
    if (in(subPhase, kLeavingLeft)) {
        if (x <= kLeftOut) {
            hspeed = 0;
            subPhase = kOffLeft;
            swayTimes = harder_fight() ? 10 : 6;
            alarm[2] = 30;
        } else {
            hspeed -= 0.2f;
        }
    }
    if (sprite_index == spr_kavgnat_shoot && real_eq(image_index, 6)) {
        auto* s = instance_create_layer<oSparkleshot>(x - 53, y + 10, "Instances");
        s->dirx = -1;
        s->movespeed = 5;
        audio_play_sound(kSndSpark, 1, false);
    }
    // The blink runs by the clock: a tenth of a second shown, a tenth hidden. Beaten, the timer
    // stands and the blinking never ends.
    if (inviTimer <= 0) {
        image_alpha = 1;
    } else {
        image_alpha =
            static_cast<long long>(kv::round(current_time() / 100)) % 2 == 0 ? 1.0f : 0.0f;
        if (!in(subPhase, kBeaten)) inviTimer -= 1;
    }
    if (instance_exists<oPlayer>() && !in(subPhase, kBeaten) && place_meeting<oPlayer>(x, y))
        hurtplayer();
}

void oDarkVimbo::alarm0() {
    sprite_set_framed(*this, spr_kavgnat_shoot, 0);
    if (fastShoot <= 0) {
        alarm[0] = static_cast<int>(80 - 2 * phase);
    } else {
        alarm[0] = static_cast<int>(fastTime);
        fastShoot -= 1;
    }
}

// A pair of swaying bullets from an edge at the hero's height; with no hero the excursion
// stops there for good.
void oDarkVimbo::volley(float from_x, float hspd, int again, double back_sub, float back_hspeed) {
    const oPlayer* hero = first<oPlayer>();
    if (!hero) return;
    audio_play_sound(kSndVolley, 1, false);
    const float spread = harder_fight() && in(std::fmod(swayTimes, 2), 0) ? 6.0f : 3.0f;
    for (float vs : {-spread, spread}) {
        auto* b = instance_create_layer<oSwaybullet>(from_x, hero->y, "Instances");
        b->hspeed = hspd;
        b->vspeed = vs;
    }
    swayTimes -= 1;
    if (!in(swayTimes, 0)) {
        alarm[again] = harder_fight() ? 50 : 80;
    } else {
        subPhase = back_sub;
        hspeed = back_hspeed;
    }
}

void oDarkVimbo::alarm1() {
    volley(480, -3, 1, kBackFromRight, -2);
}

void oDarkVimbo::alarm2() {
    volley(0, 3, 2, 0, 2);
}

void oDarkVimbo::alarm3() {
    global.savepos = {0, 0};
    if (!boss_rush_hand_back()) transition_in(rooms::Final2);
}

// Waits for the boss to stand, then arms the burst of its hit count.
void oDarkVimbo::alarm4() {
    if (!in(subPhase, kFirstStand) && !in(subPhase, kSecondStand)) {
        alarm[4] = 1;
        return;
    }
    for (const Burst& b : kBursts) {
        if (phase < b.below) {
            fastShoot = b.shots;
            fastTime = b.every;
            return;
        }
    }
}

void oDarkVimbo::alarm5() {
    if (!instance_exists<oItemSkin>() || instance_exists<oBossrushController>()) return;
    for (oItemSkin* s : with<oItemSkin>())
        s->hspeed = -5;
}

// Every oBossStats takes the first one's health less one. Without a bar the hit counts for the
// rhythm but cannot end the fight (one log line).
void oDarkVimbo::on_shot(oVimbo_shot&) {
    if (inviTimer > 0) return;
    alarm[0] = -1;
    alarm[4] = 1;
    sprite_set_framed(*this, spr_kavgnat_hurt, 0);
    inviTimer = kInvincible;
    phase += 1;
    const std::optional<double> hp = boss_hp();
    if (!hp) {
        static bool logged = false;
        if (!logged) show_debug_message("oDarkVimbo: hit with no oBossStats; the fight cannot end");
        logged = true;
    } else {
        for (oBossStats* b : with<oBossStats>())
            b->hp = *hp - 1;
    }
    audio_play_sound(kSndHit, 1, false);
    if (hp && *hp - 1 <= 0) {
        subPhase = kBeaten;
        stop_all_music();
        alarm[3] = 400;
        audio_play_sound(kSndDefeat, 1, false);
    }
}

void oDarkVimbo::animation_end() {
    const int ended = sprite_index;
    if (ended == spr_kavgnat_shoot) {
        sprite_set_framed(*this, spr_kavgnat_idle, 0);
    } else if (ended == spr_kavgnat_hurt) {
        sprite_set_framed(*this, spr_kavgnat_idle, 0);
        if (in(subPhase, kBeaten)) return;
        if (in(phase, 5) && in(subPhase, kFirstStand))
            subPhase = kLeavingRight;
        else if (in(phase, 10) && in(subPhase, kSecondStand))
            subPhase = kLeavingLeft;
        else
            alarm[0] = 30;
    }
}

void oDarkVimbo::draw() {
    if (const char* anim = pose_anim(*this)) anim_draw(anim, *this, pose_call(*this));
}

void oDarkVimbo::room_start() {
    if (const char* anim = pose_anim(*this)) anim_make(anim, pose_call(*this));
}

} // namespace kv
