/*
 * Runs a bonus level from the frozen countdown to the results. step plays the countdown, whose end
 * arms alarms 1 and 2; the second releases the hero and sets `go`, without which neither clock
 * moves. `over` is set by a finish and by a time-out alike, so step and draw also ask
 * global.victory before they treat the run as won. bonus_finish stores the result and arms alarm
 * 4, and alarm 3 for a new best, while a time-out arms alarm 5.
 */
#include "bonus/bonus.h"

#include "core/array_entry.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/menu_keys.h"
#include "core/palette_shader.h"
#include "core/sound.h"
#include "core/time_text.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/input/input.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/token_bell.h"
#include "save/achievements.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSndMusic = mus_bonus, kSndDarkMusic = mus_bonus_dark;
constexpr int kDarkMagicianRoom = rooms::BonusDarkMagician;
constexpr double kFullScale = 1.5, kGrowth = 0.1;
constexpr int kReleaseWait = 20; // GO is held this long before the hero is released
constexpr int kSkipWait = 30;    // the results may be left this long after a finish
constexpr int kColourWait = 2;
constexpr double kPromptTop = -50, kPromptRest = 120, kPromptSpeed = 5;
constexpr double kLastColour = 15;
// The shader takes a palette row as row / 256: 4 / 256 colours "CLEAR TIME:", 7 / 256 colours
// "BEST TIME:".
constexpr float kRowBest = 0.015625f, kRowClear = 0.02734375f;

// A finish in `room` within `seconds` earns `achievement`.
struct Trial {
    int room;
    double seconds;
    int achievement;
};
constexpr Trial kTrials[] = {{rooms::BonusMountain2, 40, achis::MagiciansApprentice},
                             {rooms::BonusDarkMagician, 150, achis::ReignOfTerror}};

} // namespace

void bonus_finish(oBonus& b) {
    b.over = 1;
    b.alarm[4] = kSkipWait;
    if (double* state = array_entry(global.magician, b.bonusId, "oBonus", "bonus level"))
        *state = 2;
    // Best times are kept in steps, and 0 stands for none: over a stored 0 a clear time of 2400 is
    // kept, over a stored 2400 it is not.
    if (double* best = array_entry(global.magicianTime, b.bonusId, "oBonus", "bonus level")) {
        // An equal time is no new best.
        if (b.cleartime < *best || real_eq(*best, 0)) {
            *best = b.cleartime;
            b.newBestTime = 1;
            b.alarm[3] = kColourWait;
        }
    }
    // The limits are in seconds and count as met when equalled: 2400 steps / 60 = 40 earns the 40
    // second trial. A run that is no new best can earn it too.
    for (const Trial& t : kTrials)
        if (room() == t.room && real_le(b.cleartime / 60, t.seconds))
            unlock_achievement(t.achievement);
}

void oBonus::create() {
    prompty = kPromptRest;
    image_xscale = 0;
    image_yscale = 0;
    palette_shader_look_up(*this);
}

void oBonus::room_start() {
    for (oPlayer* hero : with<oPlayer>())
        hero->freeze = 1;
    if (instance_exists<oBell>()) bellsMax = instance_number<oBell>();
    // Fixed before the clock moves: when counting up, `time` is above 0 after one step and would
    // then look like a countdown.
    up = real_le(time, 0) ? 1 : 0;
    // The countdown, the end banner and the bells' icon are drawn without an instance of their
    // own: their pictures are made with the room, not in its first step.
    for (const int spr : {spr_bonus_countdown, spr_end_banner, spr_bell_icon})
        sprite_art_make(spr);
}

// Each figure grows from 0 to 1.5 in about 15 steps, sounds at full size, shrinks back and gives
// way to the next lower one. The scale changes before it is tested, so the opening 0 is already
// 0.1 and the 3 is not skipped.
void oBonus::countdown() {
    image_xscale = static_cast<float>(image_xscale + kGrowth * dir);
    image_yscale = image_xscale;
    if (real_lt(image_xscale, kFullScale)) {
        if (real_le(image_xscale, 0)) {
            promptindex -= 1;
            dir = 1;
        }
    } else if (!real_eq(promptindex, 0)) {
        dir = -1;
        audio_play_sound(snd_countdown, 1, false);
    } else {
        // GO does not shrink: it holds its size until alarm 1. The equal waits make it start to
        // leave as the hero is freed.
        promptdone = 1;
        dir = 0;
        audio_play_sound(snd_bonus_go, 1, false);
        alarm[1] = kReleaseWait;
        alarm[2] = kReleaseWait;
    }
}

// Counts one live step. With `time` at 2, the first two calls leave 1 and 0 and the third times
// out, so a run can still be won at 0.
void oBonus::clocks() {
    cleartime += 1;
    if (flag(up)) {
        time += 1;
    } else if (time > 0) {
        time -= 1;
    } else {
        // Timed out: repeated each step until the hero's death sets `dead`.
        over = 1;
        alarm[5] = 1;
        stop_all_music();
        global.healthCurrent = 0;
        global.healthBonus = 0;
    }
}

void oBonus::step() {
    if (!flag(promptdone)) countdown();
    // The clocks run before the bell test, so a time-out sets `over` first and a last bell rung in
    // that step no longer wins.
    if (!flag(global.dead) && !flag(global.victory) && flag(go)) clocks();
    // What counts is that no oBell is left, not the number in `bells`. The test does not wait for
    // `go`, so a type 1 room needs a bell from its start.
    if (real_eq(type, 1) && instance_exists<oPlayer>() && !instance_exists<oBell>() &&
        !flag(over)) {
        for (oPlayer* hero : with<oPlayer>()) {
            instance_create_layer<oPlayerWin>(hero->x, hero->y, "Instances");
            hero->instance_destroy();
        }
        bonus_finish(*this);
    }
    // A time-out sets `over` too, hence global.victory. The test for oTransitionIn keeps a second
    // key press from starting another transition.
    if (flag(over) && flag(canSkip) && flag(global.victory) && !instance_exists<oTransitionIn>() &&
        (keyboard_check_pressed(vk_anykey) || gamepad_button_anykey() > 0.5)) {
        if (audio_is_playing(mus_victory)) audio_stop_sound(mus_victory);
        transition_in(rooms::BonusShop);
    }
}

// Re-arms itself each step until the top is reached: from 120 to -50 at 5 a step takes 34 steps.
void oBonus::alarm1() {
    if (prompty > kPromptTop) {
        prompty -= kPromptSpeed;
        alarm[1] = 1;
    }
}

void oBonus::alarm2() {
    const int track = room() == kDarkMagicianRoom ? kSndDarkMusic : kSndMusic;
    for (GameController* game : with<GameController>())
        game->music[3] = track;
    audio_play_sound(track, 10, true);
    for (oPlayer* hero : with<oPlayer>())
        hero->freeze = 0;
    go = 1;
}

void oBonus::alarm3() {
    // Rows 0 to 15 at two steps each make a round of 32 steps.
    winColour = real_eq(winColour, kLastColour) ? 0 : winColour + 1;
    alarm[3] = kColourWait;
}

void oBonus::alarm4() {
    canSkip = 1;
}

void oBonus::alarm5() {
    if (prompty < kPromptRest) {
        prompty += kPromptSpeed;
        alarm[5] = 1;
    }
}

void oBonus::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    const float cx = vx + vw / 2, cy = vy + vh / 2;
    const float py = static_cast<float>(vy + prompty);
    // Both pictures share `prompty`. bonus_finish does not arm alarm 5, so it leaves the banner
    // where alarm 1 has brought it.
    if (flag(over))
        draw_sprite_ext(spr_end_banner, 0, cx, py, 1, 1, 0, c_white, 1);
    else
        draw_sprite_ext(spr_bonus_countdown, static_cast<int>(promptindex), cx, py, image_xscale,
                        image_yscale, 0, c_white, 1);

    const bool results = flag(over) && flag(global.victory);
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    draw_set_font(global.font_small);
    draw_text(vx + vw - 20, vy + vh - 42, "TIME");
    if (results) {
        shader_set_uniform_f(v_offset, kRowBest);
        draw_text(cx, cy - 96, "CLEAR TIME:");
        shader_set_uniform_f(v_offset, kRowClear);
        draw_text(cx, cy - 48, "BEST TIME:");
        if (flag(newBestTime)) {
            shader_set_uniform_f(v_offset, static_cast<float>(winColour / 256));
            draw_text(cx, cy, "YOU GOT A NEW BEST TIME!");
        }
        shader_set_uniform_f(v_offset, 0);
        draw_text(cx, cy + 48, "PRESS ANY KEY TO CONTINUE...");
    }
    shader_reset();

    draw_set_font(global.font_hud);
    if (results) {
        draw_set_halign(fa_center);
        draw_text(cx, cy - 72, time_text(cleartime, 2).value_or(""));
        // Without an entry the best time is drawn as that of 0 steps.
        const double* best =
            array_slot(global.magicianTime, bonusId); // the finish logged a bad one
        draw_text(cx, cy - 24, time_text(best ? *best : 0, 2).value_or(""));
    }
    draw_set_halign(fa_right);
    draw_text(vx + vw - 4, vy + vh - 26, time_text(time, global.timer_decimals).value_or(""));
    if (real_eq(type, 1)) {
        draw_set_halign(fa_center);
        draw_sprite(spr_bell_icon, 0, cx, vy + vh - 23);
        draw_text(cx + 4, vy + vh - 26, string(bells));
        draw_text(cx + 32, vy + vh - 26, string(bellsMax));
    }
}

static KindRegistration<oBonus> reg_bonus("oBonus", [](KindBuilder<oBonus>& k) {
    k.var("promptindex", &oBonus::promptindex)
        .var("dir", &oBonus::dir)
        .var("promptdone", &oBonus::promptdone);
    k.var("prompty", &oBonus::prompty)
        .var("time", &oBonus::time)
        .var("cleartime", &oBonus::cleartime);
    k.var("newBestTime", &oBonus::newBestTime)
        .var("winColour", &oBonus::winColour)
        .var("over", &oBonus::over);
    k.var("canSkip", &oBonus::canSkip).var("go", &oBonus::go).var("up", &oBonus::up);
    k.var("type", &oBonus::type).var("bonusId", &oBonus::bonusId);
    k.var("bells", &oBonus::bells).var("bellsMax", &oBonus::bellsMax);
    k.var("v_offset", &oBonus::v_offset)
        .var("palette_swap_sampler", &oBonus::palette_swap_sampler)
        .var("texture_palette", &oBonus::texture_palette);
});

namespace {

// The new count is taken once from the first controller and given to all, so they agree. It serves
// the display; the finish does not read it.
bool count_bonus_bell() {
    if (!instance_exists<oBonus>()) return false;
    const double bells = first<oBonus>()->bells + 1;
    for (oBonus* b : with<oBonus>())
        b->bells = bells;
    return true;
}

const HookSetting set_bonus_bell(ring_bonus_bell, count_bonus_bell);

} // namespace

} // namespace kv
