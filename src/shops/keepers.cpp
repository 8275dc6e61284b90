#include "shops/keepers.h"

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "hero/draw_player.h"
#include "ids/sprites.h"

namespace kv {

namespace {

constexpr double kPhotoStep = 0.25, kPhotoFrames = 37;

// The keepers by their sprite, tested in this order, and how each takes the instance's scales.
enum class Scales { Ignored, Own, Mirrored };
struct Keeper {
    int sprite;
    const char* anim;
    int sheet;
    Scales scales;
};
constexpr Keeper kKeepers[] = {
    {spr_gamemaster, "anim_gamemaster", spr_gamemaster_parts, Scales::Ignored}, // the game master
    {spr_magician, "anim_magician", spr_magician_parts,
     Scales::Own}, // the magician, the kind's own sprite
    {spr_photo_idle, "anim_photo_idle", spr_photo_parts2,
     Scales::Own}, // the photographer, paced by photoframe
    {spr_quilbo3, "anim_quilbo3", spr_quilbo1_parts,
     Scales::Mirrored}, // Quilbo faces the other way
};

// The keeper that `self`'s sprite selects and the call that draws it; null for another sprite.
const Keeper* keeper_of(const Instance& self, AnimCall& call) {
    for (const Keeper& k : kKeepers) {
        if (self.sprite_index != k.sprite) continue;
        call.sheet = k.sheet;
        call.x = self.x;
        call.y = self.y;
        call.xscale = k.scales == Scales::Ignored    ? 1
                      : k.scales == Scales::Mirrored ? -self.image_xscale
                                                     : self.image_xscale;
        call.yscale = k.scales == Scales::Ignored ? 1 : self.image_yscale;
        return &k;
    }
    return nullptr;
}

} // namespace

// Runs for every keeper, though only the photographer's animation reads it.
void oShopNpc::step() {
    photoframe = mod(photoframe + kPhotoStep, kPhotoFrames);
}

// The keeper's animation is read, and the pictures of its first frame made, with the room.
void oShopNpc::room_start() {
    AnimCall call;
    if (const Keeper* k = keeper_of(*this, call)) anim_make(k->anim, call);
}

void oShopNpc::draw() {
    AnimCall call;
    if (const Keeper* k = keeper_of(*this, call)) anim_draw(k->anim, *this, call);
}

void oShopPlayer::create() {
    take_plain_look();
}

void oShopPlayer::draw() {
    AnimCall call;
    call.sheet = hero_part_sheet();
    call.x = x;
    call.y = y;
    call.xscale = (ring > 0.5 ? 1 : dirx) / tiny;
    call.yscale = image_yscale / tiny;
    call.colour = image_blend;
    call.alpha = image_alpha;
    anim_draw("anim_player_idle", *this, call);
}

namespace {
KindRegistration<oShopNpc> reg_npc("oShopNpc", [](KindBuilder<oShopNpc>& k) {
    k.var("photoframe", &oShopNpc::photoframe);
});
KindRegistration<oShopPlayer> reg_player("oShopPlayer", [](KindBuilder<oShopPlayer>& k) {
    k.var("ring", &oShopPlayer::ring);
    k.var<double>("ledge", &oShopPlayer::ledge);
    k.var<double>("heli", &oShopPlayer::heli);
    k.var<double>("dirx", &oShopPlayer::dirx);
    k.var<double>("tiny", &oShopPlayer::tiny);
    k.var<double>("platydiff", &oShopPlayer::platydiff);
    k.var<double>("fistPower", &oShopPlayer::fistPower);
    k.var("fistFrame", &oShopPlayer::fistFrame);
    k.var<double>("cheatscale", &oShopPlayer::cheatscale);
});
} // namespace

} // namespace kv
