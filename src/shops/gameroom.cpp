// The slot machine: a paid pull of the lever starts a game; ten steps later the outcome is
// drawn, from the sixtieth step the reels stop left to right on the drawn line, twenty steps
// after the last stop the prize is paid and thirty steps later the lever is freed. Alarms set
// by a lower alarm fire a step early (the runtime's rule), so a game runs a step or two shorter
// than a count that adds a step per chained alarm.
#include <array>

#include "core/globals.h"
#include "core/palette_shader.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "shops/arcade.h"

namespace kv {

namespace {

using Line = std::array<double, 3>;

// Lines by the second draw, 0 to 6: every no-prize line shows the blank symbol 3, no ting
// line does.
constexpr Line kNoPrizeLines[] = {{4, 3, 3}, {5, 4, 3}, {5, 3, 5}, {3, 3, 3},
                                  {2, 2, 3}, {4, 4, 3}, {5, 5, 3}};
constexpr Line kTingLines[] = {{2, 4, 4}, {4, 2, 2}, {4, 4, 5}, {5, 4, 5},
                               {4, 4, 4}, {2, 2, 4}, {5, 5, 4}};
constexpr Line kTokenLine = {5, 5, 5}, kSkinLine = {2, 2, 2}, kGuardLine = {3, 3, 3};

constexpr double kNoPrize = 0, kTings = 1, kToken = 2, kSkin = 3;
constexpr double kFirstSymbol = 2, kSymbolAfterLast = 6, kTingSymbol = 4;
constexpr double kCell = 32, kStartSpeed = 8, kGuardSteps = 300;
constexpr int kSndStopLeft = snd_gift_first_tone, kSndStopMiddle = snd_reel_stop_middle,
              kSndStopRight = snd_reel_stop_right, kSndWin = snd_confirm, kSndLose = snd_lose;
constexpr int kBetweenReels = 10, kBeforePayout = 20, kBeforeEnd = 30, kItemEvery = 3;
constexpr int kRed = 255, kCyan = 16776960, kYellow = 65535, kPurple = 8388736;
constexpr size_t kCasinoTokens[] = {37, 38, 39};
constexpr size_t kCasinoSkins[] = {17, 20};
constexpr double kTokenTings = 20, kSkinTings = 50, kTingsPerSymbol = 5;
constexpr double kRich = 10000;
constexpr float kReelStep = 44;

void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

// The first flag of `which` still 0 becomes 1; false when all were set already.
template <class Flags, size_t N> bool give_first(Flags& flags, const size_t (&which)[N]) {
    for (size_t n : which) {
        if (real_eq(flags[n], 0)) {
            flags[n] = 1;
            return true;
        }
    }
    return false;
}

} // namespace

double oPictureGameroom::aw(double a, double b, double c) {
    winner = {a, b, c};
    return 0;
}

void oPictureGameroom::create() {
    image_speed = 0;
    offset = {0, 0, 0};
    spd = {kStartSpeed, kStartSpeed, kStartSpeed};
    icon = {2, 2, 2};
    icon2 = {3, 3, 3};
    winner = {0, 0, 0};
    result = kNoPrize;
    colour = c_white;
    text.clear();
    palette_shader_look_up(*this);
    if (real_eq(global.aspectratio, 1)) camera_set_view_pos(view_camera0, -80, 0);
}

void oPictureGameroom::alarm0() {
    extraWaiter = 0;
    const double r = irandom(10);
    Line line;
    if (r <= 4) {
        line = kNoPrizeLines[static_cast<size_t>(irandom(6))];
        result = kNoPrize;
    } else if (r <= 8) {
        line = kTingLines[static_cast<size_t>(irandom(6))];
        result = kTings;
    } else if (r <= 9) {
        line = kTokenLine;
        result = kToken;
    } else {
        line = kSkinLine;
        result = kSkin;
    }
    aw(line[0], line[1], line[2]);
}

void oPictureGameroom::step() {
    if (!(active > 0.5)) return;
    for (size_t r = 0; r < 3; ++r)
        offset[r] += spd[r];
    for (size_t r = 0; r < 3; ++r) {
        if (offset[r] >= kCell) {
            offset[r] -= kCell;
            icon[r] += 1;
            icon2[r] += 1;
            if (real_eq(icon[r], kSymbolAfterLast)) icon[r] = kFirstSymbol;
            if (real_eq(icon2[r], kSymbolAfterLast)) icon2[r] = kFirstSymbol;
        }
    }
    extraWaiter += 1;
    // A game that has not ended long after its draw ends on a no-prize line.
    if (extraWaiter >= kGuardSteps) {
        extraWaiter = 0;
        aw(kGuardLine[0], kGuardLine[1], kGuardLine[2]);
        result = kNoPrize;
        alarm[1] = 1;
    }
}

void oPictureGameroom::alarm1() {
    const size_t s = static_cast<size_t>(clamp(slowId, 0, 2));
    if (spd[s] > 1) {
        // Slows by one in each step in which the drawn symbol is the next to come in.
        if (real_eq(icon2[s], winner[s])) spd[s] -= 1;
        alarm[1] = 1;
    } else if (!real_eq(offset[s], 0)) {
        alarm[1] = 1;
    } else {
        spd[s] = 0;
        if (s < 2) {
            sound(s == 0 ? kSndStopLeft : kSndStopMiddle);
            slowId += 1;
            alarm[1] = kBetweenReels;
        } else {
            sound(kSndStopRight);
            alarm[3] = kBeforePayout;
        }
    }
}

void oPictureGameroom::alarm3() {
    if (real_eq(result, kNoPrize)) {
        sound(kSndLose);
        colour = kRed;
        text = "BETTER LUCK NEXT TIME!";
    } else if (real_eq(result, kTings)) {
        sound(kSndWin);
        colour = kCyan;
        double t = 0;
        for (double w : winner)
            t += real_eq(w, kTingSymbol) ? kTingsPerSymbol : 0;
        text = "YOU WON " + string(t) + " TINGS!";
        global.tings += t;
    } else if (real_eq(result, kToken)) {
        sound(kSndWin);
        colour = kYellow;
        text = "YOU WON A MAGICIAN TOKEN!";
        if (!give_first(global.token, kCasinoTokens)) {
            text = "YOU WON 20 TINGS!";
            global.tings += kTokenTings;
        }
    } else if (real_eq(result, kSkin)) {
        sound(kSndWin);
        colour = kPurple;
        text = "YOU WON A NEW SKIN!";
        if (!give_first(global.unlock_skin, kCasinoSkins)) {
            text = "YOU WON 50 TINGS!";
            global.tings += kSkinTings;
        }
    }
    if (global.tings >= kRich) unlock_achievement(achis::TingTycoon);
    alarm[4] = kBeforeEnd;
}

void oPictureGameroom::alarm4() {
    for (oArcadeLever* l : with<oArcadeLever>())
        l->used = 0;
    active = 0;
    slowId = 0;
    spd = {kStartSpeed, kStartSpeed, kStartSpeed};
    colour = c_white;
}

// Kept as the machine defines it; nothing sets its `tings` or alarm 2.
void oPictureGameroom::alarm2() {
    if (tings > 0) {
        if (auto* item = instance_create_layer<oArcadeItem>(160, 173, "Instances")) item->type = 1;
        tings -= 1;
        alarm[2] = kItemEvery;
    }
}

void oPictureGameroom::draw() {
    const float xs[3] = {x - kReelStep, x, x + kReelStep};
    const float c = static_cast<float>(kCell);
    auto at = [&](size_t r) { return y + static_cast<float>(offset[r]); };
    const int spr = sprite_index;
    for (size_t r = 0; r < 3; ++r)
        draw_sprite_ext(spr, 1, xs[r], at(r), image_xscale, image_yscale, 0,
                        static_cast<int>(colour), 1);
    for (size_t r = 0; r < 3; ++r)
        draw_sprite_ext(spr, 1, xs[r], at(r) - c, 1, 1, 0, c_white, 1);
    for (size_t r = 0; r < 3; ++r)
        draw_sprite_ext(spr, static_cast<int>(icon[r]), xs[r], at(r), 1, 1, 0, c_white, 1);
    for (size_t r = 0; r < 3; ++r)
        draw_sprite_ext(spr, static_cast<int>(icon2[r]), xs[r], at(r) - c, 1, 1, 0, c_white, 1);
    for (size_t r = 0; r < 3; ++r)
        draw_sprite_ext(spr, 0, xs[r], y, 1, 1, 0, c_white, 1);

    // Black bands hide the strip above and below the windows.
    draw_set_colour(0);
    draw_rectangle(x - 64, y + 20, x + 64, y + 48, false);
    draw_rectangle(x - 64, y - 49, x + 64, y - 21, false);

    draw_set_colour(c_white);
    draw_set_font(global.font_small);
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0.015625f);
    draw_set_halign(fa_center);
    draw_text(160, 128, text);
    shader_set_uniform_f(v_offset, 0);
    const double tokens_left = 3 - (global.token[37] + global.token[38] + global.token[39]);
    const double skins_left = 2 - (global.unlock_skin[17] + global.unlock_skin[20]);
    draw_text(160, 8,
              "SPECIAL PRIZES LEFT:\nTOKENS: " + string(tokens_left) +
                  "\nSKINS: " + string(skins_left));
    shader_reset();
}

namespace {
KindRegistration<oPictureGameroom> reg("oPictureGameroom", [](KindBuilder<oPictureGameroom>& k) {
    k.var("active", &oPictureGameroom::active);
    k.var("slowId", &oPictureGameroom::slowId);
    k.var("offset", &oPictureGameroom::offset);
    k.var("spd", &oPictureGameroom::spd);
    k.var("icon", &oPictureGameroom::icon);
    k.var("icon2", &oPictureGameroom::icon2);
    k.var("winner", &oPictureGameroom::winner);
    k.var("result", &oPictureGameroom::result);
    k.var("colour", &oPictureGameroom::colour);
    k.var("text", &oPictureGameroom::text);
    k.var("extraWaiter", &oPictureGameroom::extraWaiter);
    k.var("tings", &oPictureGameroom::tings);
    k.var("v_offset", &oPictureGameroom::v_offset);
    k.var("palette_swap_sampler", &oPictureGameroom::palette_swap_sampler);
    k.var("texture_palette", &oPictureGameroom::texture_palette);
});
} // namespace

} // namespace kv
