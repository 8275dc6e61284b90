#include "shops/keepers.h"

#include "animation/animation.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "hero/draw_player.h"

namespace kv {

namespace {

constexpr double kPhotoStep = 0.25, kPhotoFrames = 37;
constexpr int kSprGameMaster = 1233, kSprMagician = 1231, kSprPhotographer = 968, kSprQuilbo = 1228;

}  // namespace

void oShopNpc::create() {
    depth = 5;
    photoframe = 0;
}

// Runs for every keeper, though only the photographer's animation reads it.
void oShopNpc::step() { photoframe = mod(photoframe + kPhotoStep, kPhotoFrames); }

void oShopNpc::draw() {
    AnimCall call;
    call.x = x;
    call.y = y;
    call.xscale = image_xscale;
    call.yscale = image_yscale;
    if (sprite_index == kSprGameMaster) {
        call.sheet = 1232;
        call.xscale = 1;
        call.yscale = 1;
        anim_draw("anim_gamemaster", *this, call);
    } else if (sprite_index == kSprMagician) {
        call.sheet = 1230;
        anim_draw("anim_magician", *this, call);
    } else if (sprite_index == kSprPhotographer) {
        call.sheet = 967;
        anim_draw("anim_photo_idle", *this, call);
    } else if (sprite_index == kSprQuilbo) {
        call.sheet = 1225;
        call.xscale = -image_xscale;  // Quilbo faces the other way
        anim_draw("anim_quilbo3", *this, call);
    }
}

void oShopPlayer::create() {
    ring = 0;
    ledge = 0;
    heli = 0;
    dirx = 1;
    tiny = 1;
    platydiff = 0;
    fistPower = 0;
    fistFrame = 0;
    cheatscale = 1;
    depth = 10;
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
}  // namespace

}  // namespace kv
