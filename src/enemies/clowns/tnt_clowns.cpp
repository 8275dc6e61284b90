/*
 * Moves the hovering TNT clowns and drops their bombs. Each step pulls the clown towards the hero
 * and starts a drop animation when he is in the column below; the bomb is let go when that
 * animation reaches the record's drop frame. The end of the animation either rewinds it for the
 * next bomb of a salvo or returns the clown to idle. The two records choose between a single bomb
 * with a cooldown and a salvo guarded by the attack flag.
 */
#include <algorithm>

#include "core/scripts.h"
#include "core/sound.h"
#include "enemies/clowns/clowns.h"
#include "enemies/enemy_dead.h"
#include "enemies/shots.h"
#include "engine/art/sprite_art.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kDrop = spr_tntclown_drop, kSalvo = spr_tntclown_dropbig;
constexpr double kReachBelow = 224;
constexpr double kCooldown = 60;
constexpr double kSalvoRepeats = 6; // passes after the first: seven bombs in all
constexpr double kPull = 0.1, kTopSpeed = 4, kKnockBack = 2;
constexpr double kFenceAhead = 8;
constexpr double kBombYSpeed = 1;
constexpr int kHitSound = snd_enemy_hit, kDeathSound = snd_enemy_death;

constexpr Look kPlainLooks[] = {{spr_tntclown_idle, "anim_tntclown_idle"},
                                {kDrop, "anim_tntclown_drop"},
                                {spr_tntclown_hurt, "anim_tntclown_hurt"}};
constexpr Look kSuperLooks[] = {{spr_tntclown_idle, "anim_tntclown_idle"},
                                {kSalvo, "anim_tntclown_dropbig"},
                                {spr_tntclown_hurt, "anim_tntclown_hurt"}};
// The clowns keep a reference to their record, not a copy, so both records must live as long as
// the program does.
const TntRecord kPlain{.column = 16,
                       .drop = kDrop,
                       .drop_frame = 10,
                       .bomb_dx = 16,
                       .bomb_dy = 16,
                       .sheet = spr_tntclown_parts,
                       .salvo = false,
                       .looks = kPlainLooks};
const TntRecord kSuper{.column = 32,
                       .drop = kSalvo,
                       .drop_frame = 4,
                       .bomb_dx = 32,
                       .bomb_dy = 20,
                       .sheet = spr_tntclown_parts2,
                       .salvo = true,
                       .looks = kSuperLooks};
} // namespace

oTntClown::oTntClown() : TntClown(kPlain) {}
oTntClownSuper::oTntClownSuper() : TntClown(kSuper) {}

void TntClown::create() {
    droptimes = rec_.salvo ? kSalvoRepeats : 0;
    sprite_set_framed(*this, spr_tntclown_idle, 0);
}

void TntClown::step() {
    // The count goes on through a drop and a hurt pose alike.
    if (!rec_.salvo && cooldown > 0) cooldown -= 1;
    if (oPlayer* hero = first<oPlayer>()) {
        // All four bounds are exclusive. For the plain clown at x 100, y 50 the hero must be
        // between 84 and 116 across and between 50 and 274 down.
        const bool below = hero->x > x - rec_.column && hero->x < x + rec_.column && hero->y > y &&
                           hero->y < y + kReachBelow;
        // The super clown has no cooldown: once a salvo has ended, the next can start as soon as
        // the hero is in the column.
        const bool ready = rec_.salvo ? !flag(attack) : cooldown <= 0;
        if (below && ready && sprite_index != spr_tntclown_hurt) {
            sprite_set_framed(*this, rec_.drop, 0);
            sound_here(snd_tnt_clowns_drop, x, y, false, 1);
            if (rec_.salvo) {
                attack = 1;
                // Refilled at each start, since a hit can break off a salvo with passes left over.
                droptimes = kSalvoRepeats;
            } else {
                cooldown = kCooldown;
            }
        }
        if (hero->x < x)
            dirx = -1;
        else if (hero->x > x)
            dirx = 1;
        // From rest it takes about 40 steps to reach the top speed of 4, and as many to brake
        // again, so the clown swings past the hero before it turns back. Without a hero the last
        // speed is kept.
        xspeed += hero->x < x ? -kPull : kPull; // to the right at an equal x
        xspeed = std::clamp(xspeed, -kTopSpeed, kTopSpeed);
        if (place_meeting<oPlayer>(x, y) && hero->inviTimer == 0) hurtplayer();
    }

    // This stands outside the hero test, so a pass already begun drops its bomb even if he is
    // gone. The facing is read at the release: a plain clown at x 100, y 50 facing left lets go at
    // 84, 66, and a salvo's bombs can change sides as the clown turns.
    if (sprite_index == rec_.drop && real_eq(image_index, rec_.drop_frame)) {
        auto* bomb =
            instance_create_layer<oBombDrop>(static_cast<float>(x + rec_.bomb_dx * dirx),
                                             static_cast<float>(y + rec_.bomb_dy), "Instances");
        bomb->xspeed = dirx;
        bomb->yspeed = kBombYSpeed;
        bomb->image_xscale = static_cast<float>(dirx);
    }

    // The marker tile fences the patrol: ahead in the direction of motion, or where it hovers.
    if (tile_at(*this, x + kFenceAhead * sign(xspeed), y, tile_marker)) xspeed = 0;
    // The fence clears the speed before the move, so it stops a knock-back too; the next step's
    // pull starts again from zero.
    x += static_cast<float>(xspeed);
}

void TntClown::animation_end() {
    // droptimes goes from 6 to 0 over six rewinds, and the seventh end falls through to the branch
    // that closes the salvo. The plain clown goes there after its one pass.
    if (sprite_index == rec_.drop && rec_.salvo && droptimes != 0) {
        droptimes -= 1;
        image_index = 0; // the next pass drops the next bomb
        sound_here(snd_tnt_clowns_drop, x, y, false, 1);
    } else if (sprite_index == rec_.drop || sprite_index == spr_tntclown_hurt) {
        if (sprite_index == rec_.drop && rec_.salvo) attack = 0;
        sprite_index = spr_tntclown_idle;
    }
}

void TntClown::on_fist(oFist& fist) {
    // A fist that has already struck does nothing more, and a beaten clown does not use the fist
    // up.
    if (fist.used != 0 || hp <= 0) return;
    fist.strike();
    hp -= fist_damage(fist);
    sound_here(kHitSound, x, y, false, 1); // the killing hit too
    // Set directly: a drop under way ends, its bomb not yet let go is never dropped.
    sprite_index = spr_tntclown_hurt;
    image_index = 0;
    if (rec_.salvo) attack = 0;
    // A fist at the same x knocks it to the right. The pull wears the push of 2 off in about 20
    // steps when the hero is on the fist's side.
    xspeed = fist.x > x ? -kKnockBack : kKnockBack;
    if (hp <= 0) enemy_die(*this, spr_tntclown_hurt, rec_.sheet, dirx, kDeathSound);
}

void TntClown::draw() {
    draw_look(*this, rec_.looks, rec_.sheet, dirx);
}

// Each draws its figure's every part, whichever pose it turns to, and drops bombs.
static KindRegistration<oTntClown> reg_plain("oTntClown", [](KindBuilder<oTntClown>& k) {
    k.pictures([] { sprite_art_make(kPlain.sheet); });
    k.makes<oBombDrop>();
    k.var<double>("xspeed", &oTntClown::xspeed);
    k.var<double>("dirx", &oTntClown::dirx);
    k.var<double>("cooldown", &oTntClown::cooldown);
    k.var<double>("hp", &oTntClown::hp);
    k.collision<oFist>(&oTntClown::on_fist);
});

static KindRegistration<oTntClownSuper>
    reg_super("oTntClownSuper", [](KindBuilder<oTntClownSuper>& k) {
        k.pictures([] { sprite_art_make(kSuper.sheet); });
        k.makes<oBombDrop>();
        k.var<double>("xspeed", &oTntClownSuper::xspeed);
        k.var<double>("dirx", &oTntClownSuper::dirx);
        k.var<double>("attack", &oTntClownSuper::attack);
        k.var<double>("droptimes", &oTntClownSuper::droptimes);
        k.var<double>("hp", &oTntClownSuper::hp);
        k.collision<oFist>(&oTntClownSuper::on_fist);
    });

} // namespace kv
