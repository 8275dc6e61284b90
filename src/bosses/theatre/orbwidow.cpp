// Orbwidow, the space boss of the theatre's last play.
#include <array>
#include <cmath>
#include <span>

#include "animation/animation.h"
#include "bosses/boss_stats.h"
#include "bosses/boss_steps.h"
#include "bosses/theatre/theatre_bosses.h"
#include "bosses/theatre/theatre_rules.h"
#include "core/boss_difficulty.h"
#include "core/controller.h"
#include "core/scripts.h"
#include "core/sound.h"
#include "engine/art/sprite_art.h"
#include "engine/core/kind.h"
#include "engine/core/maths.h"
#include "engine/runner/world.h"
#include "hero/player.h"
#include "ids/achievements.h"
#include "ids/kinds.h"
#include "ids/sounds.h"
#include "ids/sprites.h"
#include "save/achievements.h"
#include "save/best_times.h"
#include "terrain/tile_collision.h"

namespace kv {

using namespace theatre;

namespace {

constexpr int kSndShoot = snd_orbwidow_shoot, kSndSpin = snd_orbwidow_spin, kSndRay = snd_beam,
              kSndDefeat = snd_big_defeat, kMusicVictory = mus_after_fight;
constexpr double kHp = 12, kFace = 9;
constexpr int kLevel = 15, kReturnAlarm = 600;
constexpr double kStageMiddle = 160, kHangY = -16, kGoneXY = -64;
constexpr double kRayDx = 80, kRayDy = -47, kHardRayLength = 20;
constexpr double kPassLeftX = -112, kPassRightX = 432, kPassY = 192, kPassSpeed = 4;
constexpr double kJumpSpeed = -7, kSpinSpeed = -4, kMaxFall = 3;
constexpr int kPasses = 12;
// Her fall's frames draw her feet 55 px over her box's foot, and the first frames of her landing
// bring them down to it, 8 px a frame. So she is drawn that much lower as she falls, and lower by
// what is left of it through those frames: she comes down over the box that hurts as she falls,
// reaches the floor as she lands and squashes there.
constexpr double kFallDrawnLow = 55;
constexpr int kLandingDrop = 7; // the landing's frames that bring her feet down
// Struck on the head, her hurt's frames 1 to 12 throw her up to 80 px off her feet, over the box
// that still hurts; drawn 50 px lower there, and 12 px in the frame that sets her down, she rears
// up over it.
constexpr double kRearDrawnLow = 50, kSetDownDrawnLow = 12;
constexpr int kRearFirst = 1, kSetDown = 13;
// Her turn's frames 4 to 6 hop her 40 px off her feet, over the box that still hurts: drawn this
// much lower there, she turns about on it.
constexpr double kHopDrawnLow = 30;
constexpr int kHopFirst = 4, kHopLast = 6;

// The return value is added to y in draw alone. Her box and hurt zones do not use it.
double drawn_low(const Instance& self) {
    if (self.sprite_index == spr_orbwidow_fall) return kFallDrawnLow;
    // The bound is one past the last frame because image_index has fractions: 6.9 still belongs to
    // frame 6.
    if (self.sprite_index == spr_orbwidow_turn && self.image_index >= kHopFirst &&
        self.image_index < kHopLast + 1)
        return kHopDrawnLow;
    if (self.sprite_index == spr_orbwidow_hurt) {
        const int f = static_cast<int>(self.image_index);
        return f >= kRearFirst && f < kSetDown ? kRearDrawnLow
               : f == kSetDown                 ? kSetDownDrawnLow
                                               : 0;
    }
    if (self.sprite_index != spr_orbwidow_landing || self.image_index >= kLandingDrop) return 0;
    // On frame 3 this gives 55 * 4 / 7, about 31 px; on frame 6 about 8. From frame 7 on the test
    // above has already returned 0.
    return kFallDrawnLow * (kLandingDrop - std::floor(self.image_index)) / kLandingDrop;
}

constexpr std::array<Look, 10> kLooks{{
    {spr_orbwidow_idle, "anim_orbwidow_idle"},
    {spr_orbwidow_hurt, "anim_orbwidow_hurt"},
    {spr_orbwidow_shoot1, "anim_orbwidow_shoot1"},
    {spr_orbwidow_shoot2, "anim_orbwidow_shoot2"},
    {spr_orbwidow_shoot3, "anim_orbwidow_shoot3"},
    {spr_orbwidow_jump, "anim_orbwidow_jump"},
    {spr_orbwidow_fall, "anim_orbwidow_fall"},
    {spr_orbwidow_landing, "anim_orbwidow_landing"},
    {spr_orbwidow_spin, "anim_orbwidow_spin"},
    {spr_orbwidow_turn, "anim_orbwidow_turn"},
}};

// A pot of a pass. A hero pot's x is counted from the hero's x and is made only with a hero;
// a hard pot only when bossdifficulty is 1.
struct PotSpot {
    // For a hero pot x is an offset: with the hero at 200, kRowHero puts pots at 200 and, in the
    // harder fight, at 168 and 232 as well.
    double x, y, angle;
    bool hero = false;
    bool hard = false;
};
struct PassRow {
    // This replaces the kPassY that alarm3 sets first, so each row decides how high she crosses.
    double y; // her height on the pass
    std::span<const PotSpot> pots;
};

constexpr PotSpot kRow12[] = {{16, 176, -90}, {304, 176, 90}, {160, 176, 0, false, true}};
constexpr PotSpot kRowHero[] = {
    {0, 144, 0, true}, {-32, 144, 0, true, true}, {32, 144, 0, true, true}};
constexpr PotSpot kRow10[] = {{16, 144, 0},  {64, 144, 0},  {112, 144, 0},
                              {208, 144, 0}, {256, 144, 0}, {304, 144, 0}};
constexpr PotSpot kRow8[] = {{304, 144, -45},
                             {272, 128, -45},
                             {240, 112, -45},
                             {16, 128, 0, false, true},
                             {304, 128, 0, false, true}};
constexpr PotSpot kRow7[] = {{16, 144, 45},
                             {48, 128, 45},
                             {80, 112, 45},
                             {16, 128, 0, false, true},
                             {304, 128, 0, false, true}};
constexpr PotSpot kRow6[] = {{16, 128, 45}, {304, 128, -45}, {144, 112, 0}, {176, 112, 0}};
constexpr PotSpot kRow5[] = {
    {16, 160, -90}, {304, 160, 90}, {112, 144, -45}, {224, 144, 45}, {160, 144, 0, false, true}};
constexpr PotSpot kRow4[] = {{56, 80, 0},  {96, 80, 0},  {136, 80, 0}, {176, 80, 0},
                             {216, 80, 0}, {256, 80, 0}, {296, 80, 0}};
constexpr PotSpot kRow3[] = {{24, 96, 0},  {64, 96, 0},  {104, 96, 0}, {144, 96, 0},
                             {184, 96, 0}, {224, 96, 0}, {264, 96, 0}};
constexpr PotSpot kRow2[] = {
    {16, 112, -90}, {16, 144, -90}, {304, 176, 90}, {304, 208, 90}, {16, 176, -90, false, true}};
constexpr PotSpot kRow1[] = {
    {16, 176, -90}, {16, 208, -90}, {304, 112, 90}, {304, 144, 90}, {304, 176, 90, false, true}};

// By subphase, 1 to 12 (index 0 unused).
const std::array<PassRow, kPasses + 1> kPassRows{{
    {0, {}},
    {200, kRow1},
    {200, kRow2},
    {144, kRow3},
    {144, kRow4},
    {192, kRow5},
    {192, kRow6},
    {192, kRow7},
    {192, kRow8},
    {192, kRowHero},
    {192, kRow10},
    {192, kRowHero},
    {192, kRow12},
}};

// Her every pose on the sheet of the fight at hand, her rays and the pots of her passes.
void fight_pictures() {
    sprite_art_make(sheet());
}

KindRegistration<oOrbwidow> reg("oOrbwidow", [](KindBuilder<oOrbwidow>& k) {
    k.pictures(fight_pictures);
    k.makes<oSpaceray, oSpacepot>();
    register_walker(k);
    k.var("freeze", &oOrbwidow::freeze);
    k.var("canbehit", &oOrbwidow::canbehit);
    k.var("attack", &oOrbwidow::attack);
    k.var("flyspin", &oOrbwidow::flyspin);
    k.var("final", &oOrbwidow::final);
    k.var("side", &oOrbwidow::side);
    k.var("phase", &oOrbwidow::phase);
    k.var("subphase", &oOrbwidow::subphase);
    k.var("raystuff", &oOrbwidow::raystuff);
    k.var("partSet", &oOrbwidow::partSet, SpriteSort::part_sheet);
    k.collision<oFist>(&oOrbwidow::on_fist);
});

bool in(const Instance& self, int sprite) {
    return self.sprite_index == sprite;
}
} // namespace

void oOrbwidow::create() {
    image_xscale = -1;
    // Her health is kept on the bar: step asks for it through boss_hp and a hit lowers it through
    // boss_hp_lower.
    auto* bar = instance_create_layer<oBossStats>(0, 0, "Instances");
    bar->hp = kHp;
    bar->hpmax = kHp;
    bar->face = kFace;
    turn();
    alarm[0] = 100;
    // The sheet is chosen once here, and draw uses the stored one for the rest of the fight.
    partSet = sheet();
}

void oOrbwidow::turn() {
    const oPlayer* hero = first<oPlayer>();
    // Without a hero she keeps her facing and her pose.
    if (!hero) return;
    const bool right = real_ge(hero->x, x);
    if ((right && real_eq(image_xscale, -1)) || (!right && real_eq(image_xscale, 1))) {
        sprite_set_framed(*this, spr_orbwidow_turn, 0);
        // The facing flips at the start of the turn, not at its end, so draw has to mirror the
        // turn pose back until it is over.
        image_xscale = -image_xscale;
    }
}

// Unlike turn, this flips her at once and leaves her pose alone, which suits the moments when
// another pose has just been set or must go on.
void oOrbwidow::face_hero() {
    if (const oPlayer* hero = first<oPlayer>()) image_xscale = real_ge(hero->x, x) ? 1 : -1;
}

void oOrbwidow::start_ray_attack() {
    sprite_set_framed(*this, spr_orbwidow_shoot1, 0);
    sound(kSndShoot);
    // attack makes her head proof against fists until the end of shoot3 clears it.
    attack = 1;
}

HurtRect oOrbwidow::spin_zone() const {
    // The zone is the same on both sides, 246 px wide and 29 high, since the spin has no facing.
    return {x - 123, y - 64, x + 123, y - 35};
}

HurtRect oOrbwidow::arm_zone() const {
    // At x 160 facing left, s is -1 and the zone runs from 124 to 64, so its first corner can lie
    // to the right of the second.
    const double s = image_xscale;
    return {x + 36 * s, y - 55, x + 96 * s, y - 37};
}

void oOrbwidow::step() {
    // Held in the air or spinning she does not fall; her gravity looks at the ground flag alone,
    // and she lands on flat ground only.
    if (real_eq(freeze, 0) && real_eq(flyspin, 0)) fall(grav, false, kMaxFall);
    collision_down_tile(*this, TileCategory::onground);
    if (land(onground_tile(*this, 1, TileCategory::onground))) {
        if (in(*this, spr_orbwidow_fall)) {
            sound(kSndLand);
            // From the eighth phase on, until final is set, a landing is her way back into the
            // machine and not onto the stage.
            if (real_ge(phase, 8) && real_eq(final, 0)) {
                // Back into the machine: she waits out of sight while it fights.
                freeze = 1;
                x = y = static_cast<float>(kGoneXY);
                for (oWashingmachine* m : with<oWashingmachine>()) {
                    // Her coming out is played backwards from frame 18, so the machine seems to
                    // take her in.
                    m->sprite_index = spr_washingmachine_comeout;
                    m->image_index = 18;
                    m->image_speed = -1;
                }
            } else {
                sprite_set_framed(*this, spr_orbwidow_landing, 0);
            }
        }
    }
    // raystuff lets one ray through for each shot. Frame 0 may last more than one step, and
    // without the flag each of them could make a ray; alarm4 clears it 5 steps later.
    if (in(*this, spr_orbwidow_shoot2) && at_frame(*this, 0) && real_eq(raystuff, 0)) {
        raystuff = 1;
        alarm[4] = 5;
        sound(kSndRay);
        auto* ray = instance_create_layer<oSpaceray>(static_cast<float>(x + kRayDx * image_xscale),
                                                     static_cast<float>(y + kRayDy), "Instances");
        ray->image_xscale = image_xscale;
        // In the normal fight the ray takes the current phase as its length, so each hit on her
        // makes the next one longer. In the harder fight it is 20 from the start.
        ray->length = harder_fight() ? kHardRayLength : phase;
    }
    if (instance_exists<oPlayer>()) {
        if (place_meeting<oPlayer>(x, y)) hurtplayer();
        if (in(*this, spr_orbwidow_spin) && collision_rectangle<oPlayer>(spin_zone(), this))
            hurtplayer();
        // The arm hurts without a gap from frame 25 of shoot1, through all of shoot2, to frame 6
        // of shoot3.
        const bool arm = (in(*this, spr_orbwidow_shoot1) && real_ge(image_index, 25)) ||
                         in(*this, spr_orbwidow_shoot2) ||
                         (in(*this, spr_orbwidow_shoot3) && real_le(image_index, 6));
        if (arm && collision_rectangle<oPlayer>(arm_zone(), this)) hurtplayer();
    }
    move_by_speeds();
    // An empty result means there is no health to read, and that does not count as defeat. The
    // check stands last because defeat removes her.
    const std::optional<double> hp = boss_hp();
    if (hp && real_le(*hp, 0)) defeat();
}

void oOrbwidow::alarm0() {
    turn();
    // If she has to turn first, the alarm comes back every step until the turn has ended in idle,
    // and only then does the ray attack begin. Starting it at once would cut the turn short.
    if (in(*this, spr_orbwidow_turn)) {
        alarm[0] = 1;
        return;
    }
    start_ray_attack();
}

void oOrbwidow::alarm1() {
    // She is set just above the stage in her fall pose, which the landing in step looks for.
    // freeze is not cleared here: after a jump it keeps her hanging until alarm2 lets go, 30 steps
    // later.
    y = static_cast<float>(kHangY);
    xspeed = yspeed = 0;
    flyspin = 0;
    sound(kSndSpin);
    // On her way back into the machine she comes down where she started the fight; otherwise she
    // comes down on the hero, or mid-stage if there is none.
    if (real_ge(phase, 8) && real_eq(final, 0))
        x = xstart;
    else if (const oPlayer* hero = first<oPlayer>())
        x = hero->x;
    else
        x = static_cast<float>(kStageMiddle);
    sprite_set_framed(*this, spr_orbwidow_fall, 0);
    alarm[2] = 30;
}

void oOrbwidow::alarm2() {
    face_hero();
    freeze = 0;
    yspeed = 1;
}

void oOrbwidow::alarm3() {
    // She enters from outside one edge and leaves by the other: from -112 to 432 is 544 px, 136
    // steps at speed 4. The next pass comes at least 200 steps later, so she is out of sight when
    // she is moved.
    if (real_eq(side, -1)) {
        x = static_cast<float>(kPassLeftX);
        y = static_cast<float>(kPassY);
        xspeed = kPassSpeed;
    } else if (real_eq(side, 1)) {
        x = static_cast<float>(kPassRightX);
        y = static_cast<float>(kPassY);
        xspeed = -kPassSpeed;
    }
    // Passes alternate because side is flipped after its use.
    side = -side;
    freeze = 0;
    // subphase counts down, so a full round goes from row 12 to row 1 and the short one plays row
    // 1 alone.
    const int row = static_cast<int>(kv::round(subphase));
    if (row >= 1 && row <= kPasses) {
        const PassRow& pass = kPassRows[static_cast<size_t>(row)];
        y = static_cast<float>(pass.y);
        const oPlayer* hero = first<oPlayer>();
        for (const PotSpot& p : pass.pots) {
            if (p.hard && !harder_fight()) continue;
            // The whole pot is skipped without a hero, as its x could not be worked out.
            if (p.hero && !hero) continue;
            spacepot(p.hero ? hero->x + p.x : p.x, p.y, p.angle);
        }
    }
    // This covers every pot there is, so one left from an earlier pass has its alarm started over
    // along with the new ones.
    for (oSpacepot* pot : with<oSpacepot>())
        pot->alarm[1] = harder_fight() ? 120 : 180;
    subphase -= 1;
    // After the last row alarm1 brings her down onto the stage; before that, alarm3 calls itself
    // for the next row.
    if (real_eq(subphase, 0))
        alarm[1] = 250;
    else
        alarm[3] = harder_fight() ? 200 : 250;
}

void oOrbwidow::alarm4() {
    raystuff = 0;
}

void oOrbwidow::on_fist(oFist& fist) {
    if (real_eq(fist.used, 1)) return;
    // A hit needs three things: no attack going on, canbehit given back since the last hit, and
    // the fist inside a 32 px square from 64 to 96 px above her y. A punch that fails one of them
    // bounces off.
    const bool head = real_eq(attack, 0) && real_eq(canbehit, 1) &&
                      collision_rectangle(x - 16, y - 96, x + 16, y - 64, fist.id, this) != nullptr;
    if (!head) {
        fist_bounces_off(fist);
        return;
    }
    sound(kSndHit);
    sound(kSndOuch);
    fist.strike();
    boss_hp_lower(1);
    // phase goes up by one with each hit, and the end of the hurt animation reads the new value to
    // choose her next move.
    phase += 1;
    sprite_set_framed(*this, spr_orbwidow_hurt, 0);
    // canbehit comes back only at the end of shoot3, so she must go through another ray attack
    // before she can be hit again.
    canbehit = 0;
    // A ray attack may already be counting down; left running, it would break into the hurt pose
    // and skip the choice of move made at its end.
    alarm[0] = -1;
    face_hero();
}

void oOrbwidow::outside_room() {
    // Leaving by the sides during a pass does not count, as her y is above 0 there. freeze, set in
    // both branches below, keeps the alarm from being started anew while she hangs outside.
    if (!real_lt(y, 0) || !real_eq(freeze, 0)) return;
    if (in(*this, spr_orbwidow_jump)) {
        y = static_cast<float>(kHangY);
        yspeed = 0;
        freeze = 1;
        alarm[1] = 30;
    } else if (in(*this, spr_orbwidow_spin)) {
        y = static_cast<float>(kHangY);
        yspeed = 0;
        freeze = 1;
        alarm[3] = harder_fight() ? 30 : 60;
        // Before final is set a spin brings all 12 passes, afterwards a single one.
        subphase = real_eq(final, 0) ? kPasses : 1;
    }
}

void oOrbwidow::animation_end() {
    switch (sprite_index) {
    case spr_orbwidow_shoot1:
        sprite_set_framed(*this, spr_orbwidow_shoot2, 0);
        break;
    case spr_orbwidow_shoot2:
        sprite_set_framed(*this, spr_orbwidow_shoot3, 0);
        break;
    case spr_orbwidow_shoot3:
        sprite_set_framed(*this, spr_orbwidow_idle, 0);
        // Her open time begins here: the head can be hit during idle, for 100 steps before alarm0
        // starts the next attack.
        canbehit = 1;
        attack = 0;
        alarm[0] = 100;
        break;
    case spr_orbwidow_turn:
        sprite_set_framed(*this, spr_orbwidow_idle, 0);
        break;
    case spr_orbwidow_hurt:
        // With phase 3 she answers with a ray, with 5 she jumps, with 7 she spins. From 8 on she
        // jumps back to the machine until final is set, and spins after that.
        if (real_lt(phase, 4)) {
            start_ray_attack();
        } else if (real_lt(phase, 7) || (real_ge(phase, 8) && real_eq(final, 0))) {
            sprite_set_framed(*this, spr_orbwidow_jump, 0);
            yspeed = kJumpSpeed;
        } else {
            sprite_set_framed(*this, spr_orbwidow_spin, 0);
            sound(kSndSpin);
            // flyspin switches her gravity off, so the climb keeps its speed of -4. A jump leaves
            // it on and has to start faster, at -7.
            flyspin = 1;
            yspeed = kSpinSpeed;
        }
        break;
    case spr_orbwidow_jump:
        // The jump holds its last frame until outside_room takes over, however long the climb
        // lasts.
        image_index = static_cast<float>(image_number() - 1);
        break;
    case spr_orbwidow_landing:
        sprite_set_framed(*this, spr_orbwidow_idle, 0);
        // One step later alarm0 turns her if need be and fires, so a landing gives no open time by
        // itself.
        alarm[0] = 1;
        break;
    default:
        break;
    }
}

void oOrbwidow::draw() {
    const char* anim = look_anim(kLooks, sprite_index);
    if (!anim) return;
    // The turn is mirrored back because image_xscale has already flipped when it starts. The spin
    // is drawn one way whatever her facing.
    const double xs = in(*this, spr_orbwidow_turn)   ? -image_xscale
                      : in(*this, spr_orbwidow_spin) ? 1
                                                     : image_xscale;
    anim_draw_at(anim, *this, static_cast<int>(partSet), x, y + drawn_low(*this), xs);
}

void oOrbwidow::defeat() {
    stop_all_music();
    play_boss_music(kMusicVictory);
    sound(kSndDefeat);
    // The alarm is set on the controller because she is gone by the end of this method and could
    // not count it down herself.
    for (GameController* g : with<GameController>())
        g->alarm[2] = kReturnAlarm;
    if (oPlayer* hero = first<oPlayer>()) hero->bossVictory = 1;
    // The body takes over her place and facing, so it must be made before she is removed.
    Instance* dead = instance_create_layer(x, y, "Instances", kinds::oCS_OrbwidowDead);
    dead->image_xscale = image_xscale;
    global.levelcompleted[kLevel] = 1;
    save_leveltime(kLevel);
    unlock_achievement(achis::EndOfThe3rdAct);
    instance_destroy();
}

} // namespace kv
