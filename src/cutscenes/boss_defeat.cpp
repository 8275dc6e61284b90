/*
 * Shows a beaten boss's death through two actors on a shared base. Creation rewinds the sprite and
 * picks the part sheet, room start makes the animation's pictures from that sheet, and each draw
 * uses it again, so partSet must be set before either runs. When the sprite's animation ends, the
 * base stops it on its last frame.
 */
#include "cutscenes/boss_defeat.h"

#include "animation/animation.h"
#include "bonus/bonus.h"
#include "bosses/boss_sheet.h"
#include "bosses/brassolo/brassolo.h"
#include "bosses/theatre/theatre_bosses.h"
#include "core/globals.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "ids/rooms.h"
#include "ids/sprites.h"
#include "story/transition.h"

namespace kv {

namespace {

constexpr int kExitAfter = 600;

void draw_death(Instance& self, const char* anim, double sheet) {
    anim_draw_self(anim, self, static_cast<int>(sheet), self.image_xscale);
}

// Takes the same animation, sheet and horizontal scale as draw_death, so change the two together.
void make_death(const Instance& self, const char* anim, double sheet) {
    anim_make(anim, anim_call(self, static_cast<int>(sheet), self.x, self.y, self.image_xscale));
}

KindRegistration<oCS_BrassoloDead>
    reg_brassolo("oCS_BrassoloDead", [](KindBuilder<oCS_BrassoloDead>& k) {
        // partSet is inherited, so its member pointer has the base's type; the cast turns it into
        // one of the registered class.
        k.var("partSet", static_cast<double oCS_BrassoloDead::*>(&oCS_BrassoloDead::partSet),
              SpriteSort::part_sheet);
    });
KindRegistration<oCS_OrbwidowDead>
    reg_orbwidow("oCS_OrbwidowDead", [](KindBuilder<oCS_OrbwidowDead>& k) {
        k.var("partSet", static_cast<double oCS_OrbwidowDead::*>(&oCS_OrbwidowDead::partSet),
              SpriteSort::part_sheet);
    });

} // namespace

void BossDefeatActor::animation_end() {
    image_speed = 0;
    // Frames count from 0, so a sprite of 12 frames is held at 11.
    image_index = static_cast<float>(image_number() - 1);
}

void oCS_BrassoloDead::create() {
    image_index = 0;
    alarm[0] = kExitAfter;
    partSet = boss_sheet(spr_brassolo_parts, spr_brassolo_parts2);
}

void oCS_BrassoloDead::alarm0() {
    // The map is entered only if boss_rush_hand_back() returns false.
    if (!boss_rush_hand_back()) transition_in(rooms::Map);
}

void oCS_BrassoloDead::draw() {
    draw_death(*this, "anim_brassolo_dead", partSet);
}
void oCS_BrassoloDead::room_start() {
    make_death(*this, "anim_brassolo_dead", partSet);
}

void oCS_OrbwidowDead::create() {
    image_index = 0;
    partSet = boss_sheet(spr_orbwidow_parts, spr_orbwidow_parts2);
}

void oCS_OrbwidowDead::draw() {
    draw_death(*this, "anim_orbwidow_die", partSet);
}
void oCS_OrbwidowDead::room_start() {
    make_death(*this, "anim_orbwidow_die", partSet);
}

} // namespace kv
