// oBlockbouncy and oBlockbouncyHalf: throw the hero standing on them upwards, with a sound and
// ten flying particles. The two kinds share the handler; they differ in sprite and mask.
#include "effects/effect.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/blocks.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kBounceSoundPriority = 10;
constexpr int kParticleCount = 10;
constexpr double kParticleDepth = -10;
constexpr double kBounceSpeed = -6;

void bounce_hero_off(Instance& block) {
    if (!instance_exists<oPlayer>()) return;
    // The block's top row and the two rows above it, one pixel wider on each side: a hero
    // standing beside the block with its box reaching the next column bounces too.
    if (!collision_rectangle<oPlayer>(block.bbox_left() - 1, block.bbox_top() - 2,
                                      block.bbox_right() + 1, block.bbox_top(), &block))
        return;
    const oPlayer& hero = *first<oPlayer>();
    if (!flag(hero.onGround) || !real_le(hero.y, block.y + 1) || flag(hero.ledge) ||
        flag(hero.ring))
        return;
    audio_play_sound(snd_bounce, kBounceSoundPriority, false);
    for (int n = 0; n < kParticleCount; ++n) {
        auto* part = instance_create_layer<oFlyPart>(hero.x, hero.y, "Instances");
        if (!part) continue;
        part->sprite_index = choose({spr_debris_a, spr_debris_b});
        part->image_index = static_cast<float>(irandom(part->image_number()));
        part->image_speed = 1;
        part->depth = kParticleDepth;
    }
    for (oPlayer* p : with<oPlayer>()) {
        if (flag(p->heli)) p->end_hover();
        if (flag(p->ledge)) p->ledge = 0;
        p->justJumped = 0;
        p->yspeed = kBounceSpeed;
        p->edgeJumpTimer = 0;
    }
}

} // namespace

void oBlockbouncy::step() {
    bounce_hero_off(*this);
}
void oBlockbouncyHalf::step() {
    bounce_hero_off(*this);
}

static KindRegistration<oBlockbouncy, oBlockParent> reg_oBlockbouncy("oBlockbouncy");
static KindRegistration<oBlockbouncyHalf, oBlockParent> reg_oBlockbouncyHalf("oBlockbouncyHalf");

} // namespace kv
