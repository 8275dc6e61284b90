// The boss rush controller's events: its two orders of fights, the lobby's power-ups and reward,
// the sending into each fight and the count of the beaten bosses.
#include <string>

#include "bonus/bonus.h"
#include "core/array_entry.h"
#include "core/boss_difficulty.h"
#include "core/globals.h"
#include "core/palette_shader.h"
#include "effects/background.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/kinds.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "items/health_powerups.h"
#include "items/item_skin.h"
#include "items/token_bell.h"
#include "save/achievements.h"
#include "story/transition.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kLobby = rooms::BossLobby;
constexpr int kEndWait = 250;
constexpr float kTextX = 240, kTextY = 60, kPortraitY = 100;

// A fight of an order: the boss's portrait (a frame of sprite spr_boss_rush_portraits, also the key
// of the fight's settings) and the room it is fought in.
struct Fight {
    int portrait;
    int room;
};
constexpr Fight kOrder1[] = {{7, 21},   {8, 38},   {9, 49},   {12, 69}, {13, 89},
                             {14, 103}, {15, 119}, {16, 119}, {17, 126}};
constexpr Fight kOrder2[] = {{18, 156}, {6, 9},    {2, 157}, {7, 21},   {8, 38},  {3, 158},
                             {9, 49},   {6, 52},   {10, 58}, {11, 65},  {12, 69}, {6, 84},
                             {20, 159}, {13, 89},  {4, 160}, {14, 103}, {5, 111}, {15, 119},
                             {16, 119}, {19, 122}, {17, 126}};

// What a fight sets before its room is entered, by portrait: the boss skips its introduction
// (skipPhase), and the saxophone boss starts with its full health.
void fight_settings(int portrait) {
    switch (portrait) {
    case 6:
    case 10:
    case 11:
    case 12:
    case 15:
    case 17:
        global.skipPhase = 1;
        break;
    case 16:
        global.skipPhase = 2;
        break;
    case 8:
        global.saxHp = 12;
        break;
    default:
        break;
    }
}

// The order in use (the second in the harder fights, the true rush's) and its length.
const Fight* order(size_t& rows) {
    if (harder_fight()) {
        rows = std::size(kOrder2);
        return kOrder2;
    }
    rows = std::size(kOrder1);
    return kOrder1;
}

// The row `current` of the order in use, held within the order.
const Fight& current_fight(double current) {
    size_t rows = 0;
    const Fight* fights = order(rows);
    if (!(current > 0)) return fights[0];
    return fights[current < static_cast<double>(rows) ? static_cast<size_t>(current) : rows - 1];
}

bool reward_taken() {
    return harder_fight() ? !instance_exists<oItemSkin>() : !instance_exists<oMagicianToken>();
}

} // namespace

void oBossrushController::create() {
    item_collected = {0, 0, 0};
    item = {-1, -1, -1};
    palette_shader_look_up(*this);
}

void oBossrushController::room_start() {
    make_shown();
    if (room() != kLobby) return;
    if (harder_fight()) {
        for (oBackground* b : with<oBackground>())
            b->backId = 41;
        open_achievement(achis::TrueHero);
    } else {
        open_achievement(achis::Hero);
    }
    if (flag(completed)) {
        for (Instance* t : with(kinds::oTeleport)) {
            t->image_speed = 0;
            t->image_index = 0;
        }
        if (harder_fight()) {
            unlock_achievement(achis::TrueHero);
            instance_create_layer<oItemSkin>(240, 192, "Instances")->image_index = 1;
        } else {
            unlock_achievement(achis::Hero);
            instance_create_layer<oMagicianToken>(240, 192, "Instances")->tokenId = 40;
        }
        return;
    }
    // The power-ups not yet taken in this run: a superpower in the middle, two big ones beside it.
    const float xs[3] = {240, 192, 288};
    for (int i = 0; i < 3; ++i) {
        if (flag(item_collected[i])) continue;
        Instance* p = i == 0 ? static_cast<Instance*>(
                                   instance_create_layer<oSuperpower>(xs[i], 160, "Instances"))
                             : instance_create_layer<oBigpower>(xs[i], 160, "Instances");
        item[i] = p->id;
    }
}

void oBossrushController::step() {
    if (room() != kLobby) return;
    for (int i = 0; i < 3; ++i) {
        if (instance_exists(static_cast<int>(item[i]))) continue;
        item[i] = -1;
        item_collected[i] = 1;
    }
    if (flag(completed) && reward_taken() && real_eq(trans, 0)) {
        for (oPlayer* hero : with<oPlayer>()) {
            instance_create_layer<oPlayerWin>(hero->x, hero->y, "Instances");
            hero->instance_destroy();
        }
        trans = 1;
        alarm[3] = kEndWait;
    }
}

int boss_rush_prepare_fight(double row) {
    global.skipPhase = 0;
    const Fight& f = current_fight(row);
    fight_settings(f.portrait);
    return f.room;
}

void boss_rush_choose_order(int entry) {
    global.bossdifficulty = entry == kTrueRushEntry ? 1 : 0;
}

bool boss_rush_hand_back() {
    if (!instance_exists<oBossrushController>()) return false;
    transition_in(rooms::BossLobby);
    for (oBossrushController* rush : with<oBossrushController>())
        rush->alarm[1] = 1;
    return true;
}

void boss_rush_enter_at(int entry, double row) {
    boss_rush_choose_order(entry);
    instance_create_layer<oBossrushController>(0, 0, "Instances")->currentBoss = row;
    boss_rush_prepare_fight(row);
}

size_t boss_rush_fights() {
    size_t rows = 0;
    order(rows);
    return rows;
}

void oBossrushController::alarm0() {
    transition_in(boss_rush_prepare_fight(currentBoss));
}

void oBossrushController::alarm1() {
    // A fight that reports its defeat twice (the controller's end of level beside the boss's own)
    // would raise the count past the last row: it stays on the last row.
    size_t rows = 0;
    order(rows);
    if (currentBoss + 1 < static_cast<double>(rows)) {
        currentBoss += 1;
        return;
    }
    currentBoss = static_cast<double>(rows - 1);
    show_debug_message("oBossrushController: a boss beaten past the last of " +
                       std::to_string(rows) + " fights; the count stays on the last");
}

void oBossrushController::alarm2() {
    completed = 1;
    if (double* entry = array_entry(global.magician, harder_fight() ? kTrueRushEntry : kRushEntry,
                                    "oBossrushController", "board entry"))
        *entry = 2;
}

void oBossrushController::make_shown() const {
    if (room() != kLobby) {
        sprite_art_make_frame(spr_marker, 3);
    } else if (!flag(completed)) {
        sprite_art_make_frame(spr_boss_rush_portraits, 0);
        sprite_art_make_frame(spr_boss_rush_portraits, 1);
        sprite_art_make_frame(spr_boss_rush_portraits, current_fight(currentBoss).portrait);
    }
}

void oBossrushController::alarm3() {
    transition_in(rooms::BonusShop);
}

void oBossrushController::draw() {
    draw_set_font(global.font_small);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    if (room() != kLobby) {
        draw_sprite(spr_marker, 3, camera_get_view_x(view_camera0) + 8,
                    camera_get_view_y(view_camera0) + 64);
        return;
    }
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, 0);
    draw_set_halign(fa_center);
    size_t rows = 0;
    order(rows);
    if (flag(completed))
        draw_text(kTextX, kTextY, "CONGRATULATIONS!");
    else
        draw_text(kTextX, kTextY,
                  "BOSS " + string(currentBoss + 1) + " OF " + std::to_string(rows));
    shader_reset();
    if (!flag(completed)) {
        draw_sprite(spr_boss_rush_portraits, 0, kTextX, kPortraitY);
        draw_sprite(spr_boss_rush_portraits, 1, kTextX, kPortraitY);
        draw_sprite(spr_boss_rush_portraits, current_fight(currentBoss).portrait, kTextX,
                    kPortraitY);
    }
}

static KindRegistration<oBossrushController>
    reg("oBossrushController", [](KindBuilder<oBossrushController>& k) {
        k.var("currentBoss", &oBossrushController::currentBoss)
            .var("completed", &oBossrushController::completed);
        k.var("trans", &oBossrushController::trans).var("item", &oBossrushController::item);
        k.var("item_collected", &oBossrushController::item_collected);
        k.var("v_offset", &oBossrushController::v_offset)
            .var("palette_swap_sampler", &oBossrushController::palette_swap_sampler)
            .var("texture_palette", &oBossrushController::texture_palette);
    });

} // namespace kv
