// Kragg before his fight: the wake-up that drops the spiked platforms, and the chase.
#include <array>
#include <span>

#include "bosses/boss_steps.h"
#include "bosses/kragg/kragg.h"
#include "bosses/kragg/kragg_rules.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "platforms/moving_platforms.h"
#include "story/dialogue.h"

namespace kv {

using namespace kragg;

namespace {
constexpr double kBonus = 16;
constexpr double kStompFrame = 28;
constexpr double kFallMin = 0.1, kFallMax = 0.3;
constexpr double kChaseSpeed = 2, kPush = -3;
constexpr double kGone = 320; // past the right edge by this much the chase is over

constexpr std::array<DialogueLine, 2> kWakeupLines{{
    {"MR. KRAGG", "WHO DARES DISTURB MY BEAUTY SLEEP? YOU WILL NOT GET AWAY WITH THIS!"},
    {"MR. KRAGG", "DROWN IN LAVA!"},
}};
constexpr std::array<DialogueLine, 2> kChaseLines{{
    {"MR. KRAGG", "YOU'RE STILL HERE? I'LL TEACH YOU NOT TO DISTURB A SCORPION'S SLEEP!"},
    {"MR. KRAGG", "I'LL CUT YOU INTO PIECES!"},
}};

KindRegistration<oKraggWakeup> reg_wakeup("oKraggWakeup", [](KindBuilder<oKraggWakeup>&) {});

KindRegistration<oKraggChase> reg_chase("oKraggChase", [](KindBuilder<oKraggChase>& k) {
    // His walk, throws, catches, shots and hurt after the wake-up, and the scissors and balls.
    k.pictures([] { sprite_art_make(kSheet); });
    k.makes<oKraggScissor, oBlueball>();
    k.var("xspeed", &oKraggChase::xspeed);
    k.var("yspeed", &oKraggChase::yspeed);
    k.var("gonnashoot", &oKraggChase::gonnashoot);
    k.collision<oFist>(&oKraggChase::on_fist);
    k.collision<oKraggScissor>(&oKraggChase::on_scissor);
    k.collision<oBlueball>(&oKraggChase::on_ball);
});

// The dialogue box on the hero himself, so that it starts at once.
void open_dialogue(const oPlayer& hero, std::span<const DialogueLine> lines) {
    auto* box = instance_create_layer<oCS_Text>(hero.x, hero.y, "Instances");
    box->bonus = kBonus;
    for (size_t i = 0; i < lines.size(); ++i) {
        box->text.set(i, 0, lines[i].speaker);
        box->text.set(i, 1, lines[i].text);
    }
}
} // namespace

// ---- the wake-up ----

void oKraggWakeup::create() {
    image_xscale = -1;
}

void oKraggWakeup::step() {
    wakeup_sounds(*this);
    // The frame is matched by equality, so the animation has to land on frame 28 itself; a
    // playback speed that stepped over it would drop no platform.
    if (in_state(*this, kStomp) && at_frame(*this, kStompFrame)) {
        sound(kSndStomp);
        // Each platform draws its own gravity between 0.1 and 0.3, so they fall at different
        // rates.
        for (oSpikeplatform* p : with<oSpikeplatform>())
            p->gravity = static_cast<float>(random_range(kFallMin, kFallMax));
        alarm[0] = 30;
    }
}

void oKraggWakeup::alarm0() {
    stop_all_music();
    play_boss_music(kMusicWakeup);
}

void oKraggWakeup::animation_end() {
    if (in_state(*this, kWakeup)) {
        sprite_index = kIdle;
        // Without a hero there is nobody to place the box on: he still goes idle, but no lines are
        // shown.
        if (const oPlayer* hero = first<oPlayer>()) open_dialogue(*hero, kWakeupLines);
    } else if (in_state(*this, kStomp)) {
        sprite_index = kIdle;
    }
}

void oKraggWakeup::draw() {
    // Qualified because the member draw hides the shared function of the same name.
    kragg::draw(*this, kSheet, x, y, image_xscale);
}
void oKraggWakeup::room_start() {
    make_look(*this, kLooks, kSheet);
}

// ---- the chase ----

void oKraggChase::create() {
    image_xscale = -1;
}

void oKraggChase::step() {
    wakeup_sounds(*this);
    if (in_state(*this, kWalk) &&
        (at_frame(*this, 1) || at_frame(*this, 17) || at_frame(*this, 31) || at_frame(*this, 47)))
        sound_here(kSndStep, x, y, false, 1);
    // Contact is tested before this step's movement. The hero is also thrown left at 3 with onIce
    // set.
    if (oPlayer* hero = first<oPlayer>(); hero && place_meeting<oPlayer>(x, y)) {
        hurtplayer();
        hero->onIce = 1;
        hero->xspeed = kPush;
    }
    x += static_cast<float>(xspeed);
    y += static_cast<float>(yspeed);
    // Beyond the right edge the pending stop is cancelled, because alarm 3 would zero xspeed and
    // leave him standing outside the room. He keeps walking until he is 320 further out: in a room
    // 640 wide, past x = 960.
    if (real_gt(x, room_width())) {
        alarm[3] = -1;
        if (real_gt(x, room_width() + kGone)) instance_destroy();
    }
    // From frame 9 of the catch the scissor is part of his own picture, so the flying instances
    // go.
    if (instance_exists<oKraggScissor>() && in_state(*this, kCatch) &&
        real_ge(image_index, kCatchFrame))
        for (oKraggScissor* s : with<oKraggScissor>())
            s->instance_destroy();
    if (in_state(*this, kShoot3) && at_frame(*this, kBallFrame)) throw_ball(*this);
}

void oKraggChase::alarm0() {
    stop_all_music();
    play_boss_music(kMusicChase);
}

// The walk's way is chosen once: on he goes while in view or not right of his start, else back.
void oKraggChase::alarm1() {
    sprite_set_framed(*this, kWalk, 0);
    if (in_view(*this, 32) || real_le(x, xstart)) {
        xspeed = kChaseSpeed;
    } else {
        // The walk back plays the same animation in reverse; alarm 3 restores the forward speed.
        image_speed = -1;
        xspeed = -kChaseSpeed;
    }
    // At speed 2 for 120 steps, an undisturbed walk covers about 240 pixels.
    alarm[3] = 120;
}

void oKraggChase::alarm2() {
    sprite_set_framed(*this, kThrow1, 0);
}

// Ends a walk and picks the next attack, 30 steps later: shooting when gonnashoot is set,
// otherwise throwing the scissor. It also runs after a shot, when gonnashoot is already 0, so a
// throw always follows a finished shot.
void oKraggChase::alarm3() {
    sprite_set_framed(*this, kIdle, 0);
    image_speed = 1;
    xspeed = 0;
    if (real_eq(gonnashoot, 1))
        alarm[4] = 30;
    else
        alarm[2] = 30;
}

void oKraggChase::alarm4() {
    sprite_set_framed(*this, kShoot1, 0);
}

// Moves the chase from one pose to the next. A throw goes from kThrow1 to kThrow2, which has no
// case here and so repeats until the scissor comes back; a shot goes through kShoot1, kShoot3 and
// kShoot2, in that order. Catch and hurt both lead to a new walk through alarm 1.
void oKraggChase::animation_end() {
    switch (sprite_index) {
    case kWakeup:
        sprite_index = kIdle;
        if (oPlayer* hero = first<oPlayer>()) {
            hero->dirx = 1;
            open_dialogue(*hero, kChaseLines);
        }
        break;
    case kThrow1:
        sprite_set_framed(*this, kThrow2, 0);
        sound(kSndThrow);
        instance_create_layer<oKraggScissor>(static_cast<float>(x + kScissorDx), y, "Instances");
        break;
    case kCatch:
        sprite_set_framed(*this, kIdle, 0);
        alarm[1] = 30;
        // Right of the room's middle the next walk ends in a shot: in a room 640 wide, from just
        // past x = 320.
        if (real_gt(x, room_width() / 2.0)) gonnashoot = 1;
        break;
    case kShoot1:
        sprite_set_framed(*this, kShoot3, 0);
        break;
    case kShoot3:
        sprite_set_framed(*this, kShoot2, 0);
        break;
    case kShoot2:
        sprite_set_framed(*this, kIdle, 0);
        gonnashoot = 0;
        alarm[3] = 30;
        break;
    case kHurt:
        sprite_set_framed(*this, kIdle, 0);
        alarm[1] = 30;
        break;
    default:
        break;
    }
}

void oKraggChase::draw() {
    // With the scale of -1 set in create, the figure is drawn at x + 30, y + 13.
    kragg::draw(*this, kSheet, x - kFigureAhead * image_xscale, y + kFigureDown, image_xscale);
}

void oKraggChase::room_start() {
    make_look(*this, kLooks, kSheet);
}

void oKraggChase::on_fist(oFist& fist) {
    fist_bounces_off(fist);
}

void oKraggChase::on_scissor(oKraggScissor& s) {
    // An outgoing scissor is ignored, as it starts near him and must not be caught on its way out.
    if (real_eq(s.returning, 1)) sprite_set_framed(*this, kCatch, 0);
}

// A ball led into him only interrupts him: no health is lost, and he walks on at his speed.
void oKraggChase::on_ball(oBlueball& ball) {
    if (!ball_in_band(*this, ball)) return;
    burst(ball);
    // The hurt pose breaks off the throw and catch, so no scissor may stay in flight to come back
    // to him.
    for (oKraggScissor* s : with<oKraggScissor>())
        s->instance_destroy();
    sprite_set_framed(*this, kHurt, 0);
    sound(kSndHit);
    // Stops a pending walk, throw or shot from replacing the hurt pose; the end of that animation
    // sets alarm 1 again. gonnashoot is left as it was, so a shot interrupted before its end is
    // tried again after the next walk.
    alarm[1] = alarm[2] = alarm[3] = alarm[4] = -1;
}

} // namespace kv
