#include "enemies/enemy_dead.h"

#include "animation/animation.h"
#include "core/scripts.h"
#include "engine/core/kind.h"
#include "engine/sound/audio.h"

namespace kv {

namespace {
constexpr double kDepth = -10;
constexpr double kDefaultPartSheet = 78;
constexpr double kViewMargin = 64;
constexpr float kDeadRise = -8;
constexpr int kDeathSoundPriority = 10;

struct BodyAnimation {
    int sprite;
    const char* animation;
};

// The beaten enemies' hurt sprites and the animations they stand for.
constexpr BodyAnimation kBodies[] = {
    {129, "anim_twbig_hurt"},       {131, "anim_twbig_hurt_plum"}, {140, "anim_twsmall_hurt"},
    {146, "anim_twflower_hurt"},    {149, "anim_twhuge_hurt"},     {174, "anim_hunter_hurt"},
    {271, "anim_moth_hurtinair"},   {280, "anim_redrobot_hurt"},   {342, "anim_stonehead_hurt"},
    {344, "anim_stonedog_hurt"},    {381, "anim_brushboy_hurt"},   {391, "anim_spaceflyer_dead"},
    {397, "anim_spacedasher_dead"}, {412, "anim_pirate1_hurt"},    {427, "anim_pirate2_hurt2"},
    {493, "anim_spider_hurt"},      {557, "anim_jester_hurt"},     {569, "anim_chessboy1_hurt"},
    {572, "anim_chessboy2_hurt"},   {618, "anim_waterclown_die"},  {625, "anim_bigclown_die"},
    {628, "anim_tntclown_hurt"},    {755, "anim_minion_hurt"},
};
} // namespace

const char* enemy_body_animation(int sprite) {
    for (const BodyAnimation& b : kBodies)
        if (b.sprite == sprite) return b.animation;
    return nullptr;
}

void oEnemyDead::create() {
    depth = kDepth;
    partset = kDefaultPartSheet;
}

void oEnemyDead::outside_view() {
    instance_destroy();
}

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
        anim_make(animation, *this, anim_call(*this, static_cast<int>(partset), x, y, dirx));
}

static KindRegistration<oEnemyDead> reg("oEnemyDead", [](KindBuilder<oEnemyDead>& k) {
    k.var("partset", &oEnemyDead::partset);
    k.var("dirx", &oEnemyDead::dirx);
});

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
