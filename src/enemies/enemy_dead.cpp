/*
 * Turns a beaten enemy into a loose body that flies off and is removed once it has left the view.
 * enemy_die creates the body, fills in its look and speed, and destroys the caller. From then on
 * the body's `sprite_index` is the key: drawing and room start both look it up in one table to
 * find the animation. A sprite without a table row needs no setup and is drawn plainly.
 */
#include "enemies/enemy_dead.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"
#include "ids/sprites.h"

namespace kv {

namespace {
constexpr double kDefaultPartSheet = spr_player_skin0;
constexpr double kViewMargin = 64;
constexpr float kDeadRise = -8;
constexpr int kDeathSoundPriority = 10;

struct BodyAnimation {
    int sprite;
    const char* animation;
};

// The beaten enemies' hurt sprites and the animations they stand for.
constexpr BodyAnimation kBodies[] = {
    {spr_twbig_hurt, "anim_twbig_hurt"},
    {spr_twbig_hurt_plum, "anim_twbig_hurt_plum"},
    {spr_twsmall_hurt, "anim_twsmall_hurt"},
    {spr_twflower_hurt, "anim_twflower_hurt"},
    {spr_twhuge_hurt, "anim_twhuge_hurt"},
    {spr_hunter_hurt, "anim_hunter_hurt"},
    {spr_moth_hurtinair, "anim_moth_hurtinair"},
    {spr_redrobot_hurt, "anim_redrobot_hurt"},
    {spr_stonehead_hurt, "anim_stonehead_hurt"},
    {spr_stonedog_hurt, "anim_stonedog_hurt"},
    {spr_brushboy_hurt, "anim_brushboy_hurt"},
    {spr_spaceflyer_dead, "anim_spaceflyer_dead"},
    {spr_spacedasher_dead, "anim_spacedasher_dead"},
    {spr_pirate1_hurt, "anim_pirate1_hurt"},
    {spr_pirate2_hurt2, "anim_pirate2_hurt2"},
    {spr_spider_hurt, "anim_spider_hurt"},
    {spr_jester_hurt, "anim_jester_hurt"},
    {spr_chessboy1_hurt, "anim_chessboy1_hurt"},
    {spr_chessboy2_hurt, "anim_chessboy2_hurt"},
    {spr_waterclown_die, "anim_waterclown_die"},
    {spr_bigclown_die, "anim_bigclown_die"},
    {spr_tntclown_hurt, "anim_tntclown_hurt"},
    {spr_minion_hurt, "anim_minion_hurt"},
};
} // namespace

// Linear search, first match wins. Callers must be ready for nullptr, which is the normal answer
// for box and cage pieces.
const char* enemy_body_animation(int sprite) {
    for (const BodyAnimation& b : kBodies)
        if (b.sprite == sprite) return b.animation;
    return nullptr;
}

// This default matters for creators that never set `partset`, as in oEnemyOLD::defeat.
void oEnemyDead::create() {
    partset = kDefaultPartSheet;
}

void oEnemyDead::outside_view() {
    instance_destroy();
}

// Skips bodies further than the margin of 64 outside the view, which may still exist at that
// moment.
void oEnemyDead::draw() {
    if (!in_view(*this, kViewMargin)) return;
    const char* animation = enemy_body_animation(sprite_index);
    if (!animation) {
        draw_self();
        return;
    }
    anim_draw_self(animation, *this, static_cast<int>(partset), dirx);
}

void oEnemyDead::room_start() {
    if (const char* animation = enemy_body_animation(sprite_index))
        anim_make(animation, anim_call(*this, static_cast<int>(partset), x, y, dirx));
}

static KindRegistration<oEnemyDead> reg("oEnemyDead", [](KindBuilder<oEnemyDead>& k) {
    k.var("partset", &oEnemyDead::partset, SpriteSort::part_sheet);
    k.var("dirx", &oEnemyDead::dirx);
});

// The body's fields are written after instance_create_layer because create() has by then put the
// default into `partset`; the other order would lose the caller's sheet. The negative `vspeed`
// sends the body upwards, as y grows downwards. The caller goes last, once its position has been
// read.
void enemy_die(Instance& self, int hurt_sprite, double partset, double facing, int sound) {
    auto* body = instance_create_layer<oEnemyDead>(self.x, self.y, "Instances");
    body->sprite_index = hurt_sprite;
    body->partset = partset;
    body->dirx = facing;
    body->vspeed = kDeadRise;
    audio_play_sound(sound, kDeathSoundPriority, false);
    self.instance_destroy();
}

} // namespace kv
