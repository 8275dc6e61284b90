#include "map/map_text_world.h"
#include "ids/sprites.h"
#include "map/map_land.h"

#include "core/globals.h"
#include "core/palette_shader.h"
#include "core/tables.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/core/whole_number.h"
#include "engine/drawing/draw.h"
#include "engine/runner/world.h"
#include "map/map_player.h"
#include "save/achi_got.h"

namespace kv {

namespace {

constexpr double kHidden = 60, kStep = 10;
// The notices shown on the map hang below the world's name and the level's name plate under it
// (oMapText: 28 below the view's top, a line of the small font).
constexpr double kNoticesTop = 44;

} // namespace

void oMapTextWorld::create() {
    dify = kHidden;
    palette_shader_look_up(*this);
}

void oMapTextWorld::step() {
    for (oAchiGot* notice : with<oAchiGot>())
        notice->top = kNoticesTop;
    if (up > 0.5) {
        dify += kStep;
        if (dify >= kHidden) {
            dify = kHidden;
            up = 0;
            world = nextworld;
        }
    } else if (dify > 0) {
        dify -= kStep;
    }
}

void oMapTextWorld::draw() {
    draw_set_colour(c_white);
    draw_set_halign(fa_center);
    if (oMapPlayer* hero = first<oMapPlayer>(); hero && hero->chaos > 0.5) return;
    // A world number the name table does not hold draws nothing, as world 0 does.
    auto entry = whole_number<size_t>(world - 1);
    if (!(world - 1 >= 0) || !entry || *entry >= static_cast<size_t>(kWorldCount)) return;
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    const float cx = vx + camera_get_view_width(view_camera0) / 2,
                ty = vy - static_cast<float>(dify);
    // The hub's name is drawn in its own font, without recolouring.
    if (static_cast<int>(*entry) + 1 == game_tables().hub_world) {
        draw_set_font(global.font_bonus);
        draw_world_plate(static_cast<int>(*entry) + 1, cx, ty, global.worldname[*entry]);
        draw_text(cx, ty, global.worldname[*entry]);
        return;
    }
    draw_set_font(global.font_medium);
    draw_world_plate(static_cast<int>(*entry) + 1, cx, ty,
                     global.worldname[*entry]); // before the shader recolours
    palette_shader_set(*this);
    shader_set_uniform_f(v_offset, static_cast<float>(global.worldcolour[*entry] / 256));
    draw_text(cx, ty, global.worldname[*entry]);
    shader_reset();
}

static KindRegistration<oMapTextWorld> reg("oMapTextWorld", [](KindBuilder<oMapTextWorld>& k) {
    k.var("world", &oMapTextWorld::world)
        .var("nextworld", &oMapTextWorld::nextworld)
        .var("up", &oMapTextWorld::up)
        .var("dify", &oMapTextWorld::dify);
});

} // namespace kv
