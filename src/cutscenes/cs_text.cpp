/*
 * Runs a dialogue box that waits until the hero first touches it. That overlap sets active and
 * freezes the hero; from then on step turns the rows on the accept key while draw shows the
 * current one. Passing the last row frees the hero and destroys the box.
 */
#include "cutscenes/cs_text.h"

#include "engine/draw.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "frontend/menu_keys.h"
#include "hero/player.h"
#include "terrain/tiles.h"

namespace kv {

void oCS_Text::create() {
    text = Value();
    // Gives row 0 a placeholder, so a box whose text is not replaced still has a row to show.
    text.set(0, 0, Value("name"));
    text.set(0, 1, Value("TEXT"));
    currentLine = 0;
    bonus = 0;
    active = 0;
}

void oCS_Text::on_player(oPlayer& hero) {
    // Further overlaps change nothing once the box is active.
    if (flag(active)) return;
    active = 1;
    hero.freeze = 1;
    hero.xspeed = 0;
}

void oCS_Text::step() {
    if (!flag(active) || !key_menu_accept()) return;
    currentLine += 1;
    // With two rows, reaching 1 stays here and reaching 2 ends the dialogue.
    if (currentLine < static_cast<double>(text.height_2d())) return;
    if (oPlayer* hero = first<oPlayer>()) hero->freeze = 0;
    instance_destroy();
}

void oCS_Text::draw() {
    if (!flag(active)) return;
    const size_t row = static_cast<size_t>(currentLine);
    const float vx = camera_get_view_x(view_camera0), vy = camera_get_view_y(view_camera0);
    draw_set_colour(0);
    draw_rectangle(vx + 16, vy + 180, vx + camera_get_view_width(view_camera0) - 16, vy + 250, false);
    draw_set_colour(c_white);
    draw_text(vx + 24, vy + 188, text.at(row, 0).text() + ": " + text.at(row, 1).text());
}

namespace {
KindRegistration<oCS_Text> reg("oCS_Text", [](KindBuilder<oCS_Text>& k) {
    k.var("text", &oCS_Text::text).var("currentLine", &oCS_Text::currentLine);
    k.var("bonus", &oCS_Text::bonus).var("active", &oCS_Text::active);
    k.collision<oPlayer>(&oCS_Text::on_player);
});
}  // namespace

}  // namespace kv
