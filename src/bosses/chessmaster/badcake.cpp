// The bad cake fight on the lava: the eyes drop chocolate platforms, send berries on ropes that
// the fist cuts onto them, and fire volleys of balls while they hide after each hit; the ball and
// the berry.
#include "bonus/bonus.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/chessmaster/chessmaster.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "level/liquids/liquids.h"
#include "platforms/moving_platforms.h"
#include "save/best_times.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kHardOpening = spr_badcake_hard_opening, kHardOpen = spr_badcake_hard_open;
constexpr int kSubLeft = 0, kSubRight = 1, kSubOver = 2, kSubPupil = 3;
constexpr double kEyeDx = 40, kPupilReach = 8, kAimDy = 24;
constexpr double kFloat = 32, kDrift = 0.005, kClosingFrame = 6;
constexpr double kHp = 6, kFace = 15;
constexpr int kStartWait = 60, kSinkWait = 80, kFirstDrop = 5, kBerryWait = 300, kBerryPeriod = 400;
// The count is fired at zero as well, so 5 gives six volleys: with the first 30 steps after the
// eyes close and the rest 60 apart, the last comes at step 330.
constexpr int kVolleyWait = 30, kVolleyPeriod = 60, kVolleys = 5, kLeaveWait = 600;
constexpr double kDropLeft = 80, kDropRight = 400, kDropY = -24, kDropSpeed = 0.75;
constexpr double kBerryY = 32, kBerryOut = 32;
constexpr double kBallDy = 16, kBallSpeed = 7, kSpread = 32;
constexpr int kLevel = 25;
constexpr int kVictoryMusic = mus_after_fight, kSndCut = snd_wall;
constexpr int kBerryPuff = spr_fx_poof;

// The wait before the next platform by the bar's health; no entry leaves the drops unset.
constexpr int kDropWaits[] = {40, 40, 40, 35, 30, 25, 20}; // hp 0 to 6

// Its eyes close after every hit and open again, in the opening sprite; the harder fight draws
// them from sprites of its own, open ones too.
void cake_pictures() {
    if (harder_fight()) {
        sprite_art_make(kHardOpening);
        sprite_art_make(kHardOpen);
    } else {
        sprite_art_make(spr_badcake_opening);
    }
}

// The trail it leaves.
void ball_pictures() {
    sprite_art_make(spr_fx_badcake_trail);
}

KindRegistration<oBadcake> reg_cake("oBadcake", [](KindBuilder<oBadcake>& k) {
    k.pictures(cake_pictures);
    k.makes<oBadcake_ball, oBadcake_berry, oChocoPlat>();
    k.var("raydirL", &oBadcake::raydirL);
    k.var("raydirR", &oBadcake::raydirR);
    k.var("berryside", &oBadcake::berryside);
    k.var("shoottimes", &oBadcake::shoottimes);
    k.collision<oBadcake_berry>(&oBadcake::on_berry);
});
KindRegistration<oBadcake_ball> reg_ball("oBadcake_ball", [](KindBuilder<oBadcake_ball>& k) {
    k.pictures(ball_pictures);
});
KindRegistration<oBadcake_berry> reg_berry("oBadcake_berry", [](KindBuilder<oBadcake_berry>& k) {
    k.var("ropey", &oBadcake_berry::ropey);
    k.var("stuck", &oBadcake_berry::stuck);
    k.collision<oFist>(&oBadcake_berry::on_fist);
});
} // namespace

// ---- the cake ----

void oBadcake::create() {
    image_speed = 0;
    alarm[0] = kStartWait;
    shoottimes = kVolleys;
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
}

// The height is taken from the lava first, so both pupil angles are worked out from this step's y.
// The sideways drift covers 0.005 of the gap to the hero, which is 1 pixel a step when he is 200
// pixels away. With no hero the angles and x keep their last values.
void oBadcake::step() {
    if (const oLava* lava = first<oLava>()) y = static_cast<float>(lava->y - kFloat);
    if (const oPlayer* hero = first<oPlayer>()) {
        raydirL = point_direction(x - kEyeDx, y, hero->x, hero->y - kAimDy);
        raydirR = point_direction(x + kEyeDx, y, hero->x, hero->y - kAimDy);
        x = static_cast<float>(lerp(x, hero->x, kDrift));
    }
}

// Starts three separate clocks: the sinking of the platforms, the drops and the berries. The
// volley clock, alarm 3, is left alone because only a hit starts it, once the eyes have closed.
void oBadcake::alarm0() {
    sound_here(snd_wake, x, y, false, 1);
    alarm[1] = kSinkWait;
    alarm[2] = kFirstDrop;
    alarm[4] = kBerryWait;
}

// Runs once, 80 steps after the waking, and sets every platform present at that moment. That
// includes the ones alarm2 has dropped by then, which go from speed 0.75 to 1; later drops keep
// 0.75.
void oBadcake::alarm1() {
    for (oChocoPlat* p : with<oChocoPlat>()) {
        p->diry = 1;
        p->movespeed = 1;
    }
}

void oBadcake::alarm2() {
    auto* p =
        instance_create_layer<oChocoPlat>(static_cast<float>(irandom_range(kDropLeft, kDropRight)),
                                          static_cast<float>(kDropY), "Instances");
    p->diry = 1;
    p->movespeed = kDropSpeed;
    // The alarm is set again only when the bar's health equals one of the table's indexes, so a
    // missing bar ends the drops. At health 6 the next platform comes after 20 steps, at health 3
    // after 35: the platforms get scarcer as the fight goes on.
    const std::optional<double> hp = boss_hp();
    for (int h = 0; h < static_cast<int>(std::size(kDropWaits)); ++h)
        if (hp && real_eq(*hp, h)) alarm[2] = kDropWaits[h];
}

// Fires one volley and decides whether another follows. Each ball leaves 16 pixels below the eyes
// at speed 7 towards a point 24 above the hero's origin; in the harder fight two more aim 32
// pixels to either side of it. With no hero to aim at, a ball goes straight up.
void oBadcake::alarm3() {
    sound_here(snd_badcake_volley, x, y, false, 1);
    const oPlayer* hero = first<oPlayer>();
    auto ball = [&](double dx) {
        auto* b =
            instance_create_layer<oBadcake_ball>(x, static_cast<float>(y + kBallDy), "Instances");
        if (hero)
            b->move_towards_point(hero->x + dx, hero->y - kAimDy, kBallSpeed);
        else
            b->vspeed = static_cast<float>(-kBallSpeed);
    };
    ball(0);
    if (harder_fight()) {
        ball(kSpread);
        ball(-kSpread);
    }
    // shoottimes runs 5, 4, 3, 2, 1, 0 over the six volleys. At 0 it is refilled for the next hit
    // and the eyes reappear, playing the opening sprite forwards from frame 0. The sprite itself
    // is still the one on_berry set, which animation_end needs to see to finish the opening.
    if (real_eq(shoottimes, 0)) {
        shoottimes = kVolleys;
        image_index = 0;
        image_speed = 1;
        visible = true;
    } else {
        shoottimes -= 1;
        alarm[3] = kVolleyPeriod;
    }
}

// berryside has to be 1 or -1, as it gives both the side and the speed. At 1 the berry starts 32
// pixels beyond the right edge and moves left at 1 a step; the sign then flips, so the next one
// starts at x -32 and moves right.
void oBadcake::alarm4() {
    const double bx = real_eq(berryside, -1) ? -kBerryOut : room_width() + kBerryOut;
    auto* berry = instance_create_layer<oBadcake_berry>(static_cast<float>(bx),
                                                        static_cast<float>(kBerryY), "Instances");
    berry->hspeed = static_cast<float>(-berryside);
    berryside = -berryside;
    alarm[4] = kBerryPeriod;
}

void oBadcake::alarm5() {
    if (!boss_rush_hand_back()) transition_in(rooms::Map);
}

void oBadcake::victory() {
    // Ends the platform drops. The berries were already stopped in on_berry, and animation_end
    // starts no volley at health 0, so nothing more is launched.
    alarm[2] = -1;
    // Has to come before the victory tune, which it would otherwise silence.
    stop_all_music();
    play_boss_music(kVictoryMusic);
    sound_here(snd_wake, x, y, false, 1);
    for (oPlayer* hero : with<oPlayer>())
        hero->bossVictory = 1;
    global.gendoor = 1;
    // In the boss rush neither the level's completion nor its time is recorded; the door flag and
    // the hero's victory are set either way.
    if (!instance_exists<oBossrushController>()) {
        global.levelcompleted[kLevel] = 1;
        save_leveltime(kLevel);
    }
    alarm[5] = kLeaveWait;
}

// Every berry that touches the cake is a hit, whatever its state; one after the victory runs
// the victory again.
void oBadcake::on_berry(oBadcake_berry& berry) {
    boss_hp_lower(1);
    // No new berry is sent until the eyes have reopened, when animation_end sets this alarm again.
    alarm[4] = -1;
    const std::optional<double> hp = boss_hp();
    if (hp && real_le(*hp, 0)) victory();
    sound_here(snd_badcake_hit, x, y, false, 1);
    effect(berry.x, berry.y, kBerryPuff, -23, 1);
    berry.instance_destroy();
    // Closing is the opening sprite played backwards from frame 6. The sign of image_speed is also
    // what tells animation_end which of the two has finished.
    image_speed = -1;
    sprite_set_framed(*this, spr_badcake_opening, kClosingFrame);
}

// Moves the cake on between its states. After closing, it hides and, with health left, arms the
// first volley; after opening, it switches to the open sprite and lets the berries start again 300
// steps later. At health 0 no volley is armed, so nothing brings the eyes back.
void oBadcake::animation_end() {
    if (sprite_index != spr_badcake_opening) return;
    if (real_eq(image_speed, -1)) {
        visible = false;
        image_speed = 0;
        const std::optional<double> hp = boss_hp();
        if (hp && real_ge(*hp, 1)) alarm[3] = kVolleyWait;
    } else if (real_eq(image_speed, 1)) {
        image_speed = 0;
        alarm[4] = kBerryWait;
        sprite_index = spr_badcake_open;
    }
}

void oBadcake::draw() {
    const float lx = static_cast<float>(x - kEyeDx), rx = static_cast<float>(x + kEyeDx);
    if (sprite_index == spr_badcake_opening) {
        // Only the picture drawn depends on the difficulty. sprite_index holds the ordinary
        // sprites in both fights, so the comparisons here and in animation_end work for either.
        const int a = harder_fight() ? kHardOpening : spr_badcake_opening;
        draw_sprite(a, static_cast<int>(image_index), lx, y);
        draw_sprite(a, static_cast<int>(image_index), rx, y);
        return;
    }
    const int s = harder_fight() ? kHardOpen : spr_badcake_open;
    draw_sprite(s, kSubLeft, lx, y);
    draw_sprite(s, kSubRight, rx, y);
    // Each pupil sits 8 pixels from its eye's centre along the angle found in step: 0 degrees puts
    // it 8 to the right, 90 degrees 8 up.
    draw_sprite(s, kSubPupil, static_cast<float>(lx + lengthdir_x(kPupilReach, raydirL)),
                static_cast<float>(y + lengthdir_y(kPupilReach, raydirL)));
    draw_sprite(s, kSubPupil, static_cast<float>(rx + lengthdir_x(kPupilReach, raydirR)),
                static_cast<float>(y + lengthdir_y(kPupilReach, raydirR)));
    // Drawn last so that it covers the eyes and pupils already drawn.
    draw_sprite(s, kSubOver, rx, y);
}

// ---- the ball ----

void oBadcake_ball::create() {
    image_speed = 0;
    image_index = 0;
    // Gravity bends the aimed shot downwards, so the ball drops below the straight line to its
    // target.
    gravity = 0.2f;
    alarm[0] = 1;
}

void oBadcake_ball::alarm0() {
    effect(x, y, spr_fx_badcake_trail, -11, 1);
    alarm[0] = 3;
}

// The ball is spent only on a hero it can hurt. While his inviTimer is running it passes through
// him and flies on.
void oBadcake_ball::step() {
    if (const oPlayer* hero = first<oPlayer>();
        hero && place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) {
        hurtplayer();
        instance_destroy();
    }
}

void oBadcake_ball::outside_room() {
    instance_destroy();
}

// ---- the berry ----

void oBadcake_berry::create() {
    image_speed = 0;
    // Frames 0 to 2 are berries to choose from; frame 3 is the rope, which draw uses by number.
    image_index = static_cast<float>(irandom_range(0, 2));
}

void oBadcake_berry::step() {
    if (!flag(stuck)) ropey -= 1; // the cut rope flies up
    // The margin of 64 must stay wider than the 32 pixels beyond the edge at which alarm4 places a
    // berry, or it would be removed before it came in.
    if (x < -64 || x > room_width() + 64) instance_destroy();
}

// A hanging berry is cut loose: it keeps half its sideways speed, so 1 becomes 0.5, and starts to
// fall. A berry already loose is not changed, but the fist is spent on it all the same.
void oBadcake_berry::on_fist(oFist& fist) {
    if (flag(fist.used)) return;
    if (flag(stuck)) {
        sound_here(kSndCut, x, y, false, 1);
        stuck = 0;
        hspeed = hspeed / 2;
        gravity = 0.2f;
    }
    fist.strike();
}

// Only a fall past the bottom removes it here: it enters from beyond a side edge.
void oBadcake_berry::outside_room() {
    if (y > room_height()) instance_destroy();
}

// The rope takes its x from the berry but its height from ropey, so the two part vertically once
// the berry is cut. The berry is drawn second, over the rope.
void oBadcake_berry::draw() {
    draw_sprite(sprite_index, 3, x, static_cast<float>(ropey));
    draw_self();
}

} // namespace kv
