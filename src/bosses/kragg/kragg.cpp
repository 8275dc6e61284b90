// The arena fight at the end of the Caves' fourth level, and Kragg's dying figure.
#include "bosses/kragg/kragg.h"

#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/kragg/kragg_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/background.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "rides/rock_plum.h"
#include "save/achievements.h"
#include "save/best_times.h"

namespace kv {

using namespace kragg;

namespace {
constexpr double kHp = 8, kFace = 11;
constexpr int kLevel = 19;
constexpr int kReturnAlarm = 600;
constexpr double kWalkSpeed = -2;
constexpr double kOffLeft = -160, kWaitX = 480; // past the left edge he waits at the right
constexpr double kPlumX = 32, kPlumY = -32;
constexpr double kShake = 4;
constexpr double kStompFrame = 28;
constexpr double kTailWait = 100, kHardTailWait = 60;
// Compared with `phase`, the hits taken so far: the aiming scissor comes from the fourth hit on,
// the longer volley from the sixth.
constexpr double kManyBallsPhase = 6, kScissor2Phase = 4;

// What the fight brings out after his first pose: his whole sheet for the fight at hand (every
// attack, the hurt, the tail strikes and his death), his scissors, blue balls and tails and the
// plum his stomp drops.
void fight_pictures() {
    sprite_art_make(sheet());
}

KindRegistration<oKragg> reg("oKragg", [](KindBuilder<oKragg>& k) {
    k.pictures(fight_pictures);
    k.makes<oKraggScissor, oKraggScissor2, oBlueball, oKraggTail, oRockplum>();
    k.var("xspeed", &oKragg::xspeed);
    k.var("phase", &oKragg::phase);
    k.var("tails", &oKragg::tails);
    k.var("repeatshot", &oKragg::repeatshot);
    k.var("partSet", &oKragg::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oKragg::on_fist);
    k.collision<oKraggScissor>(&oKragg::on_scissor);
    k.collision<oKraggScissor2>(&oKragg::on_scissor2);
    k.collision<oBlueball>(&oKragg::on_ball);
});

KindRegistration<oKraggDie> reg_die("oKraggDie", [](KindBuilder<oKraggDie>& k) {
    k.var("partSet", &oKraggDie::partSet, SpriteSort::part_sheet);
});

void destroy_scissors() {
    for (oKraggScissor* s : with<oKraggScissor>())
        s->instance_destroy();
    for (oKraggScissor2* s : with<oKraggScissor2>())
        s->instance_destroy();
}

// Footsteps fall on these four frames. The walk is played with image_speed -1, so they are met
// from 47 down to 1.
bool walk_frame(const Instance& self) {
    return in_state(self, kWalk) &&
           (at_frame(self, 1) || at_frame(self, 17) || at_frame(self, 31) || at_frame(self, 47));
}
} // namespace

// Starts the cycle that the alarms and animation_end pass between them: throw, catch, shoot, and
// after 30 idle steps throw again. A blue ball's hit breaks into it through on_ball.
void oKragg::create() {
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
    partSet = sheet();
    alarm[2] = 60;
}

void oKragg::step() {
    if (walk_frame(*this)) sound_here(kSndStep, x, y, false, 1);
    if (instance_exists<oPlayer>() && place_meeting<oPlayer>(x, y)) hurtplayer();
    x += static_cast<float>(xspeed);
    // The scissor stays visible until the catching hand closes on it. The test is "at or past" the
    // frame, so it also clears scissors on the animation's later frames.
    if (in_state(*this, kCatch) && real_ge(image_index, kCatchFrame)) destroy_scissors();
    if (in_state(*this, kShoot3) && at_frame(*this, kBallFrame)) {
        throw_ball(*this);
        // Rewinding to frame 2 plays the throw again. With repeatshot at 3 the ball frame is met
        // four times, leaving 2, 1, 0 and 0, so four balls fly before the animation may end.
        if (real_gt(repeatshot, 0)) {
            image_index = 2;
            repeatshot -= 1;
        }
    }
    if (in_state(*this, kStomp) && at_frame(*this, kStompFrame)) {
        instance_create_layer<oRockplum>(static_cast<float>(kPlumX), static_cast<float>(kPlumY),
                                         "Instances");
        sound(kSndStomp);
        for (oBackground* b : with<oBackground>()) {
            b->shake = kShake;
            b->alarm[0] = 1;
        }
    }
    // Coming home from the right at 2 pixels a step, he lands in this 2 pixel window once: with
    // xstart 300, a step from 303 to 301 snaps him to 300. The strict lower bound keeps it from
    // firing again while he stands there, or when he sets off to the left.
    if (real_gt(x, xstart) && real_le(x, xstart + 2) && real_le(xspeed, 0)) {
        x = xstart;
        xspeed = 0;
        image_speed = 1;
        sprite_set_framed(*this, kIdle, 0);
        alarm[2] = 60;
    }
    // Gone past the left edge, he is moved to the right to wait out the tail strikes. The walk is
    // frozen on frame 0, which is not a footstep frame, so he makes no sound there.
    if (real_lt(x, kOffLeft)) {
        x = static_cast<float>(kWaitX);
        xspeed = 0;
        alarm[0] = 1;
        image_speed = 0;
        image_index = 0;
    }
}

// One strike at the hero's x for each firing. From 4 the count falls to 0 at the fourth, which
// refills it for the next attack and brings him back 60 steps later. Without a hero the count
// still runs down, so he returns all the same.
void oKragg::alarm0() {
    if (real_gt(tails, 0) && instance_exists<oPlayer>())
        instance_create_layer<oKraggTail>(first<oPlayer>()->x, 0, "Instances");
    tails -= 1;
    if (real_eq(tails, 0)) {
        alarm[1] = 60;
        tails = 4;
    } else {
        alarm[0] = static_cast<int>(harder_fight() ? kHardTailWait : kTailWait);
    }
}

// He still has the walk sprite from alarm5, so only the speed and the frozen animation need
// restarting. He keeps going left, now from the right side towards xstart.
void oKragg::alarm1() {
    xspeed = kWalkSpeed;
    image_speed = -1;
}

void oKragg::alarm2() {
    sprite_set_framed(*this, kThrow1, 0);
}

void oKragg::alarm4() {
    sprite_set_framed(*this, kShoot1, 0);
    if (real_ge(phase, kManyBallsPhase) || harder_fight()) repeatshot = 3;
}

void oKragg::alarm5() {
    sprite_set_framed(*this, kWalk, 0);
    image_speed = -1;
    xspeed = kWalkSpeed;
}

// Each finished animation picks the next or sets the alarm that will. kThrow2 has no case: he
// stays in it until a returning scissor touches him and catch_scissor moves him on.
void oKragg::animation_end() {
    switch (sprite_index) {
    case kThrow1: {
        sprite_set_framed(*this, kThrow2, 0);
        sound(kSndThrow);
        const float sx = static_cast<float>(x + kScissorDx);
        if (real_lt(phase, kScissor2Phase))
            instance_create_layer<oKraggScissor>(sx, y, "Instances");
        else
            instance_create_layer<oKraggScissor2>(sx, y, "Instances");
        break;
    }
    case kCatch:
        sprite_set_framed(*this, kIdle, 0);
        alarm[4] = 30;
        break;
    case kShoot1:
        sprite_set_framed(*this, kShoot3, 0);
        break;
    case kShoot3:
        sprite_set_framed(*this, kShoot2, 0);
        break;
    case kShoot2:
        sprite_set_framed(*this, kIdle, 0);
        alarm[2] = 30;
        break;
    case kHurt:
        sprite_set_framed(*this, kIdle, 0);
        // Hits 2, 4 and 6 lead to the stomp, then the walk off and the tails; after the others he
        // goes back to throwing.
        if (real_eq(phase, 2) || real_eq(phase, 4) || real_eq(phase, 6))
            sprite_set_framed(*this, kStomp, 0);
        else
            alarm[2] = 30;
        break;
    case kStomp:
        sprite_set_framed(*this, kIdle, 0);
        alarm[5] = 30;
        break;
    default:
        break;
    }
}

void oKragg::draw() {
    // The figure is drawn mirrored against image_xscale and shifted from the origin, so the
    // picture and the collision position are not the same point.
    kragg::draw(*this, static_cast<int>(partSet), x - kFigureAhead * image_xscale, y + kFigureDown,
                -image_xscale);
}

void oKragg::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

void oKragg::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

// An outgoing scissor has `returning` at 0 and is ignored, so one that has just left his hand is
// not caught at once.
void oKragg::catch_scissor(double returning) {
    if (real_eq(returning, 1)) sprite_set_framed(*this, kCatch, 0);
}
void oKragg::on_scissor(oKraggScissor& s) {
    catch_scissor(s.returning);
}
void oKragg::on_scissor2(oKraggScissor2& s) {
    catch_scissor(s.returning);
}

void oKragg::on_ball(oBlueball& ball) {
    if (!ball_in_band(*this, ball)) return;
    burst(ball);
    // A ball arriving during the hurt animation bursts but takes no point, so two balls close
    // together count as one hit.
    if (!in_state(*this, kHurt)) {
        // A scissor flying home would otherwise reach catch_scissor and replace the hurt animation
        // with the catch.
        destroy_scissors();
        sprite_set_framed(*this, kHurt, 0);
        sound(kSndHit);
        // Stops a pending walk, throw or shot from cutting the hurt animation short; its end sets
        // the next step anew.
        alarm[1] = alarm[2] = alarm[4] = -1;
        boss_hp_lower(1);
        phase += 1;
    }
    // Without a bar there is no health to read, and he is not defeated.
    const std::optional<double> hp = boss_hp();
    if (hp && real_le(*hp, 0)) defeat();
}

// Leaves the dying figure at his position before removing him, and sets the controllers' alarm 2
// to 600 steps. The hero may be gone by now, so he is looked up before being marked victorious.
void oKragg::defeat() {
    stop_all_music();
    play_boss_music(kMusicVictory);
    for (GameController* g : with<GameController>())
        g->alarm[2] = kReturnAlarm;
    if (oPlayer* hero = first<oPlayer>()) hero->bossVictory = 1;
    instance_create_layer<oKraggDie>(x, y, "Instances");
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
    unlock_achievement(achis::LetHimSleep);
    instance_destroy();
}

void oKraggDie::create() {
    partSet = sheet();
}

void oKraggDie::animation_end() {
    image_speed = 0;
    // Frames count from 0, so a death of 40 frames is held at 39.
    image_index = static_cast<float>(image_number() - 1);
}

void oKraggDie::draw() {
    // Uses the same shift and mirroring as oKragg::draw, so the death appears where the fighting
    // figure stood.
    anim_draw_at("anim_kragg_die", *this, static_cast<int>(partSet),
                 x - kFigureAhead * image_xscale, y + kFigureDown, -image_xscale);
}

} // namespace kv
