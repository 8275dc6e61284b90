#include <cmath>
#include <string_view>
#include <utility>

#include "animation/animation.h"
#include "art/world_art.h"
#include "core/scripts.h"
#include "enemies/enemy_dead.h"
#include "enemies/grumblets/grumblet_eyes.h"
#include "enemies/grumblets/grumblets.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"

namespace kv::grumblet {

namespace {
constexpr double kBodySpeed = 10;
constexpr int kOutSound = snd_knock;
constexpr double kEyesAbove = 8;
constexpr double kDrawMargin = 128;

// Tunevale's Grumblets have a look of their own, so that they are told apart from the Jungle's,
// whose look the other worlds share: their part sheet and their knocked-out body.
bool tunevale() {
    const WorldLook* look = world_look_of_room(world().room_name());
    return look && look->name == "tunevale";
}
int part_sheet() {
    return tunevale() ? spr_grumblet_tunevale_parts : spr_grumblet_parts;
}
} // namespace

void knock_out(Instance& self, double body_dir, double ex, double ey, double eyes_dir) {
    auto* body = instance_create_layer<oEnemyDead>(self.x, self.y, "Instances");
    body->sprite_index = tunevale() ? spr_grumblet_tunevale_body : spr_grumblet_rules_body;
    audio_play_sound(kOutSound, 10, false);
    body->hspeed = static_cast<float>(kBodySpeed * body_dir);
    body->image_xscale = static_cast<float>(body_dir);
    auto* eyes = instance_create_layer<oGrumbletEyes>(static_cast<float>(ex),
                                                      static_cast<float>(ey), "Instances");
    eyes->dirx = eyes_dir;
    self.instance_destroy();
}

void fist_hit(Instance& self, oFist& fist, double eyes_dir, double eyes_dy) {
    if (!fist.strike_once()) return;
    // The body flies the way the first fist flies (there is only ever one thrown).
    oFist* first_fist = first<oFist>();
    knock_out(self, first_fist ? first_fist->dir : fist.dir, self.x, self.y + eyes_dy, eyes_dir);
}

void hero_contact(Instance& self, double eyes_dir) {
    if (!instance_exists<oPlayer>() || !self.place_meeting<oPlayer>(self.x, self.y)) return;
    oPlayer* hero = first<oPlayer>();
    if (hero->supermode != 0)
        knock_out(self, hero->dirx, self.x, self.y - kEyesAbove, eyes_dir);
    else
        hurtplayer();
}

const char* animation_of(int sprite) {
    static constexpr std::pair<int, const char*> kAnimations[] = {
        {spr_grumblet_idle, "anim_grumblet_idle"},   {spr_grumblet_jump, "anim_grumblet_jump"},
        {spr_grumblet_mouth, "anim_grumblet_mouth"}, {spr_grumblet_chomp, "anim_grumblet_chomp"},
        {spr_grumblet_dash, "anim_grumblet_dash"},   {spr_grumblet_fall, "anim_grumblet_fall"},
    };
    for (const auto& [sprite_id, anim] : kAnimations)
        if (sprite_id == sprite) return anim;
    return nullptr;
}

void draw(Instance& self, const char* anim, double xscale) {
    if (!in_view(self, kDrawMargin)) return;
    // The mouth's open frame lifts the ball high over its feet and the dash's last frame puts
    // it 22 px behind them, further than its part's picture can move in its subimage: those
    // frames are drawn moved by these, facing right, so that the ball stays over the box it
    // hurts by.
    static constexpr struct {
        std::string_view anim;
        int frame;
        double dx, dy;
    } kMoved[] = {{"anim_grumblet_mouth", 1, 4, 19}, {"anim_grumblet_dash", 2, 22, 5}};
    for (const auto& m : kMoved)
        if (m.anim == anim && real_eq(std::floor(self.image_index), m.frame)) {
            anim_draw_at(anim, self, part_sheet(), self.x + m.dx * xscale, self.y + m.dy, xscale);
            return;
        }
    anim_draw_self(anim, self, part_sheet(), xscale);
}

void make(const Instance& self, const char* anim, double xscale) {
    anim_make(anim, anim_call(self, part_sheet(), self.x, self.y, xscale));
    pictures();
}

void pictures() {
    sprite_art_make(part_sheet());
    sprite_art_make(tunevale() ? spr_grumblet_tunevale_body : spr_grumblet_rules_body);
}

} // namespace kv::grumblet
