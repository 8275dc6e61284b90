#include "map/map_player.h"

#include "animation/animation.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/art/sprite_art.h"
#include "engine/core/ds_map.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/draw_player.h"
#include "ids/sprites.h"
#include "map/medallion.h"
#include "save/save.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr double kHeldX = 121, kHeldY = 141; // the camera's point during the villain's event
constexpr int kDarkHold = 120;
constexpr double kFollow = 0.1;
constexpr double kTopSpan = 240; // the camera's top stops at the room's height less this
constexpr double kNodeRadius = 4;

// Whether the point lies on a node that opens with the progress as it stands.
bool on_open_node(double px, double py) {
    for (oMapMedallion* node : with<oMapMedallion>())
        if (point_distance(px, py, node->x, node->y) < kNodeRadius && node_opens(*node))
            return true;
    return false;
}

// Whether a stored map position is on no open node. Only nodes stop the hero and store his place;
// 0, 0 is the place of a game that has stored none, where he starts at his place in the room.
bool stored_off_node(double px, double py) {
    return !(real_eq(px, 0) && real_eq(py, 0)) && !on_open_node(px, py);
}

// Of a slot's entries: the map position play cannot have stored, as the slot's damage is told.
std::string position_off_node(int map) {
    const Value px = ds_map_find_value(map, "mapx"), py = ds_map_find_value(map, "mapy");
    if (!px.is_real() || !py.is_real() || !stored_off_node(px.real(), py.real())) return "";
    return "a map position on no open node (" + real_text(px.real()) + ", " + real_text(py.real()) +
           ")";
}

void centre_camera_on(double cx, double cy) {
    const double w = camera_get_view_width(view_camera0), h = camera_get_view_height(view_camera0);
    camera_set_view_pos(view_camera0, static_cast<float>(cx - w / 2),
                        static_cast<float>(cy - h / 2));
}

} // namespace

void oMapPlayer::create() {
    take_plain_look(); // the map hero never changes it
    camera_set_view_pos(view_camera0, x - 160, y - 120);
}

void oMapPlayer::room_start() {
    // The hero's whole sheet, which his walk on the map draws from and the level after it too.
    sprite_art_make(hero_part_sheet());
    // Only nodes stop and move the hero: a stored place on no open node (a damaged or foreign
    // save, an older layout), one coordinate 0 among them, would leave the map without input.
    if (stored_off_node(global.mapx, global.mapy)) {
        show_debug_message("The stored map position (" + real_text(global.mapx) + ", " +
                           real_text(global.mapy) +
                           ") is on no open node; the map hero starts at its place in the room");
        // Play stores only the place of an open node: the slot is damaged, and its file is kept
        // aside before a save writes the reset place over it.
        keep_chosen_slot_aside(position_off_node);
        global.mapx = 0;
        global.mapy = 0;
    } else if (!real_eq(global.mapx, 0) || !real_eq(global.mapy, 0)) {
        x = static_cast<float>(global.mapx);
        y = static_cast<float>(global.mapy);
    }
    if (real_eq(global.chaosevent, 1)) {
        chaos = 1;
        centre_camera_on(kHeldX, kHeldY);
    } else if (real_eq(global.chaosevent, 2)) {
        chaos = 1;
        alarm[1] = kDarkHold;
        centre_camera_on(kHeldX, kHeldY);
    } else {
        centre_camera_on(x, y);
    }
}

void oMapPlayer::alarm0() {
    cooldown = 0;
}

void oMapPlayer::alarm1() {
    chaos = 0;
}

void oMapPlayer::step() {
    sprite_set_framed(*this, flag(moving) && !flag(chaos) ? spr_player_run : spr_player_idle, 0);
}

void oMapPlayer::end_step() {
    const double cx = camera_get_view_x(view_camera0), cy = camera_get_view_y(view_camera0);
    const double hw = camera_get_view_width(view_camera0) / 2,
                 hh = camera_get_view_height(view_camera0) / 2;
    const bool held = flag(chaos);
    const double tx = held ? kHeldX : x, ty = held ? kHeldY : y;
    const double left = clamp(lerp(cx, tx - hw, kFollow), 0, room_width() - 2 * hw);
    const double top = clamp(lerp(cy, ty - hh, kFollow), 0, room_height() - kTopSpan);
    camera_set_view_pos(view_camera0, static_cast<float>(left), static_cast<float>(top));
}

void oMapPlayer::draw() {
    const char* anim = sprite_index == spr_player_idle  ? "anim_player_idle"
                       : sprite_index == spr_player_run ? "anim_player_run"
                                                        : nullptr;
    if (!anim) return;
    AnimCall call;
    call.xscale = dirx / 2;
    call.yscale = image_yscale / 2.0;
    call.angle = 0;
    call.colour = c_white;
    call.alpha = image_alpha;
    call.sheet = hero_part_sheet();
    anim_draw(anim, *this, call);
}

static KindRegistration<oMapPlayer> reg("oMapPlayer", [](KindBuilder<oMapPlayer>& k) {
    k.var("moving", &oMapPlayer::moving)
        .var("cooldown", &oMapPlayer::cooldown)
        .var("chaos", &oMapPlayer::chaos)
        .var<double>("dirx", &oMapPlayer::dirx)
        .var<double>("tiny", &oMapPlayer::tiny)
        .var<double>("ledge", &oMapPlayer::ledge)
        .var<double>("heli", &oMapPlayer::heli)
        .var<double>("fistPower", &oMapPlayer::fistPower)
        .var<double>("platydiff", &oMapPlayer::platydiff)
        .var<double>("cheatscale", &oMapPlayer::cheatscale);
});

} // namespace kv
