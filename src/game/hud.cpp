// The heads-up display: the controller's draw event. Everything is placed from the view's
// corner in room coordinates each frame, so it stays fixed on the screen.
#include "bosses/boss_stats.h"
#include "core/globals.h"
#include "engine/art/room_pictures.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "frontend/pause.h"
#include "game/game.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "map/map_text.h"

namespace kv {

namespace {

constexpr int c_black = 0;

// one frame per skin
// instead of the count where lives are not counted
// frame 0 full, 1 empty
// frame 0 full, 1 empty
// one frame per fist kind
// 0 magic seeds, 1 super helicopter, 2 paint fist
constexpr int kFull = 0, kEmpty = 1;

constexpr float kPipSpacing = 8;
constexpr int kFistBonusPips = 3;
constexpr float kPowerRow = 16;
constexpr float kMapTopBand = 48;
constexpr float kMapBottomBand = 192;
// More pips than any view is wide: a damaged slot's health can ask for millions, or infinitely
// many.
constexpr int kMaxPips = 64;

// The pips a loop `for (i = 0; i < count; ++i)` over the real `count` draws, at most kMaxPips.
int pips(double count) {
    return clamped_whole_number<int>(ceil(count), 0, kMaxPips);
}

// The tings line, its top at `line`: along the bottom of the view, on the map along its bottom
// line.
void draw_tings(float vx, float line) {
    draw_sprite(spr_hud_tings, 0, vx + 5, line + 3);
    draw_text(vx + 38, line, global.tings);
}

constexpr int kPlayEffects[] = {spr_fx_puff,
                                spr_fx_sparkle,
                                spr_spark,
                                spr_fx_pickup,
                                spr_effect_ting,
                                spr_fx_wisp,
                                spr_fx_burst,
                                spr_fx_splash,
                                spr_debris_a,
                                spr_debris_b,
                                spr_fx_hit_puff,
                                spr_fx_poof,
                                spr_fx_pop,
                                spr_fx_blast,
                                spr_fx_dust_back,
                                spr_fx_dust_front,
                                spr_fx_player_ground_dust,
                                spr_fx_cloud_vanish,
                                spr_fx_trail,
                                spr_glimmet,
                                spr_glimmet_fly};
} // namespace

void oGame::make_hud() {
    sprite_art_make_frame(spr_hud_tings, 0);
    if (real_eq(room(), rooms::Map) || real_eq(room(), rooms::Menu)) return;
    // The display's face, lives, pips and fists, before the room's first frame.
    sprite_art_make_frame(spr_hud_face, clamped_whole_number<int>(global.skin));
    sprite_art_make_frame(spr_hud_face_frame, 0);
    sprite_art_make_frame(spr_hud_lives_free, 0);
    sprite_art_make(spr_hud_health_pip);
    sprite_art_make(spr_hud_fist);
    sprite_art_make(spr_hud_bonus_pip);
    sprite_art_make(spr_hud_fist_pip);
    // The effects that play makes anywhere (a hit's puff, a pick-up's sparkle and ting, the
    // sparks, bursts, pops, blasts, dust, splashes and debris, the freed Glimmets), small and
    // made in a room's first steps as often as later, before its first frame; they are kept
    // from room to room. The powers a pick-up may bring to the display and a boss's bar, which
    // his fight may make at any step: made with the room after its first frame, not in the step
    // that first shows one.
    for (const int spr : kPlayEffects)
        sprite_art_make(spr);
    sprite_art_ask_later([] {
        sprite_art_make(spr_hud_powers);
        make_boss_bar_pictures();
    });
}

void oGame::draw() {
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float vw = camera_get_view_width(view_camera0), vh = camera_get_view_height(view_camera0);
    draw_set_colour(c_white);
    draw_set_font(global.font_hud);

    // The map keeps its bands and tings, also under the pause menu.
    if (real_eq(room(), rooms::Map)) {
        draw_set_colour(c_black);
        draw_set_halign(fa_left);
        draw_rectangle(vx, vy, vx + vw, vy + kMapTopBand - 1, false);
        draw_rectangle(vx, vy + kMapBottomBand, vx + vw, vy + vh, false);
        draw_set_colour(c_white);
        draw_tings(vx, map_bottom_line(vy, vh));
        return;
    }
    if (instance_exists<oPause>() || real_eq(room(), rooms::Menu) || noHud > 0.5) return;

    draw_set_halign(fa_left);
    draw_sprite(spr_hud_face, clamped_whole_number<int>(global.skin), vx + 5, vy + 5);
    draw_sprite(spr_hud_face_frame, 0, vx + 5, vy + 5);

    if (!(global.inbonus > 0.5) && !real_eq(global.gamemode, 0))
        draw_text(vx + 44, vy + 5, global.lives);
    else
        draw_sprite(spr_hud_lives_free, 0, vx + 54, vy + 18);

    for (int i = 0; i < pips(global.healthMax); ++i)
        draw_sprite(spr_hud_health_pip, kEmpty, vx + 24 + kPipSpacing * i, vy + 28);
    for (int i = 0; i < pips(global.healthCurrent); ++i)
        draw_sprite(spr_hud_health_pip, kFull, vx + 24 + kPipSpacing * i, vy + 28);
    const float bonus_x =
        vx + 24 + kPipSpacing * static_cast<float>(clamp(global.healthMax, 0, kMaxPips));
    for (int i = 0; i < pips(global.healthBonus); ++i)
        draw_sprite(spr_hud_bonus_pip, 0, bonus_x + kPipSpacing * i, vy + 28);

    draw_sprite(spr_hud_fist, static_cast<int>(global.fistType), vx + 11, vy + 35);

    // Each power keeps its own row, so one not held leaves a gap.
    if (global.superseeds > 0.5) draw_sprite(spr_hud_powers, 0, vx + 8, vy + 51);
    if (global.superheli > 0.5) draw_sprite(spr_hud_powers, 1, vx + 8, vy + 51 + kPowerRow);
    if (global.paintfist > 0.5) draw_sprite(spr_hud_powers, 2, vx + 8, vy + 51 + 2 * kPowerRow);

    if (global.fistBonus > 0)
        for (int k = 1; k <= kFistBonusPips; ++k)
            draw_sprite(spr_hud_fist_pip, global.fistBonus < k ? kEmpty : kFull,
                        vx + 24 + kPipSpacing * (k - 1), vy + 37);

    draw_tings(vx, vy + vh - 26);
}

} // namespace kv
