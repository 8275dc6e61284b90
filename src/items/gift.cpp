#include "items/gift.h"

#include <cmath>
#include <iterator>

#include "core/globals.h"
#include "effects/effect.h"
#include "enemies/enemy_dead.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "items/item_common.h"
#include "items/locator.h"
#include "items/present_medallion.h"
#include "terrain/tiles.h"

namespace kv {

namespace {

constexpr int kSprOpenBehind = spr_fx_dust_back, kSprOpenFront = spr_fx_dust_front;
constexpr int kSndFirstTone = snd_gift_first_tone, kSndOpen = snd_explosion;
constexpr int kItemLocator = 1;
constexpr double kHits = 5;
constexpr float kFlyingFrame = 3, kFlyingSpeed = -8;

// The medallion piece of each world's four levels, then of the final area and the last bonus
// level; any other id keeps the piece's own sprite.
constexpr int kWorldPieces[] = {spr_medallion_piece_jungle,   spr_medallion_piece_tunevale,
                                spr_medallion_piece_mountain, spr_medallion_piece_canvasburg,
                                spr_medallion_piece_caves,    spr_medallion_piece_toys,
                                spr_medallion_piece_cake};
constexpr int kFinalPiece = spr_medallion_piece_final;
constexpr double kFinalArea = 29, kLastBonus = 36;
constexpr double kLevelsPerWorld = 4;

int medallion_sprite(double id) {
    for (int w = 0; w < static_cast<int>(std::size(kWorldPieces)); ++w) {
        const double low = w * kLevelsPerWorld;
        if (id >= low && id < low + kLevelsPerWorld) return kWorldPieces[w];
    }
    if (id == kFinalArea || id == kLastBonus) return kFinalPiece;
    return -1;
}

} // namespace

void oGift::create() {
    image_index = static_cast<float>(irandom(image_number()));
    hp = kHits;
    alarm[0] = 1; // the creation code sets giftId first
    if (global.quilbo_item[kItemLocator] == 1) sprite_art_make(spr_locator); // its finder's
}

// A found present stays and can be opened again; it only shows at half alpha.
void oGift::alarm0() {
    const double* entry = level_entry(global.present, giftId, *this, true);
    if (entry && *entry == 1) {
        image_alpha = 0.5;
    } else if (global.quilbo_item[kItemLocator] == 1) {
        if (auto* l = instance_create_layer<oLocator>(x, y, "Instances")) {
            l->target = id;
            l->sprite_index = spr_locator;
        }
    }
}

void oGift::on_fist(oFist& fist) {
    if (flag(fist.used) || hp <= 0) return;
    fist.strike();
    audio_play_sound(snd_hit, 1, false);
    // The tones rise with each hit: 30 for the first up to 34 for the fifth.
    if (hp >= 1 && hp <= kHits && hp == std::floor(hp))
        audio_play_sound(kSndFirstTone + static_cast<int>(kHits - hp), 1, false);
    hp -= 1;
    sprite_index = spr_cage_hit;
    image_index = 0;
    if (hp <= 0) open();
}

void oGift::open() {
    if (double* entry = level_entry(global.present, giftId, *this, false); entry && *entry == 0)
        *entry = 1;
    if (auto* piece = instance_create_layer<oMedallionpiece>(x, y - 16, "Instances")) {
        if (int spr = medallion_sprite(giftId); spr >= 0) piece->sprite_index = spr;
    }
    audio_play_sound(kSndOpen, 10, false);
    audio_play_sound(snd_open_jingle, 10, false);
    if (auto* body = instance_create_layer<oEnemyDead>(x, y, "Instances")) {
        body->sprite_index = spr_gift_flying;
        body->image_speed = 0;
        body->image_index = kFlyingFrame;
        body->vspeed = kFlyingSpeed;
    }
    effect(x, y - 8, kSprOpenBehind, 6, 1);
    effect(x, y + 8, kSprOpenFront, -11, 1);
    instance_destroy();
}

// The hit animation plays once, then the idle one goes on from where the wrap left it.
void oGift::animation_end() {
    if (sprite_index == spr_cage_hit) sprite_index = spr_cage_idle;
}

// The pictures of the animation it stands in are made, and its text read, with the room, and
// so is the medallion piece its opening gives.
void oGift::room_start() {
    if (sprite_index == spr_cage_idle)
        anim_make("anim_cage_idle", anim_call(*this, spr_cage_parts, x, y, image_xscale));
    sprite_art_make(medallion_sprite(giftId));
}

// Its sheet, hit or idle, and the box that flies off as it opens.
static void gift_pictures() {
    sprite_art_make(spr_cage_parts);
    sprite_art_make(spr_gift_flying);
}

void oGift::draw() {
    if (sprite_index == spr_cage_idle)
        draw_item_animation(*this, "anim_cage_idle", spr_cage_parts, image_alpha);
    else if (sprite_index == spr_cage_hit)
        draw_item_animation(*this, "anim_cage_hit", spr_cage_parts, image_alpha);
}

static KindRegistration<oGift> reg("oGift", [](KindBuilder<oGift>& k) {
    k.pictures(gift_pictures);
    k.var("hp", &oGift::hp).var("giftId", &oGift::giftId);
    k.collision<oFist>(&oGift::on_fist);
});

} // namespace kv
