#include "enemies/dark_kavlin.h"

#include "core/globals.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/value.h"
#include "engine/runner/world.h"
#include "engine/sound/audio.h"
#include "ids/achievements.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "terrain/tiles.h"

namespace kv {

namespace {
constexpr int kSheet = spr_player_skin14, kFist = spr_fist_skin19, kDarkSheet = spr_player_skin21,
              kDarkFist = spr_fist_skin21;
constexpr int kDarkSkin = 14;

// A hero in skin 14, the double's own, meets him in the other dark sheet and fist.
bool dark_skin() {
    return real_eq(global.skin, kDarkSkin);
}

// His whole sheet and his fist, as the skin in play has them: he replays the hero's every move,
// from his first step where he stands in the room from its start.
void double_pictures() {
    sprite_art_make(dark_skin() ? kDarkSheet : kSheet);
    sprite_art_make_frame(dark_skin() ? kDarkFist : kFist, 0);
}

KindRegistration<oDarkKavlin> reg_dark("oDarkKavlin", [](KindBuilder<oDarkKavlin>& k) {
    k.pictures(double_pictures);
    k.var("ringId", &oDarkKavlin::ringId);
    k.var("spriteSet", &oDarkKavlin::spriteSet, SpriteSort::part_sheet);
    k.var("spriteFist", &oDarkKavlin::spriteFist, SettingName::sprite);
    k.var("xx", &oDarkKavlin::xx);
    k.var("yy", &oDarkKavlin::yy);
    k.var("sprite", &oDarkKavlin::sprite, SettingName::sprite);
    k.var("sindex", &oDarkKavlin::sindex);
    k.var("dirxx", &oDarkKavlin::dirxx);
    k.var("ringIdd", &oDarkKavlin::ringIdd);
    k.var("angle", &oDarkKavlin::angle);
    k.var("pydiff", &oDarkKavlin::pydiff);
    k.var("tinyy", &oDarkKavlin::tinyy);
    k.var("fistx", &oDarkKavlin::fistx);
    k.var("fisty", &oDarkKavlin::fisty);
    k.var("fistxscale", &oDarkKavlin::fistxscale);
    k.var("fistyscale", &oDarkKavlin::fistyscale);
    k.var("fistangle", &oDarkKavlin::fistangle);
    k.var("followIndex", &oDarkKavlin::followIndex);
    k.var("start", &oDarkKavlin::start);
    k.var("track", &oDarkKavlin::track);
    k.var("past", &oDarkKavlin::past);
    k.var("die", &oDarkKavlin::die);
    k.var<double>("dirx", &oDarkKavlin::dirx);
    k.var<double>("tiny", &oDarkKavlin::tiny);
    k.var<double>("platydiff", &oDarkKavlin::platydiff);
    k.collision<oPlayer>(&oDarkKavlin::catch_hero);
});

constexpr int kLast = oDarkKavlin::kEntries - 1;
constexpr int kGrimaceFrame = 7;
constexpr int kCatchSound = snd_defeat;
constexpr int kSmoke = spr_fx_puff;
constexpr double kSmokeDepth = -11, kBurstDepth = -12, kBurstAbove = 24;
constexpr int kBurstSmokes = 20;
constexpr int kMask = mask_player, kSmallMask = mask_player_small;
constexpr double kNoFist = -32;

void smoke(double x, double y, double spread) {
    auto* e =
        instance_create_layer<oEffect>(static_cast<float>(x), static_cast<float>(y), "Instances");
    e->sprite_index = kSmoke;
    e->depth = kSmokeDepth;
    double h = random_range(-spread, spread); // the horizontal draw first
    e->hspeed = static_cast<float>(h);
    e->vspeed = static_cast<float>(random_range(-spread, spread));
}
} // namespace

void oDarkKavlin::create() {
    image_speed = 0;
    dirx = 1;
    tiny = 1;
    platydiff = 0;
    spriteSet = kSheet;
    spriteFist = kFist;
    // Entries 0 to 99; entry 100 is recorded before it is first replayed.
    for (size_t i = 0; i < kLast; ++i) {
        xx[i] = xstart;
        yy[i] = ystart;
        sprite[i] = sindex[i] = dirxx[i] = angle[i] = pydiff[i] = tinyy[i] = 0;
        ringIdd[i] = -1;
        fistx[i] = fisty[i] = kNoFist;
        fistxscale[i] = fistyscale[i] = fistangle[i] = 0;
    }
}

void oDarkKavlin::step() {
    spriteSet = dark_skin() ? kDarkSheet : kSheet;
    spriteFist = dark_skin() ? kDarkFist : kFist;
    // Only the double's own replayed grimace counts; it repeats while the double stands on it.
    if (sprite_index == spr_player_grimace && real_eq(image_index, kGrimaceFrame)) {
        audio_play_sound(snd_dark_kavlin_grimace, 1, false);
        unlock_achievement(achis::RightBackAtYa);
    }
}

void oDarkKavlin::replay(size_t i) {
    x = static_cast<float>(xx[i]);
    y = static_cast<float>(yy[i]);
    sprite_index = static_cast<int>(sprite[i]);
    image_index = static_cast<float>(sindex[i]);
    dirx = dirxx[i];
    ringId = ringIdd[i];
    image_angle = static_cast<float>(angle[i]);
    platydiff = pydiff[i];
    tiny = tinyy[i];
}

void oDarkKavlin::record(const oPlayer& hero, size_t i) {
    xx[i] = hero.x;
    yy[i] = hero.y;
    sprite[i] = hero.sprite_index;
    sindex[i] = hero.image_index;
    dirxx[i] = hero.dirx;
    ringIdd[i] = hero.ringId;
    angle[i] = hero.image_angle;
    pydiff[i] = hero.platydiff;
    tinyy[i] = hero.tiny;
    if (const oFist* f = first<oFist>()) {
        fistx[i] = f->x;
        fisty[i] = f->y;
        fistxscale[i] = f->image_xscale;
        fistyscale[i] = f->image_yscale;
        fistangle[i] = f->image_angle;
    } else {
        fistx[i] = fisty[i] = kNoFist;
        fistxscale[i] = fistyscale[i] = 1;
        fistangle[i] = 0;
    }
}

// Only this code moves followIndex; a value set from outside the ring's range starts it over
// rather than reading past the ring.
size_t oDarkKavlin::cursor() const {
    const int at = static_cast<int>(followIndex);
    return static_cast<size_t>(at < 0 || at > kLast ? 0 : at);
}

void oDarkKavlin::end_step() {
    if (!flag(start) && !flag(past)) smoke(x, y, 2);

    oPlayer* hero = first<oPlayer>();
    if (!hero || flag(die)) {
        for (int i = 0; i < kBurstSmokes; ++i)
            smoke(x, y - kBurstAbove, 5);
        effect(x, y - kBurstAbove, spr_fx_burst, kBurstDepth, 1);
        instance_destroy();
        return;
    }

    if (flag(past) && real_ge(hero->x, x)) {
        past = 0;
        track = 1;
    }
    if (flag(track) && !flag(hero->freeze)) {
        const size_t i = cursor();
        if (flag(start)) replay(i);
        record(*hero, i);
        if (i != kLast) {
            followIndex = static_cast<double>(i + 1);
        } else {
            followIndex = 0;
            if (!flag(start)) {
                start = 1;
                effect(x, y - kBurstAbove, spr_fx_burst, kBurstDepth, 1);
            }
        }
    }

    mask_index = real_eq(tiny, 2) || sprite_index == spr_player_duck_idle ||
                         sprite_index == spr_player_duck_move
                     ? kSmallMask
                     : kMask;
}

// Only a replaying double catches the hero, at once, invincible or not; the cheat that shields
// him from every hurt shields him from this too.
void oDarkKavlin::catch_hero(oPlayer&) {
    if (!flag(track) || !flag(start) || flag(die) || flag(global.cheat[kCheatInvincible])) return;
    audio_play_sound(kCatchSound, 1, false);
    global.healthCurrent = 0;
    global.healthBonus = 0;
    die = 1;
}

} // namespace kv
