// The magician board: held tokens open 21 bonus levels, the dark magician's challenge and, once
// the game is beaten, the two boss rushes, entered from a gliding strip about x 160.
#include "bonus/bonus.h"
#include "core/globals.h"
#include "core/sound.h"
#include "core/time_text.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "shops/shop_screens.h"
#include "story/dialogue.h"
#include "story/transition.h"

namespace kv {

namespace {

// The arrows rest 128 pixels either side of the centre: 160 - 128 = 32 and 160 + 128 = 288. The
// last value is the view's x when global.aspectratio is 1.
constexpr StripLayout kLayout{160, 32, 288, 104, -80};
constexpr int kSprEntries = spr_magician_entries, kLockedPicture = 1, kSprBadge = spr_badge,
              kSprType = spr_marker;
constexpr double kRowName = 7, kRowType = 4, kRowPlain = 0, kRowGrey = 2;
// Entries 0 to 20 of the table, the ones that count for the achievement in create(), so they must
// stay at its head.
constexpr size_t kBonusLevels = 21;

struct Entry {
    const char* name;
    double type, cost, level;
};

// The row number is also the index into global.magician and global.magicianTime and sets the
// picture, so reordering rows would hand one entry's state to another. Both rushes name level 155.
constexpr Entry kEntries[kBoardEntries] = {
    {"SWINGING IN THE JUNGLE", 0, 1, 133},
    {"VINE-SHRINE HUNT", 1, 2, 134},
    {"THE THORN GARDEN", 2, 4, 135},
    {"MARACAS MADNESS", 0, 5, 136},
    {"GLIMMET'S OCTAVE", 1, 6, 137},
    {"RING TOSS TUSSLE", 2, 8, 138},
    {"ROCK HIKE", 0, 9, 139},
    {"THE CLIFFHANGER", 1, 10, 140},
    {"PERILOUS SPIKES", 2, 12, 141},
    {"PENCIL CASE RACE", 0, 13, 142},
    {"LITTLE LAND", 1, 14, 143},
    {"PINPOINT PRECISION", 2, 16, 144},
    {"GETTING OVER IT", 0, 17, 145},
    {"THE FOUR CHAMBERS", 1, 18, 146},
    {"ELECTRIC MELTDOWN", 2, 20, 147},
    {"THE SHORT TRIP", 0, 21, 148},
    {"THE TRAIN TUNNEL", 1, 22, 149},
    {"DOOR TO DOOR", 2, 24, 150},
    {"SUGAR RUSH", 0, 25, 151},
    {"CANDY CLIMBER", 1, 26, 152},
    {"THE FINAL SLIDE", 2, 28, 153},
    {"DARK MAGICIAN'S CHALLENGE", 2, 34, 154},
    {"BOSS RUSH", 3, 34, 155},
    {"TRUE BOSS RUSH", 3, 40, 155},
};

// The cursor is a double; it is clamped to 0..23 before the cast because converting a negative
// double to size_t is undefined.
size_t index_of(double v) {
    return static_cast<size_t>(clamp(v, 0, kBoardEntries - 1));
}
bool is_rush(size_t n) {
    return n == static_cast<size_t>(kRushEntry) || n == static_cast<size_t>(kTrueRushEntry);
}
void sound(int snd) {
    audio_play_sound(snd, 1, false);
}

} // namespace

void oPictureMagician::create() {
    strip_create(*this, kLayout);
    for (double t : global.token)
        coinsum += t;
    for (size_t n = 0; n < kBoardEntries; ++n) {
        name[n] = kEntries[n].name;
        type[n] = kEntries[n].type;
        cost[n] = kEntries[n].cost;
        // Frame 0 is the border drawn over the pictures and frame 1 the locked picture, so entry 0
        // takes frame 2 and entry 23 frame 25.
        icon[n] = static_cast<double>(n) + 2;
        level[n] = kEntries[n].level;
    }
    global.bossdifficulty = 0;
    global.levelTimer = 0;
    open_achievement(achis::MagicianMaster);
    // Tokens are held, never spent: an entry opens once their count reaches its cost, and never
    // closes. The boss rushes need the game beaten as well.
    for (size_t n = 0; n < kBoardEntries; ++n) {
        // Only state 0 is raised, which keeps an entry already at 2 as it is. With 20 tokens,
        // entries 0 to 14 (costs 1 to 20) open and entry 15, at 21, stays shut.
        if (coinsum >= cost[n] && real_eq(global.magician[n], 0) &&
            (!is_rush(n) || global.gamecompleted > 0.5))
            global.magician[n] = 1;
    }
    size_t done = 0;
    for (size_t n = 0; n < kBonusLevels; ++n)
        done += real_eq(global.magician[n], 2) ? 1 : 0;
    if (done == kBonusLevels) unlock_achievement(achis::MagicianMaster);
}

void oPictureMagician::room_start() {
    if (global.visitedshop > 0.5) {
        // Back from a bonus level, a boss rush or a death there: no greeting, the cursor on the
        // entry last entered, the strip already in place and input from the first step.
        for (oCS_Text* t : with<oCS_Text>())
            t->instance_destroy();
        selected = global.lastshopselection;
        // The same target strip_step() glides to, set at once: with selected 3, x is xstart - 150
        // and picture 3, drawn at x + 150, lands on xstart.
        x = static_cast<float>(xstart - 50 * selected);
        alarm[0] = 1;
    } else {
        global.visitedshop = 1;
        selected = 0;
    }
    for (oBossrushController* b : with<oBossrushController>())
        b->instance_destroy();
    for (size_t n = 0; n < kBoardEntries; ++n)
        strip_make_picture(kSprEntries, entry_picture(n));
}

// Shared by room_start() and draw(), so the frames made in advance are the frames drawn. States 1
// and 2 both give the icon.
int oPictureMagician::entry_picture(size_t n) const {
    return global.magician[n] > 0 ? static_cast<int>(icon[n]) : kLockedPicture;
}

void oPictureMagician::alarm0() {
    active = 1;
}

// Acts only in a step where strip_step() reports a confirm. The lower row is tested first, so
// leaving works even when the selected entry is locked.
void oPictureMagician::step() {
    if (!strip_step(*this, kBoardEntries)) return;
    if (!real_eq(selectedVer, 0)) {
        // The board's music goes on into the map.
        sound(kSndMenuChoose);
        transition_in(kRoomWorldMap);
        return;
    }
    const size_t n = index_of(selected);
    if (!(global.magician[n] >= 1)) {
        sound(kSndMenuRefuse);
        return;
    }
    stop_all_music();
    sound(kSndMenuChoose);
    global.lastshopselection = static_cast<double>(n);
    transition_in(static_cast<int>(level[n]));
    // Called with the entry number for whichever entry was opened; the level number could not tell
    // the two rushes apart, as both use 155.
    boss_rush_choose_order(static_cast<int>(n));
}

void oPictureMagician::draw() {
    draw_set_font(global.font_small);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    for (size_t n = 0; n < kBoardEntries; ++n) {
        const double px = x + 50.0 * static_cast<double>(n);
        const double s = strip_scale(px, kLayout.centre);
        const double state = global.magician[n];
        strip_picture(kSprEntries, entry_picture(n), static_cast<float>(px), y, s);
        const float fs = static_cast<float>(s);
        // The badge offset shrinks with the picture: 19.2 pixels right and down at scale 1.2,
        // nothing at scale 0.
        const float bx = static_cast<float>(px + 16 * s), by = static_cast<float>(y + 16 * s);
        if (real_eq(state, 1))
            draw_sprite_ext(kSprBadge, 0, bx, by, fs, fs, 0, c_white, 1);
        else if (real_eq(state, 2))
            draw_sprite_ext(kSprBadge, 1, bx, by, fs, fs, 0, c_white, 1);
    }
    strip_draw_arrows(*this, kLayout);

    const size_t n = index_of(selected);
    const bool open = !real_eq(global.magician[n], 0);
    // From here to shader_reset() texts are coloured by palette row; the time and the type marker
    // come after the reset to be drawn without it.
    strip_text_begin();
    if (open) {
        strip_text(kRowName, 160, 2, name[n]);
        // The labels are right-aligned so that BEST TIME ends at x 168, where the left-aligned
        // time drawn further down begins. Centring is restored for the texts that follow.
        draw_set_halign(fa_right);
        strip_text(kRowType, 160, 80, "TYPE: ");
        if (!is_rush(n)) strip_text(kRowPlain, 168, 110, "BEST TIME: ");
        draw_set_halign(fa_center);
        strip_text(kRowPlain, 160, 152, "PLAY");
    } else {
        strip_text(kRowPlain, 160, 80, "COST: " + string(coinsum) + " / " + string(cost[n]));
        strip_text(kRowGrey, 160, 152, "LOCKED");
    }
    strip_text(kRowPlain, 160, 176, "BACK TO MAP");
    shader_reset();

    if (open) {
        if (!is_rush(n)) {
            draw_set_font(global.font_hud);
            draw_set_halign(fa_left);
            draw_text(168, 104, time_text(global.magicianTime[n], 2).value_or(""));
        }
        draw_sprite(kSprType, static_cast<int>(type[n]), 160, 90);
    }
    strip_draw_cursor(kLayout);
}

namespace {
KindRegistration<oPictureMagician> reg("oPictureMagician", [](KindBuilder<oPictureMagician>& k) {
    strip_vars(k);
    k.var("coinsum", &oPictureMagician::coinsum);
    k.var("name", &oPictureMagician::name);
    k.var("type", &oPictureMagician::type);
    k.var("cost", &oPictureMagician::cost);
    k.var("icon", &oPictureMagician::icon);
    k.var("level", &oPictureMagician::level);
});
} // namespace

} // namespace kv
