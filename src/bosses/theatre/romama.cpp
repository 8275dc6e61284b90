// Romama, the boss of the horse play. She rides the wooden horse, turns to face the stage
// middle, answers head hits 1 to 4 with volleys of fire boys and hit 5 with the statue, and at
// the sixth flies off the top, completing the level that led to her stage.
#include <array>

#include "animation/animation.h"
#include "bosses/boss_sheet.h"
#include "bosses/boss_steps.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/controller.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "effects/effect.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/best_times.h"

namespace kv {

using namespace theatre;

namespace {

constexpr int kSndCall = snd_ouch, kSndFire = snd_bomb_blast, kSndDefeat = snd_big_defeat,
              kMusicVictory = mus_after_fight;
constexpr int kRomamaSheet = spr_romama_parts, kRomamaHardSheet = spr_romama_parts2;
constexpr double kMiddle = 160, kShootFrame = 13;
constexpr double kBoyDx = -56, kBoyDy = -100;
constexpr double kRideDx = -8, kRideDy = -31;
constexpr double kHeadHalf = 16, kHeadTop = -92, kHeadBottom = -60;
constexpr float kStatueX = 352, kStatueY = 80;
constexpr int kVolleyWait = 60, kLatch = 5, kHorseWait = 30, kReturnAlarm = 600;
constexpr double kStatuePhase = 4, kFlySpeed = -8, kFallingShield = 0.1;

// Both draw and room_start read this table. draw shows nothing for a sprite that look_anim finds
// no animation for, so a new pose needs its row here.
constexpr std::array<Look, 4> kLooks{{
    {spr_romama_idle, "anim_romama_idle"},
    {spr_romama_turn, "anim_romama_turn"},
    {spr_romama_hurt, "anim_romama_hurt"},
    {spr_romama_shoot, "anim_romama_shoot"},
}};

// Her sheet of the fight at hand, whole: she turns to every pose in play.
void romama_pictures() {
    sprite_art_make(boss_sheet(kRomamaSheet, kRomamaHardSheet));
}

KindRegistration<oRomama> reg("oRomama", [](KindBuilder<oRomama>& k) {
    k.pictures(romama_pictures);
    k.makes<oFireBoy, oStatue, oHoplite_shield>();
    k.var("phase", &oRomama::phase);
    k.var("subPhase", &oRomama::subPhase);
    k.var("dead", &oRomama::dead);
    k.var("fireheight", &oRomama::fireheight);
    k.var("shootThing", &oRomama::shootThing);
    k.var("partSet", &oRomama::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oRomama::on_fist);
});
} // namespace

void oRomama::create() {
    // The sheet is chosen before room_start, which builds the first look from partSet.
    partSet = boss_sheet(kRomamaSheet, kRomamaHardSheet);
    image_xscale = -1;
}

void oRomama::alarm0() {
    sound(kSndCall);
}

// Starts a volley but sends nothing itself: step sends a boy when the animation reaches frame 13,
// and animation_end replays the pose while subPhase is above 0.
void oRomama::alarm1() {
    alarm[2] = -1;
    sprite_index = spr_romama_shoot;
    image_index = 0;
    sound(kSndCall);
}

void oRomama::alarm2() {
    shootThing = 0;
}

void oRomama::send_fire_boy() {
    // The shooting frame can last several steps. The latch makes step skip it until alarm 2 clears
    // it five steps later.
    shootThing = 1;
    alarm[2] = kLatch;
    sound(kSndFire);
    // The horizontal offset is mirrored by image_xscale and dir takes the opposite sign. At
    // image_xscale -1 the boy starts at x + 56, y - 100 with dir 1.
    const double bx = x + kBoyDx * image_xscale, by = y + kBoyDy;
    auto* boy = instance_create_layer<oFireBoy>(static_cast<float>(bx), static_cast<float>(by),
                                                "Instances");
    boy->fireheight = fireheight;
    boy->dir = -image_xscale;
    boy->image_xscale = image_xscale;
    // The third volley hops throughout, the fourth on every other boy.
    if (real_eq(phase, 3) || (real_eq(phase, 4) && real_eq(fireheight, 1))) boy->type = 1;
    // on_fist sets fireheight to 1 for a new volley, so the boys get 1, -1, 1 and so on. In the
    // fourth volley of eight, the odd-numbered boys are therefore the hoppers.
    fireheight = -fireheight;
    subPhase -= 1;
    effect(bx, by, kBurst, kEffectDepth, 1);
}

void oRomama::step() {
    // At image_xscale -1 she sends boys to the right, so past x 160 that side is away from the
    // middle. The flip itself waits for animation_end, which leaves this test true while the turn
    // plays. At exactly 160 neither half holds.
    if ((real_gt(x, kMiddle) && real_eq(image_xscale, -1)) ||
        (real_lt(x, kMiddle) && real_eq(image_xscale, 1)))
        sprite_set_framed(*this, spr_romama_turn, 0);
    // image_index can be fractional, so any value from 13 up to but not including 14 counts as the
    // shooting frame.
    if (sprite_index == spr_romama_shoot && real_eq(kv::floor(image_index), kShootFrame) &&
        real_eq(shootThing, 0))
        send_fire_boy();
    // The health is empty until the bar exists, which must not read as a defeat. Testing dead lets
    // defeat run once, although the health stays at 0 afterwards.
    const std::optional<double> hp = boss_hp();
    if (hp && real_le(*hp, 0) && real_eq(dead, 0)) defeat();
}

void oRomama::defeat() {
    dead = 1;
    stop_all_music();
    play_boss_music(kMusicVictory);
    sound(kSndDefeat);
    if (oPlayer* hero = first<oPlayer>()) hero->bossVictory = 1;
    for (GameController* g : with<GameController>())
        g->alarm[2] = kReturnAlarm;
    // Value 1 completes level 13 and value 2 completes level 14. With any other value no level is
    // marked and no time is saved.
    if (real_eq(global.mamaUnlockWhich, 1) || real_eq(global.mamaUnlockWhich, 2)) {
        const int level = real_eq(global.mamaUnlockWhich, 1) ? 13 : 14;
        global.levelcompleted[static_cast<size_t>(level)] = 1;
        save_leveltime(level);
    }
    sprite_set_framed(*this, spr_romama_hurt, 0);
    // With dead set, end_step no longer pins her to the horse, so this speed carries her up until
    // outside_room removes her above the top edge.
    vspeed = static_cast<float>(kFlySpeed);
    // Each statue's own step sees dead and makes it rise out of the room.
    for (oStatue* s : with<oStatue>())
        s->dead = 1;
}

// Her place is taken from the horse after the steps have run, so she does not trail behind its
// movement. Without a horse she stays where she is.
void oRomama::end_step() {
    if (!real_eq(dead, 0)) return;
    if (const oWoodhorse* horse = first<oWoodhorse>()) {
        x = static_cast<float>(horse->x + kRideDx);
        y = static_cast<float>(horse->y + kRideDy);
    }
}

void oRomama::on_fist(oFist& fist) {
    if (!real_eq(fist.used, 0) || !real_eq(dead, 0)) return;
    // The head box is 32 wide and 32 high, measured from her origin. At x 200, y 150 it spans x
    // 184 to 216 and y 58 to 90, and a fist elsewhere on her is not used up.
    if (!collision_rectangle(x - kHeadHalf, y + kHeadTop, x + kHeadHalf, y + kHeadBottom, fist.id,
                             this))
        return;
    // Before the horse has made the bar there is no health to take: the fist passes.
    if (!boss_hp()) return;
    sound(kSndHit);
    sound(kSndOuch);
    fist.strike();
    boss_hp_lower(1);
    phase += 1;
    // Hits 1 to 4 give volleys of 2, 4, 6 and 8 boys. The count is assigned, not added, so boys
    // left over from a volley this hit interrupts are dropped.
    subPhase = phase * 2;
    sprite_set_framed(*this, spr_romama_hurt, 0);
    fireheight = 1;
    for (oHiplite* h : with<oHiplite>()) {
        // A plain hoplite that is stuck goes straight to the pull-out pose, and its alarm 0 is
        // cancelled so the pull-out is not started a second time.
        if (h->sprite_index != spr_hoplite_stuck2 && !real_eq(h->stuck, 0)) {
            h->alarm[0] = -1;
            sprite_set_framed(*h, spr_hoplite_stuck2, 1);
        }
        h->alarm[1] = -1;
    }
    // The first platform's position is copied into a returning shield before the loop destroys the
    // platforms. One shield appears however many platforms there were.
    if (const oHoplite_shieldplat* plat = first<oHoplite_shieldplat>()) {
        auto* s = instance_create_layer<oHoplite_shield>(plat->x, plat->y, "Instances");
        s->dirx = 1;
        s->unpunch = 1;
        s->speed = 0;
        // Read after boss_hp_lower, so this is the health left by this very hit. On the last hit
        // the shield gets gravity and falls instead of hanging still.
        const std::optional<double> hp = boss_hp();
        if (hp && real_le(*hp, 0)) s->gravity = static_cast<float>(kFallingShield);
        for (oHoplite_shieldplat* p : with<oHoplite_shieldplat>())
            p->instance_destroy();
    }
}

void oRomama::animation_end() {
    switch (sprite_index) {
    case spr_romama_hurt:
        if (!real_eq(dead, 0)) {
            // Frames count from 0, so the last is image_number() - 1. Setting it at each animation
            // end holds the hurt pose while she flies off.
            image_index = static_cast<float>(image_number() - 1);
            break;
        }
        sprite_set_framed(*this, spr_romama_idle, 0);
        // The fifth hit makes phase 5, which is above 4, so the statue comes in place of a volley.
        if (real_gt(phase, kStatuePhase))
            instance_create_layer<oStatue>(kStatueX, kStatueY, "Instances");
        else
            alarm[1] = kVolleyWait;
        break;
    case spr_romama_shoot:
        // After the second hit subPhase runs 4, 3, 2, 1, 0, one boy to a pass. The pass that ends
        // at 0 returns her to idle and sets the horse's next crossing 30 steps ahead.
        if (real_gt(subPhase, 0)) {
            sound(kSndCall);
            image_index = 0;
            break;
        }
        // A pass whose shooting frame made two boys overshoots 0; the volley ends all the same.
        if (real_lt(subPhase, 0))
            show_debug_message("oRomama: the volley sent more fire boys than it had; ended");
        sprite_set_framed(*this, spr_romama_idle, 0);
        for (oWoodhorse* h : with<oWoodhorse>())
            h->alarm[2] = kHorseWait;
        break;
    case spr_romama_turn:
        sprite_set_framed(*this, spr_romama_idle, 0);
        image_xscale = -image_xscale;
        break;
    default:
        break;
    }
}

void oRomama::outside_room() {
    // Leaving by a side must not remove her, since she goes wherever the horse carries her.
    if (real_lt(y, 0)) instance_destroy();
}

void oRomama::draw() {
    if (const char* anim = look_anim(kLooks, sprite_index))
        anim_draw_self(anim, *this, static_cast<int>(partSet), image_xscale);
}

void oRomama::room_start() {
    make_look(*this, kLooks, static_cast<int>(partSet));
}

} // namespace kv
