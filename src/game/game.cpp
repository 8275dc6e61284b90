#include "game/game.h"

#include "bonus/bonus.h"
#include "core/globals.h"
#include "core/sound.h"
#include "core/view_size.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/font.h"
#include "engine/drawing/sprite.h"
#include "engine/input/input.h"
#include "engine/readers/files.h"
#include "engine/readers/ini.h"
#include "engine/runner/window.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "frontend/options.h"
#include "frontend/pause.h"
#include "hero/player.h"
#include "ids/rooms.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "rides/mosquito_ride.h"
#include "save/achievements.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kMusicGroup = 1;
constexpr int kMusicPriority = 1;
constexpr double kStartGain = 0.5;

// Sprite fonts: glyph sprite, first character, proportional, separation.
struct FontDef {
    int sprite, first;
    bool proportional;
    int separation;
};
constexpr FontDef kFontHud = {1049, '.', false, -2};
constexpr FontDef kFontSmall = {1042, '!', true, -4};
constexpr FontDef kFontSmallAlt = {1043, '!', true, -4}; // the other font style
constexpr FontDef kFontMedium = {1044, '!', true, -7};
constexpr FontDef kFontBonus = {1045, '!', true, 0};
constexpr FontDef kFontToys = {1046, '+', true, 0};

int add_font(const FontDef& f) {
    return font_add_sprite(f.sprite, f.first, f.proportional, f.separation);
}

constexpr int kFirstTingSound = snd_ting0; // ting styles 0 to 4 are snd_ting0 to snd_ting4
constexpr int kTingStyles = 5;

// The camera after a restart: ahead of the hero in its facing and above its origin.
constexpr double kCameraLead = 64;
constexpr double kCameraRise = 24;
constexpr double kIrisRise = 24;
// The ride hero and the ride camera are placed at a checkpoint only beyond this x.
constexpr double kRideCheckpointMinX = 320;
constexpr double kRideHeroAboveCheckpoint = 32;
constexpr double kMovingCameraBelowCheckpoint = 32;

constexpr int kKeyEnter = vk_enter;
constexpr int kKeyLeftAlt = vk_lalt;
constexpr int kFinaleWait = 960; // steps of the finale sound before the map
constexpr int kShakeStep = 2;

// Sprites asked for at every room start: the small and medium font sheets among them.
constexpr int kPrefetchedSprites[] = {spr_back_prefetched, spr_font_small, spr_font_medium,
                                      spr_snow_pieces};

bool in_room(int r) {
    return real_eq(room(), r);
}

// Alarm steps for a sound's length; a length beyond any alarm (a damaged sound) clamps.
int steps_of(double seconds) {
    return clamped_whole_number<int>(floor(seconds * World::room_speed + kEpsilon));
}

bool bonus_or_boss_rush() {
    return instance_exists<oBonus>() || instance_exists<oBossrushController>();
}

// Takes away the power-ups the hero holds.
void drop_power_ups() {
    global.superseeds = 0;
    global.superheli = 0;
    global.paintfist = 0;
}

} // namespace

void oGame::create() {
    music = {0, 0, 0, 0};
    global.victory = 0;
    global.gendoor = 0;
    global.screenShake = 0;
    global.toykey = {-1, -1, -1, -1};
    global.curse = -1;
    drop_power_ups();
    global.stopTimer = 0;
}

void oGame::game_start() {
    audio_falloff_set_model(audio_falloff_linear_distance);
    randomize();
    globals_set_defaults(global);
    audio_group_set_gain(0, kStartGain, 0);
    audio_group_set_gain(kMusicGroup, kStartGain, 0);
    options_read_ini();
    window_set_fullscreen(global.fullscreen > 0.5);
    window_set_size_correctly();
    load_achis(kAchievementsFile);

    global.font_hud = add_font(kFontHud);
    global.font_small = add_font(real_eq(global.font_style, 0) ? kFontSmall : kFontSmallAlt);
    global.font_medium = add_font(kFontMedium);
    global.font_bonus = add_font(kFontBonus);
    global.font_toys = add_font(kFontToys);

    // Only a whole style picks its sound; anything else keeps the first.
    global.tingSoundIndex = kFirstTingSound;
    for (int style = 0; style < kTingStyles; ++style)
        if (real_eq(global.ting_sound, style)) global.tingSoundIndex = kFirstTingSound + style;
    global.tingSound = 0;
    global.tingSoundDir = 1;
}

void oGame::room_start() {
    for (int spr : kPrefetchedSprites)
        sprite_prefetch(spr);

    // The collision tiles are never drawn.
    int collision = layer_get_id("Collision");
    if (collision >= 0 && layer_get_visible(collision)) layer_set_visible(collision, false);

    if (real_eq(global.aspectratio, 0))
        camera_set_view_size(view_camera0, kNarrowViewWidth, kNarrowViewHeight);
    else if (real_eq(global.aspectratio, 1))
        camera_set_view_size(view_camera0, kWideViewWidth, kWideViewHeight);

    global.mapid = layer_tilemap_get_id("Collision");

    if (in_room(rooms::Startup)) {
        if (!audio_group_is_loaded(kMusicGroup)) audio_group_load(kMusicGroup);
    } else if (!in_room(rooms::Intro) && !in_room(rooms::Map)) {
        auto* iris = instance_create_layer<oTransitionOut>(0, 0, "Instances");
        if (oPlayer* hero = first<oPlayer>(); iris && hero) {
            iris->posx = hero->x;
            iris->posy = hero->y - kIrisRise;
        }
    }

    if (music[0] != 0) {
        // Music that something in the new room has already started gives way to the room's.
        stop_all_music();
        audio_play_sound(music[0], kMusicPriority, false);
        alarm[0] = steps_of(audio_sound_length(music[0]));
    }

    if (global.dead > 0.5) restart_after_death();

    if (in_room(rooms::Map) || in_room(rooms::BonusShop) || in_room(rooms::GambleShop)) {
        global.healthCurrent = global.healthMax;
        global.healthBonus = 0;
        global.fistBonus = 0;
        global.fistType = 0;
        drop_power_ups();
        global.skipPhase = 0;
    }

    // Computed last: the life rule above still sees the room the hero died in.
    global.inbonus = bonus_or_boss_rush() && !in_room(rooms::BonusShop) ? 1 : 0;
    make_hud();
}

void oGame::restart_after_death() {
    global.healthCurrent = real_eq(global.cheat[kCheatOneHp], 1) ? 1 : global.healthMax;
    global.healthBonus = 0;
    if (global.fistBonus > 0) global.fistBonus -= 1;
    global.fistType = 0;
    if (!(global.inbonus > 0.5) && global.gamemode > 0.5 && !in_room(rooms::Final1))
        global.lives -= 1;

    const double sx = global.savepos[0], sy = global.savepos[1];
    oPlayer* hero = first<oPlayer>();
    for (oPlayer* h : with<oPlayer>()) {
        h->x = static_cast<float>(sx);
        h->y = static_cast<float>(sy);
    }
    auto* ride_camera = first<oVimbocamera>();
    auto* ride_hero = first<oPlayer_vimbo>();
    if (ride_camera && ride_hero && sx > kRideCheckpointMinX) {
        ride_hero->x = static_cast<float>(sx);
        ride_hero->y = static_cast<float>(sy - kRideHeroAboveCheckpoint);
        ride_camera->x = static_cast<float>(sx);
        ride_camera->y = static_cast<float>(sy);
    }
    // Every scrolling camera: a starter may have made a second one.
    if (hero && !real_eq(sx, hero->xstart) && !real_eq(sy, hero->ystart)) {
        for (oMovingcamera* camera : with<oMovingcamera>()) {
            camera->x = static_cast<float>(sx);
            camera->y = static_cast<float>(sy + kMovingCameraBelowCheckpoint);
        }
    }
    if (hero) {
        const double w = camera_get_view_width(view_camera0),
                     h = camera_get_view_height(view_camera0);
        camera_set_view_pos(view_camera0,
                            static_cast<float>(hero->x - w / 2 + hero->dirx * kCameraLead),
                            static_cast<float>(hero->y - h / 2 - kCameraRise));
        hero->camx = 0;
        hero->camxpos = 0;
        hero->camy = hero->y - kCameraRise;
        hero->camydes = hero->y - kCameraRise;
    }
    global.dead = 0;
}

void oGame::room_end() {
    stop_all_music();
    audio_stop_all();
}

void oGame::step() {
    if (global.victory > 0.5) stop_music();
    if (global.dead > 0.5) stop_music();

    const bool pause_allowed_here = !in_room(rooms::Menu) && !in_room(rooms::Startup) &&
                                    !in_room(rooms::Gameover) && !in_room(rooms::Intro) &&
                                    !in_room(rooms::Ending1) && !in_room(rooms::Ending2);
    if (pause_allowed_here && !(global.dead > 0.5) && !(global.victory > 0.5) &&
        !instance_exists<oPause>() && !instance_exists<oTransitionIn>() &&
        !instance_exists<oTransitionOut>()) {
        if (keyboard_check_pressed(vk_escape) ||
            gamepad_button_check_pressed(static_cast<int>(global.gamepad_index), gp_start) > 0.5)
            instance_create_layer<oPause>(0, 0, "Instances");
    }

    // Either order of Alt and Enter toggles, the left Alt key only.
    if ((keyboard_check(kKeyLeftAlt) && keyboard_check_pressed(kKeyEnter)) ||
        (keyboard_check(kKeyEnter) && keyboard_check_pressed(kKeyLeftAlt)))
        toggle_fullscreen();
}

void oGame::toggle_fullscreen() {
    global.fullscreen = real_eq(global.fullscreen, 0) ? 1 : 0;
    window_set_fullscreen(global.fullscreen > 0.5);
    window_set_size_correctly();
    ini_open(working_directory() + kOptionsFile);
    ini_write_string("options", "fullscreen", global.fullscreen);
    ini_close();
}

void oGame::alarm0() {
    currentMusic = real_eq(currentMusic, 0) ? 1 : 0;
    const int track = real_eq(currentMusic, 1) && music[1] != 0 ? music[1] : music[0];
    // The previous track has just ended: nothing to stop.
    audio_play_sound(track, kMusicPriority, false);
    alarm[0] = steps_of(audio_sound_length(track));
}

void oGame::alarm1() {
    if (bonus_or_boss_rush()) {
        transition_in(rooms::BonusShop);
        // A death ends a boss rush; a bonus level's controller stays with its room.
        for (auto* rush : with<oBossrushController>())
            rush->instance_destroy();
    } else if (global.lives > 0) {
        transition_in(room());
    } else {
        transition_in(rooms::Gameover);
    }
}

void oGame::alarm2() {
    if (instance_exists<oPause>()) {
        alarm[2] = 1; // wait, a step at a time, until the pause menu is closed
    } else if (!boss_rush_hand_back()) {
        transition_in(rooms::Map);
    }
}

void oGame::alarm3() {
    // Every second step the shake loses one unit and changes sign: 5, -4, 3, -2, 1, 0.
    if (!real_eq(global.screenShake, 0)) {
        global.screenShake -= sign(global.screenShake);
        global.screenShake = -global.screenShake;
        alarm[3] = kShakeStep;
    }
}

void oGame::alarm4() {
    transition_in(rooms::Mountain4_4);
}
void oGame::alarm5() {
    transition_in(rooms::Caves3_6);
}

void oGame::alarm10() {
    audio_play_sound(snd_game_finale, kMusicPriority, false);
    alarm[11] = kFinaleWait;
}

void oGame::alarm11() {
    transition_in(rooms::Map);
}

void oGame::async_system() {
    const AsyncEvent& e = world().async_load;
    global.gamepad_index = e.event_type == "gamepad discovered" ? e.pad_index : 0;
}

static KindRegistration<oGame> reg("oGame", [](KindBuilder<oGame>& k) {
    k.var<std::array<int, 4>>("music", &oGame::music, SettingName::sound);
    k.var<double>("currentMusic", &oGame::currentMusic);
    k.var<double>("noHud", &oGame::noHud);
});

} // namespace kv
