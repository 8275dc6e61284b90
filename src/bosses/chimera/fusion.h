// The six fusion bosses the dark chimera calls up, and the hand-off they share with it. Each boss
// lowers its own `hp` (4) and the chimera's one bar by a point at every hit, and flickers the
// paintings of its pictures; its defeat bursts it into debris, makes every painting glow and the
// foreground flash, puts the chimera back where it fell (not after the Stonekragg; the honker also
// sets the chimera's `dead`) and sets the chimera's alarm 2. Each boss calls these steps in its
// own order.
#pragma once

#include <array>
#include <span>

#include "animation/animation.h"
#include "bosses/chimera/glass_painting.h"
#include "core/hurt_zone.h"
#include "enemies/walker.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "hero/player.h"
#include "ids/sprites.h"

namespace kv {

class oBlueball;
class oGoodNote;

// The pictures of each boss: lit when it is summoned, flickered when it is hit.
namespace fusion_pictures {
constexpr PaintingPair first{spr_glasspainting_first, spr_glasspainting_first_hard},
    second{spr_glasspainting_second, spr_glasspainting_second_hard},
    third{spr_glasspainting_third, spr_glasspainting_third_hard},
    fourth{spr_glasspainting_fourth, spr_glasspainting_fourth_hard},
    fifth{spr_glasspainting_fifth, spr_glasspainting_fifth_hard},
    last{spr_glasspainting_last, spr_glasspainting_last_hard};
constexpr std::array<PaintingPair, 2> stonekragg{third, fifth};
constexpr std::array<PaintingPair, 3> pestmama{fourth, fifth, last};
constexpr std::array<PaintingPair, 2> vimbomama{first, fourth};
constexpr std::array<PaintingPair, 2> kraggnat{first, fifth};
constexpr std::array<PaintingPair, 2> saxstone{third, second};
constexpr std::array<PaintingPair, 3> honker{first, fourth, second};
} // namespace fusion_pictures

// Where a beaten boss puts the chimera back.
enum class ChimeraReturn {
    stays,    // where it vanished (the Stonekragg)
    at_boss,  // at the boss's (x, y)
    above_24, // at (x, y - 24)
    above_48, // at (x, y - 48)
};

// What a fusion kind gives the shared steps.
struct FusionRules {
    int sheet, hard_sheet;               // part sheets: normal and with bossdifficulty 1
    std::span<const PaintingPair> pairs; // the pictures it flickers when hit
    ChimeraReturn back;
    bool last;                  // the last boss: its defeat sets the chimera's `dead`
    bool pair;                  // made in a pair that shares one count of hits
    std::span<const int> shows; // the sprites it shows beside its sheet (shots, their effects)
};

// Each boss's rules, as its rules() gives them.
const FusionRules& stonekragg_rules();
const FusionRules& pestmama_rules();
const FusionRules& vimbomama_rules();
const FusionRules& kraggnat_rules();
const FusionRules& saxstone_rules();
const FusionRules& honker_rules();

// Makes what a boss of these rules draws: its sheet of the fight at hand and what it shows beside
// it.
void fusion_make_pictures(const FusionRules& rules);

// The variables every fusion boss carries and the create they share, which reads the kind's rules.
class FusionBoss : public Instance {
  public:
    double hp = 4;      // hits left
    double partSet = 0; // the part sheet of its animations

    void create() override;

    virtual const FusionRules& rules() const = 0;
};

// The registration's share: the variables by name and the fist.
template <class T> void register_fusion(KindBuilder<T>& k) {
    double T::*hp = &T::hp;
    double T::*partSet = &T::partSet;
    void (T::*on_fist)(oFist&) = &T::on_fist;
    k.var("hp", hp);
    k.var("partSet", partSet, SpriteSort::part_sheet);
    k.template collision<oFist>(on_fist);
}

// A hit: the boss's `hp` (every one of the pair's), a point off the bar, its paintings flickered.
void fusion_hit(FusionBoss& boss);
// The defeat's steps, for a boss to call in its own order.
void fusion_debris(double x, double y); // 30 pieces flying from 48 px above (x, y)
void fusion_debris(double x, double y, int count, double above); // `count` from `above` px over it
// Draws the animation that the boss's state sprite selects, at its place on its part sheet with
// `xscale`; another sprite draws nothing.
void fusion_draw_state(FusionBoss& boss, std::span<const Look> looks, double xscale);
void fusion_flash_foreground();                // every foreground's flash
void fusion_hand_back(const FusionBoss& boss); // the chimera's return
void fusion_defeat_sounds();
// The whole defeat in the usual order (the sounds first), the boss (or the pair) destroyed.
void fusion_defeat(FusionBoss& boss);
// An unspent fist sent back from a boss it cannot hurt: its spark, sound snd_fist_bounce where it
// is, spent.
void fusion_fist_bounce(oFist& fist);

class oStonekragg : public FusionBoss { // the first: stands at the right, guarding its left side
  public:
    double hurtlimit = 0;  // x of the guarded line, set in every step
    double throwblock = 0; // 1: the hero was in the air in the wind-up, so the throw is a block
    double outblock = 0;   // 1: the hero landed during the block, the catch is on its way

    void create() override;
    void alarm0() override; // the wind-up
    void alarm1() override; // the catch pose after a block
    void step() override;
    void animation_end() override;
    void draw() override;
    const FusionRules& rules() const override;
};
class oPestmama : public FusionBoss { // the second
  public:
    double subPhase = 0;  // 0 standing (floor or wall), 1 flying as a ball, 2 falling hurt
    double dirx = -1;     // the side it faces and flies to
    double spinSpeed = 6; // the ball's flight, pixels a step
    double t = 0;         // the ball's turn in degrees, kept between flights
    double tspeed = 30;   // degrees a step
    double pot = 1;       // 1 while this flight may still drop its pots

    void create() override;
    void alarm0() override; // jump off the floor
    void alarm1() override; // leap off the wall
    void alarm2() override; // shoot from the wall
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    const FusionRules& rules() const override;
};
class oVimbomama : public FusionBoss { // the third, a pair at both sides
  public:
    double yspeed = 2;   // the vertical speed, in pixels a step: it drops in
    double cooldown = 0; // steps before the next shot may start

    void step() override;
    void on_fist(oFist& fist);
    void animation_end() override;
    void draw() override;
    const FusionRules& rules() const override;
};
class oKraggnat : public FusionBoss { // the fourth
  public:
    double shootTimes = 4; // shooting runs left at the post
    double repeatshot = 0; // extra balls left in this run
    double dashcount = 0;  // dashes made in this dash phase
    double moveout = 0;    // 1 while backing out of the screen
    double out = 0;        // 1 after a fist hit: flies up and returns to a post
    double hurt = 0;       // 1 after a ball hit until it backs out

    void create() override;
    void alarm0() override; // a shooting run
    void alarm1() override; // back out
    void alarm2() override; // dash
    void alarm3() override; // the next dash, or the return
    void alarm4() override; // at the post
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_ball(oBlueball& ball);
    void on_fist(oFist& fist);
    const FusionRules& rules() const override;
};
class oSaxstone : public FusionBoss { // the fifth
  public:
    double phase = 0;     // hits taken: from 2 on, the harder volleys
    double shootTime = 0; // the next volley of the cycle, 0 to 5

    // The body that hurts to touch.
    HurtRect body_zone() const;
    void create() override;
    void alarm0() override; // a blow
    void alarm1() override; // the cue
    void step() override;
    void animation_end() override;
    void draw() override;
    void on_fist(oFist& fist);
    void on_good_note(oGoodNote& note);
    const FusionRules& rules() const override;
};
class oHonker : public Walker<FusionBoss> { // the last, jumping
  public:
    oHonker() : Walker({.grav = 0.5}) {}

    // The body that hurts to touch.
    HurtRect body_zone() const;
    void create() override;
    void step() override;
    void on_fist(oFist& fist);
    void animation_end() override;
    void draw() override;
    const FusionRules& rules() const override;
};

} // namespace kv
